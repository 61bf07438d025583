// The Asian Stud round as a value: the shoe, the bets and the decisions give every card, grade and coin.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../table_kit/RulesTestSupport.h"
#include "asian_stud/AsianStudRound.h"

using namespace asp;

namespace {

// The fields are Ante, Play and Bonus. Play starts at 0 because the round sets it when the hand is
// played. Hand 2 has no Bonus stake, so tests on these bets cover both kinds of hand.
const std::array<HandBets, kHands> kThreeHands{HandBets{10, 0, 5}, HandBets{25, 0, 0}, HandBets{5, 0, 5}};

std::string rowText(const std::array<PlayingCard, 5>& cards) { return rulestest::textOf(cards, &cardText); }

TEST(AsianStudRound, goldenDealPinsTheCardsTheGradesAndTheCoins) {
    // A change to the shoe, the draw or the deal order changes every recorded round; this catches it.
    shell::Shoe shoe = makeShoe(2024);
    Round r = Round::deal(kThreeHands, shoe);
    // Three hands and the dealer take five cards each, 20 of the 53, which leaves 33.
    EXPECT_EQ(shoe.size(), kDeckSize - 20);
    EXPECT_EQ(rowText(r.cards(0)), "Ad Qh 9d 4h Th");
    EXPECT_EQ(rowText(r.cards(1)), "Ac Tc Js 3c 5h");
    EXPECT_EQ(rowText(r.cards(2)), "6d 7h 7s 4s 3h");
    EXPECT_EQ(rowText(r.dealerCards()), "Ks Qs As Td Ts");
    ASSERT_TRUE(r.play(0));
    ASSERT_TRUE(r.fold(1));
    ASSERT_TRUE(r.play(2));
    ASSERT_TRUE(r.decided());
    const RoundSettlement s = r.settle();
    std::string summary;
    for (int h = 0; h < kHands; ++h)
        summary += std::to_string(r.points(h).points) + "/" + std::to_string(r.bonus(h).code) + "/" +
                   std::to_string(s.hands[h]->totalReturned) + " ";
    summary += "dealer " + std::to_string(s.dealer.points) + " net " + std::to_string(s.net());
    // Hand 1 has 4 points against the dealer's 1. A margin of 3 pays even money, so 10 + 10
    // returns 40. Hand 3 wins by 6 at two to one, so 5 + 5 returns 30. Both Bonuses lose, and 70
    // returned less 65 staked (25, 25 and 15) is 5.
    EXPECT_EQ(summary, "4/0/40 0/0/0 7/0/30 dealer 1 net 5");
}

TEST(AsianStudRound, cardsGoOutHandByHandThenTheDealerFiveTimesSkippingHandsNotDealt) {
    // Hand 2's Ante of 4 is not dealt, and its Bonus is left out of the round with it.
    const std::array<HandBets, kHands> bets{HandBets{5, 0, 0}, HandBets{4, 0, 10}, HandBets{50, 0, 0}};
    shell::Shoe shoe = makeShoe(3);
    const Round r = Round::deal(bets, shoe);
    const std::vector<DealtCard> order = r.drawOrder();
    ASSERT_EQ(order.size(), 15u);
    constexpr std::array<int, 3> kRows{0, 2, kDealerRow};
    for (std::size_t i = 0; i < 15; ++i) {
        const DealtCard& d = order[i];
        // The deal goes round the rows: i / 3 is the card's place in its row and i % 3 picks the
        // row. Card 7 is thus the third card of hand 3.
        EXPECT_EQ(d.position, static_cast<int>(i / 3));
        EXPECT_EQ(d.row, kRows[i % 3]);
        const auto& row = d.row == kDealerRow ? r.dealerCards() : r.cards(d.row);
        EXPECT_EQ(row[d.position], d.card);
    }
    EXPECT_FALSE(r.isDealt(1));
    EXPECT_EQ(r.bets()[1], HandBets{});
    EXPECT_EQ(r.firstDealtHand(), 0);
    EXPECT_EQ(r.lastDealtHand(), 2);
    EXPECT_EQ(shoe.size(), kDeckSize - 15);

    shell::Shoe again = makeShoe(3);
    const Round none = Round::deal({}, again);
    EXPECT_FALSE(none.anyDealt());
    EXPECT_EQ(none.openHand(), -1);
    EXPECT_EQ(again.size(), kDeckSize) << "nothing is drawn for a round without a hand";
}

TEST(AsianStudRound, decisionsComeHandByHandInTurn) {
    shell::Shoe shoe = makeShoe(11);
    Round r = Round::deal({HandBets{}, HandBets{20, 0, 0}, HandBets{30, 0, 0}}, shoe);
    EXPECT_EQ(r.openHand(), 1);
    EXPECT_FALSE(r.play(0)) << "hand 1 was not dealt";
    EXPECT_FALSE(r.play(2)) << "not hand 3's turn yet";
    EXPECT_TRUE(r.play(1));
    EXPECT_EQ(r.bets()[1].play, 20);
    EXPECT_FALSE(r.decided());
    EXPECT_EQ(r.openHand(), 2);
    EXPECT_TRUE(r.fold(2));
    EXPECT_EQ(r.bets()[2].play, 0);
    EXPECT_TRUE(r.decided());
    EXPECT_FALSE(r.play(2)) << "a decided round takes no more decisions";
    const RoundSettlement s = r.settle();
    EXPECT_FALSE(s.hands[0].has_value());
    EXPECT_EQ(s.hands[2]->outcome, Outcome::loss);
}

TEST(AsianStudRound, aSavedRoundLoadsBackTheSameAndAStrangeRecordIsRefused) {
    shell::Shoe shoe = makeShoe(77);
    shoe.take(0);  // whatever the shoe held, the record keeps the cards themselves
    Round r = Round::deal(kThreeHands, shoe);
    // One decision of three is made, so the record must carry a folded hand and two open ones.
    r.fold(0);
    r.markBonusPaid(1);
    r.markBonusPaid(2);
    const std::vector<int32_t> words = r.save();
    const std::optional<Round> back = Round::load(words);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->save(), words);
    for (int h = 0; h < kHands; ++h) {
        EXPECT_EQ(back->cards(h), r.cards(h));
        EXPECT_EQ(back->decision(h), r.decision(h));
        EXPECT_EQ(back->bonusPaid(h), r.bonusPaid(h));
    }
    EXPECT_EQ(back->dealerCards(), r.dealerCards());

