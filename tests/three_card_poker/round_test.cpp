// The round as a value, without the engine: the deal from a seeded or stacked shoe, the decisions,
// the settlement, and the saved record a later launch finishes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table_kit/RulesTestSupport.h"
#include "shell/CardText.h"
#include "three_card_poker/ThreeCardPokerRound.h"

namespace {

using rulestest::cards;
using tcp::HandBets;
using tcp::Round;

using rulestest::textOf;

Round stackedRound(const std::array<HandBets, 3>& bets, const std::string& drawOrder) {
    shell::Shoe shoe = shell::Shoe::standard(1);
    shoe.stack(cards(drawOrder));
    return Round::deal(bets, shoe);
}

TEST(ThreeCardRound, aDealDrawsThreeRoundsOfOneCardToEachDealtHandThenTheDealer) {
    // Hands 1 and 3 dealt, hand 2 has an ante of 4 and gets nothing.
    const Round r = stackedRound({{{10, 0, 0, 0}, {4, 0, 0, 0}, {5, 0, 5, 0}}}, "Ah 2h Kc Ad 3h Kd As 4h Kh");
    EXPECT_EQ(textOf(r.cards(0)), "Ah Ad As");
    EXPECT_EQ(textOf(r.cards(2)), "2h 3h 4h");
    EXPECT_EQ(textOf(r.dealerCards()), "Kc Kd Kh");
    EXPECT_FALSE(r.isDealt(1));
    EXPECT_EQ(r.cards(1)[0].suit, 0);
    EXPECT_EQ(textOf(r.drawOrder()), "Ah 2h Kc Ad 3h Kd As 4h Kh");
    EXPECT_EQ(r.openHand(), 0);
}

TEST(ThreeCardRound, theSameSeedDealsTheSameRoundAndAnotherSeedAnotherOne) {
    const std::array<HandBets, 3> bets{{{5, 0, 0, 0}, {25, 0, 5, 5}, {10, 0, 0, 0}}};
    shell::Shoe a = shell::Shoe::standard(99), b = shell::Shoe::standard(99), c = shell::Shoe::standard(100);
    const Round ra = Round::deal(bets, a), rb = Round::deal(bets, b), rc = Round::deal(bets, c);
    EXPECT_EQ(ra.drawOrder(), rb.drawOrder());
    EXPECT_NE(ra.drawOrder(), rc.drawOrder());
    EXPECT_EQ(ra.drawOrder().size(), 12u);
    EXPECT_EQ(a.size(), 40u) << "twelve cards left the shoe";
}

TEST(ThreeCardRound, decisionsGoHandByHandAndSettleByTheRules) {
    struct Case {
        const char* name;
        std::array<HandBets, 3> bets;
        const char* draws;
        std::array<bool, 3> play;  ///< per dealt hand
        int64_t returned;
        int64_t staked;
        bool qualifies;
    };
    const Case cases[] = {
        // Pair of kings beats queen high; a fold loses its ante; a flush wins against it too.
        {"pair, fold and flush against queen high",
         {{{10, 0, 5, 0}, {10, 0, 0, 0}, {5, 0, 0, 0}}},
         "Kh 9c 4h Qc Ks 8d 5h 7d 2d 3h 9h 3s",
         {true, false, true},
         // hand 1: ante 10 + play 10 won 1:1 = 40, pair plus 5 x1 + 5 = 10; hand 3: flush 5+5 won = 20
         40 + 10 + 20,
         10 + 10 + 5 + 10 + 5 + 5,
         true},
        // The dealer does not qualify: the ante wins, the Play comes back.
        {"no qualify", {{{5, 0, 0, 0}, {}, {}}}, "2h Jc 7d 9s 5c 3d", {true}, 5 + 5 + 5, 10, false},
    };
    for (const Case& c : cases) {
        Round r = stackedRound(c.bets, c.draws);
        int k = 0;
        for (int h = r.openHand(); h >= 0; h = r.openHand()) {
            EXPECT_FALSE(c.play[k] ? r.fold(h + 1) : r.play(h + 1))
                << c.name << ": only the open hand decides";
            EXPECT_TRUE(c.play[k++] ? r.play(h) : r.fold(h)) << c.name;
        }
        ASSERT_TRUE(r.decided()) << c.name;
        const tcp::RoundSettlement s = r.settle();
        EXPECT_EQ(s.totalReturned, c.returned) << c.name;
        EXPECT_EQ(s.staked, c.staked) << c.name;
        EXPECT_EQ(s.dealerQualifies, c.qualifies) << c.name;
        for (int h = 0; h < 3; ++h) {
            ASSERT_EQ(s.hands[h].has_value(), r.isDealt(h)) << c.name;
            if (!s.hands[h]) continue;
            const auto direct =
                tcp::settleHand(r.bets()[h], r.folded(h), r.threeCards(h), r.dealerThreeCards());
            EXPECT_EQ(s.hands[h]->totalReturned, direct.totalReturned) << c.name;
            EXPECT_EQ(s.hands[h]->steps, direct.steps) << c.name;
            EXPECT_EQ(s.hands[h]->achievements, direct.achievements) << c.name;
        }
    }
}

TEST(ThreeCardRound, aSavedRoundReadsBackAsItWasAndAForeignRecordIsRefused) {
    Round r = stackedRound({{{25, 0, 5, 5}, {}, {10, 0, 0, 0}}}, "Ah 2h Kc Ad 3h Kd As 4h Kh");
    ASSERT_TRUE(r.play(0));
    const auto words = r.save();
    const auto back = Round::load(words);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->save(), words);
    EXPECT_EQ(back->drawOrder(), r.drawOrder());
    EXPECT_EQ(back->openHand(), 2);
    EXPECT_EQ(back->bets()[0].play, 25);

    auto wrongVersion = words;
    wrongVersion[0] = 99;
    auto badCard = words;
    badCard.back() = 5 * 16 + 1;
    auto negativeBet = words;
    negativeBet[1] = -5;
    auto missingCard = words;
    missingCard[1 + 15] = 0;  // hand 1's first card
    auto twice = words;
    twice.back() = twice[twice.size() - 2];  // the dealer's last card as his second
    for (const auto& bad : {wrongVersion, badCard, negativeBet, missingCard, twice,
                            std::vector<int32_t>(words.begin(), words.end() - 1)})
        EXPECT_FALSE(Round::load(bad).has_value());
    EXPECT_FALSE(tcp::finishSavedRound({}).has_value());
}

TEST(ThreeCardRound, finishingASavedRoundFoldsWhatIsOpenAndPaysWhatWasPlayed) {
    // Hand 1 played a pair of aces, hand 3 still open with a straight flush: it is folded, so only
    // its ante bonus comes back (5 x 5), and its Pair Plus is lost.
    Round r = stackedRound({{{10, 0, 0, 0}, {}, {5, 0, 5, 0}}}, "Ah 2h Kc Ad 3h Kd 7s 4h 9c");
    ASSERT_TRUE(r.play(0));
    const auto returned = shell::returnsOf(tcp::finishSavedRound(r.save()));
    ASSERT_TRUE(returned.has_value());
    // Pair of aces against a pair of kings: ante and Play won 1:1 (40); hand 3 folded: ante bonus 25.
    EXPECT_EQ(*returned, 40 + 25);
    Round finished = r;
    const tcp::RoundSettlement s = finished.finishWithoutRisk();
    EXPECT_TRUE(finished.folded(2));
    EXPECT_EQ(s.totalReturned, *returned);
}

}  // namespace
