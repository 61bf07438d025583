// The Four Card Poker round as a value: the deal from a seeded shoe, the decisions hand by hand,
// the settlement, and the round saved, loaded and finished as the next launch does.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "four_card_poker/FourCardPokerRound.h"
#include "shell/CardText.h"

using namespace fcp;

// With hand 1 not dealt, each pass gives one card to hand 0, hand 2 and the dealer, so five passes
// make 15 slots and the dealer's last card is slot 14. When no hand is dealt, the dealer gets no
// slots either.
TEST(FourCardRound, theDealGivesFiveCardsToEachDealtHandThenTheDealerInTurn) {
    const auto order = dealOrder({true, false, true});
    ASSERT_EQ(order.size(), 15u);
    EXPECT_EQ(order[0], (DealSlot{0, 0}));
    EXPECT_EQ(order[1], (DealSlot{2, 0}));
    EXPECT_EQ(order[2], (DealSlot{kDealerRow, 0}));
    EXPECT_EQ(order[14], (DealSlot{kDealerRow, 4}));
    EXPECT_EQ(dealOrder({true, true, true}).size(), 20u);
    EXPECT_TRUE(dealOrder({false, false, false}).empty());
}

// play() takes a fresh shoe on each call, so two calls with one seed share no shoe state. Hand 1
// has no ante and is passed over: hand 0 decides first, then hand 2.
TEST(FourCardRound, aSeedGivesTheSameCardsValuesAndSettlementEveryTime) {
    const std::array<HandBets, kHands> bets{{{10, 0, 5, 5}, {0, 0, 0, 0}, {25, 0, 0, 10}}};
    auto play = [&](uint64_t seed) {
        shell::Shoe shoe = shell::Shoe::standard(seed);
        Round r = Round::deal(bets, shoe);
        EXPECT_EQ(shoe.size(), 52u - 15u);
        EXPECT_TRUE(r.decide(0, Decision::raise3x));
        EXPECT_TRUE(r.decide(2, Decision::fold));
        EXPECT_TRUE(r.settle());
        return r;
    };
    const Round a = play(1234), b = play(1234), c = play(4321);
    // insert() reports false for a text already in the set, so a card dealt twice in the round
    // fails here.
    std::set<std::string> seen;
    for (int row : {0, 2, kDealerRow})
        for (const PlayingCard& card : a.cards(row)) EXPECT_TRUE(seen.insert(shell::cardText(card)).second);
    for (int row : {0, 2, kDealerRow}) {
        EXPECT_EQ(a.cards(row), b.cards(row));
        EXPECT_EQ(a.value(row), b.value(row));
        EXPECT_EQ(a.value(row), evaluateHand(a.fiveCards(row)));
    }
    // A second seed is needed because a deal that ignored its seed would pass the other checks.
    EXPECT_NE(a.cards(0), c.cards(0));
    EXPECT_EQ(a.totalReturned(), b.totalReturned());
    EXPECT_EQ(a.settlement(0).steps, b.settlement(0).steps);
    // The 3x raise on an ante of 10 shows up in the round's own bets as a Play of 30, where the
    // bets given to deal() held 0. The folded hand's ante and Bonus still count as staked, which
    // makes 85.
    EXPECT_EQ(a.bets()[0].play, 30);
    EXPECT_EQ(a.totalStaked(), 10 + 30 + 5 + 5 + 25 + 10);
}