    std::vector<int32_t> wrongVersion = words;
    wrongVersion[0] = 99;
    std::vector<int32_t> badCard = words;
    // The last word is the dealer's fifth card. The joker is written as 5 * 16 below, and a high
    // part of 7 is refused.
    badCard.back() = 7 * 16 + 3;
    std::vector<int32_t> badDecision = words;
    badDecision[4] = 3;
    std::vector<int32_t> shorter(words.begin(), words.end() - 1);
    // The dealer's cards are the last five words; a card dealt twice, or a second joker, cannot be.
    std::vector<int32_t> twice = words;
    twice.back() = twice[twice.size() - 2];
    std::vector<int32_t> twoJokers = words;
    constexpr int32_t kJokerWord = 5 * 16;  // as a record writes the joker
    twoJokers[twoJokers.size() - 1] = twoJokers[twoJokers.size() - 2] = kJokerWord;
    std::vector<int32_t> hugeBet = words;
    // Word 1 holds a stake, and load refuses a negative one.
    hugeBet[1] = -1;
    for (const auto& w : {wrongVersion, badCard, badDecision, shorter, twice, twoJokers, hugeBet})
        EXPECT_FALSE(Round::load(w));
    // A record that cannot be loaded gives no result here either, rather than a partial payout.
    EXPECT_FALSE(finishSavedRound(shorter));
}

TEST(AsianStudRound, aRoundCutOffFoldsItsOpenHandsAndOwesOnlyTheBonusesNotYetPaid) {
    // The first seed whose hand 1 wins its Bonus.
    const std::array<HandBets, kHands> bets{HandBets{10, 0, 5}, HandBets{10, 0, 0}, HandBets{10, 0, 0}};
    Round r;
    // A default round returns 0 for the Bonus, so the loop runs at least once. The Bonus depends
    // on the hand's five cards and is known right after the deal, before any decision. The search
    // has no upper limit: it ends at the first paying seed.
    for (uint64_t seed = 0; r.bonus(0).returned == 0; ++seed) {
        shell::Shoe shoe = makeShoe(seed);
        r = Round::deal(bets, shoe);
    }
    const int64_t bonus = r.bonus(0).returned;
    ASSERT_TRUE(r.play(0));

    // The launch finds the record: the open hands 2 and 3 fold, and the Bonus is owed until paid.
    const RoundSettlement s = Round(*Round::load(r.save())).finishWithoutRisk();
    EXPECT_TRUE(s.hands[1]->outcome == Outcome::loss && s.hands[2]->outcome == Outcome::loss);
    // This record was saved before the Bonus was marked paid, so the Bonus is owed on top of the
    // regular returns. After markBonusPaid the same round owes the regular returns alone;
    // otherwise a restart would pay the Bonus twice.
    EXPECT_EQ(shell::returnsOf(finishSavedRound(r.save())), s.returnedCoins + bonus);
    r.markBonusPaid(0);
    EXPECT_EQ(shell::returnsOf(finishSavedRound(r.save())), s.returnedCoins);
}

TEST(AsianStudRound, overManySeedsEveryCardIsDistinctAndTheSettlementAddsUp) {
    for (uint64_t seed = 0; seed < 3000; ++seed) {
        shell::Shoe shoe = makeShoe(seed);
        Round r = Round::deal(kThreeHands, shoe);
        std::set<std::string> seen;
        // The set drops repeats, so fewer than 20 entries would mean that a card was dealt twice.
        for (const DealtCard& d : r.drawOrder()) seen.insert(cardText(d.card));
        ASSERT_EQ(seen.size(), 20u) << seed;
        // The seed's three low bits choose the decisions: seed 5 is binary 101, so hands 1 and 3
        // play and hand 2 folds. The hands go in order because a decision out of turn is refused.
        for (int h = 0; h < kHands; ++h) (seed >> h) & 1 ? r.play(h) : r.fold(h);
        ASSERT_TRUE(r.decided());
        const RoundSettlement s = r.settle();
        // best starts at 0, so when no hand gains, the largest win expected is 0 and not a
        // negative number.
        int64_t returned = 0, bonus = 0, staked = 0, best = 0;
        for (int h = 0; h < kHands; ++h) {
            const HandSettlement& hs = *s.hands[h];
            EXPECT_EQ(hs.bonus.code, gradeBonus(fiveCards(r.cards(h))));
            returned += hs.returnedCoins;
            bonus += hs.bonus.returned;
            // The bets are read after the decisions, so total() includes the Play bets.
            staked += r.bets()[h].total();
            best = std::max(best, hs.net());
        }
        EXPECT_EQ(s.returnedCoins, returned);
        EXPECT_EQ(s.bonusReturns, bonus);
        EXPECT_EQ(s.net(), returned + bonus - staked);
        EXPECT_EQ(s.largestWin, best);
    }
}

}  // namespace