// Two runs of one build agree even after the shuffle or the deal order has changed for both. Fixed
// card texts catch such a change.
TEST(FourCardRound, aGoldenDealPinsTheCardsOfASeed) {
    const std::array<HandBets, kHands> bets{{{5, 0, 0, 0}, {5, 0, 0, 0}, {5, 0, 0, 0}}};
    shell::Shoe shoe = shell::Shoe::standard(7);
    const Round r = Round::deal(bets, shoe);
    std::array<std::string, 4> rows;
    for (int row = 0; row <= kDealerRow; ++row)
        for (const PlayingCard& card : r.cards(row)) rows[row] += shell::cardText(card) + " ";
    EXPECT_EQ(rows[0], "Qh Jh 5s 2c 5d ");
    EXPECT_EQ(rows[1], "Ks 8h 7d 3d Ac ");
    EXPECT_EQ(rows[2], "Tc 2d 7s 4c Kc ");
    EXPECT_EQ(rows[kDealerRow], "6s 3s 6c 6h 7c ");
    EXPECT_EQ(handName(r.value(0)), "Pair of 5s");
    // The two 5s keep the Queen and Jack as kickers, which leaves the 2c over. excludedCard is a
    // position in the deal, not a rank.
    EXPECT_EQ(r.value(0).excludedCard, 3);  // the 2 is greyed
    EXPECT_EQ(handName(r.value(1)), "Ace-High");
    EXPECT_EQ(handName(r.value(2)), "King-High");
    EXPECT_EQ(handName(r.value(kDealerRow)), "3 of a Kind");
    EXPECT_EQ(r.value(kDealerRow).excludedCard, 1);  // the 3 is greyed
    EXPECT_TRUE(r.dealerQualifies());
}

// Hand 0 has no ante, so the turn starts at hand 1. The refused calls (settling with a hand open,
// deciding out of turn, deciding twice) must leave the round as it was, since the later steps
// carry on from the same state.
TEST(FourCardRound, decisionsComeHandByHandAndTheRoundSettlesOnlyWhenAllAreTaken) {
    const std::array<HandBets, kHands> bets{{{0, 0, 0, 0}, {10, 0, 0, 0}, {5, 0, 0, 0}}};
    shell::Shoe shoe = shell::Shoe::standard(99);
    Round r = Round::deal(bets, shoe);
    EXPECT_FALSE(r.dealt(0));
    EXPECT_EQ(r.pendingHand(), 1);
    EXPECT_FALSE(r.settle());
    EXPECT_FALSE(r.decide(2, Decision::raise1x));  // not its turn
    EXPECT_EQ(r.raiseCost(1, Decision::raise2x), 20);
    EXPECT_TRUE(r.decide(1, Decision::raise2x));
    EXPECT_FALSE(r.decide(1, Decision::fold));  // decided already
    EXPECT_EQ(r.pendingHand(), 2);
    EXPECT_TRUE(r.decide(2, Decision::fold));
    EXPECT_TRUE(r.decided());
    EXPECT_TRUE(r.settle());
    EXPECT_EQ(r.lastActiveHand(), 2);
    EXPECT_EQ(r.settlement(2).returnedCoins, 0);
    EXPECT_EQ(r.settlement(2).playOutcome, PlayOutcome::folded);
    EXPECT_EQ(r.totalStaked(), 10 + 20 + 5);
    EXPECT_EQ(r.net(), r.totalReturned() - 35);
}

TEST(FourCardRound, aRoundWithoutADealtHandDrawsNothing) {
    shell::Shoe shoe = shell::Shoe::standard(3);
    // An ante of 4 leaves hand 0 undealt in spite of its side bet, while other tests here deal on
    // an ante of 5. The dealer draws nothing either, so the shoe stays full.
    Round r = Round::deal({{{4, 0, 5, 0}, {}, {}}}, shoe);
    EXPECT_FALSE(r.anyDealt());
    EXPECT_EQ(shoe.size(), 52u);
    EXPECT_FALSE(r.settle());
}

TEST(FourCardRoundRecord, aSavedRoundLoadsBackWithItsCardsDecisionsAndSettlement) {
    const std::array<HandBets, kHands> bets{{{10, 0, 5, 5}, {25, 0, 0, 0}, {5, 0, 5, 0}}};
    shell::Shoe shoe = shell::Shoe::standard(2024);
    Round r = Round::deal(bets, shoe);
    ASSERT_TRUE(r.decide(0, Decision::raise2x));
    // The record is taken mid-round, with hand 0 decided and hand 1 to act. Loading needs no shoe,
    // because the dealer's cards are already in the record.
    const auto words = r.save();
    const auto loaded = Round::load(words);
    ASSERT_TRUE(loaded.has_value());
    for (int row = 0; row <= kDealerRow; ++row) {
        EXPECT_EQ(loaded->cards(row), r.cards(row));
        EXPECT_EQ(loaded->value(row), r.value(row));
    }
    EXPECT_EQ(loaded->decision(0), Decision::raise2x);
    EXPECT_EQ(loaded->pendingHand(), 1);
    EXPECT_EQ(loaded->bets(), r.bets());
    // Saving the loaded round again must give the same words, which also covers fields the checks
    // above do not read.
    EXPECT_EQ(loaded->save(), words);
}

TEST(FourCardRoundRecord, finishingARoundWithoutTheRiskOfMoreCoinsFoldsTheOpenHands) {
    const std::array<HandBets, kHands> bets{{{10, 0, 5, 5}, {25, 0, 5, 0}, {}}};
    shell::Shoe shoe = shell::Shoe::standard(77);
    Round r = Round::deal(bets, shoe);
    ASSERT_TRUE(r.decide(0, Decision::raise3x));
    // Hand 1 is still open in this record. Finishing it must return the same coins as folding that
    // hand and settling, which the copy below does step by step.
    const auto finished = shell::returnsOf(finishSavedRound(r.save()));
    ASSERT_TRUE(finished.has_value());
    Round expected = r;
    ASSERT_TRUE(expected.decide(1, Decision::fold));
    ASSERT_TRUE(expected.settle());
    EXPECT_EQ(*finished, expected.totalReturned());
    EXPECT_EQ(expected.settlement(1).returnedCoins, 0);  // a fold returns nothing
}

TEST(FourCardRoundRecord, aRecordThisBuildDidNotWriteIsRefused) {
    const std::array<HandBets, kHands> bets{{{10, 0, 0, 0}, {}, {}}};
    shell::Shoe shoe = shell::Shoe::standard(5);
    Round r = Round::deal(bets, shoe);
    ASSERT_TRUE(r.decide(0, Decision::raise1x));
    const auto good = r.save();
    // The untouched record has to load first, or the refusals below could have a cause other than
    // the changed word.
    ASSERT_TRUE(Round::load(good).has_value());
    // Each case changes one word. Hand 0 fills words 1 to 5, hand 1 words 6 to 10 and hand 2 words
    // 11 to 15; the cards of hand 0 start at 16 and those of hand 1 at 21. Index 2 is therefore
    // hand 0's Play, which a 1x raise on an ante of 10 fixes at 10, not 20.
    struct Spoil {
        const char* what;
        std::size_t index;
        int32_t word;
    };
    // Words: version, then per hand ante, play, queens, bonus, decision; then 5 cards per row.
    const Spoil spoils[] = {
        {"another version", 0, 99},
        {"a negative bet", 3, -5},
        {"a Play that is not the decision's", 2, 20},
        {"an unknown decision", 5, 9},
        {"a decision on a hand without an ante", 10, 1},
        {"a card that is none of the 52", 16, 16 * 5 + 1},
        {"a card twice", 17, good[16]},
        {"a card on a hand that is not dealt", 21, good[16]},
    };
    for (const Spoil& s : spoils) {
        auto words = good;
        words[s.index] = s.word;
        EXPECT_FALSE(Round::load(words).has_value()) << s.what;
    }
    // A record that is one word short, or empty, gives no value instead of a partly filled round.
    auto shorter = good;
    shorter.pop_back();
    EXPECT_FALSE(Round::load(shorter).has_value());
    EXPECT_FALSE(finishSavedRound({}).has_value());
}
