// The Asian Stud round as a value: the seed, the bets and the decisions give every card, grade and coin.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "asian_stud/AsianStudRound.h"

using namespace asp;

namespace {

const std::array<HandBets, kHands> kThreeHands{HandBets{10, 0, 5}, HandBets{25, 0, 0}, HandBets{5, 0, 5}};

std::string rowText(const std::array<PlayingCard, 5>& cards) {
    std::string out;
    for (const PlayingCard& c : cards) out += (out.empty() ? "" : " ") + cardText(c);
    return out;
}

TEST(AsianStudRound, goldenDealPinsTheCardsTheGradesAndTheCoins) {
    // A change to the shoe, the draw or the deal order changes every recorded round; this catches it.
    shell::Shoe shoe = makeShoe(2024);
    Round r = Round::deal(kThreeHands, shoe);
    EXPECT_EQ(shoe.size(), kDeckSize - 20);
    EXPECT_EQ(rowText(r.hand(0).cards), "Ad Qh 9d 4h Th");
    EXPECT_EQ(rowText(r.hand(1).cards), "Ac Tc Js 3c 5h");
    EXPECT_EQ(rowText(r.hand(2).cards), "6d 7h 7s 4s 3h");
    EXPECT_EQ(rowText(r.dealerCards()), "Ks Qs As Td Ts");
    ASSERT_TRUE(r.decide(0, Decision::play));
    ASSERT_TRUE(r.decide(1, Decision::fold));
    ASSERT_TRUE(r.decide(2, Decision::play));
    ASSERT_TRUE(r.settled());
    const RoundSettlement& s = r.settlement();
    std::string summary;
    for (int h = 0; h < kHands; ++h) {
        const HandRound& hand = r.hand(h);
        summary += std::to_string(hand.points.points) + "/" + std::to_string(hand.bonus.code) + "/" +
                   std::to_string(s.hands[static_cast<std::size_t>(h)]->totalReturned) + " ";
    }
    summary += "dealer " + std::to_string(r.dealerPoints().points) + " net " + std::to_string(s.net);
    EXPECT_EQ(summary, "4/0/40 0/0/0 7/0/30 dealer 1 net 5");
}

TEST(AsianStudRound, cardsGoOutHandByHandThenTheDealerFiveTimesSkippingHandsNotDealt) {
    // Hand 2's Ante of 4 is not dealt, and its Bonus is left out of the round with it.
    const std::array<HandBets, kHands> bets{HandBets{5, 0, 0}, HandBets{4, 0, 10}, HandBets{50, 0, 0}};
    shell::Shoe shoe = makeShoe(3);
    const Round r = Round::deal(bets, shoe);
    ASSERT_EQ(r.dealOrder().size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
        const DealtCard& d = r.dealOrder()[i];
        EXPECT_EQ(d.position, static_cast<int>(i / 3));
        constexpr std::array<int, 3> kRows{0, 2, kDealerRow};
        EXPECT_EQ(d.row, kRows[i % 3]);
        const auto& row = d.row == kDealerRow ? r.dealerCards() : r.hand(d.row).cards;
        EXPECT_EQ(row[static_cast<std::size_t>(d.position)], d.card);
    }
    EXPECT_FALSE(r.hand(1).dealt);
    EXPECT_EQ(r.hand(1).bets, HandBets{});
    EXPECT_EQ(r.firstDealtHand(), 0);
    EXPECT_EQ(r.lastDealtHand(), 2);
    EXPECT_EQ(shoe.size(), kDeckSize - 15);

    shell::Shoe again = makeShoe(3);
    const Round none = Round::deal({}, again);
    EXPECT_FALSE(none.dealtAny());
    EXPECT_FALSE(none.pendingHand());
    EXPECT_EQ(again.size(), kDeckSize) << "nothing is drawn for a round without a hand";
}

TEST(AsianStudRound, decisionsComeHandByHandAndTheLastOneSettles) {
    shell::Shoe shoe = makeShoe(11);
    const std::array<HandBets, kHands> bets{HandBets{}, HandBets{20, 0, 0}, HandBets{30, 0, 0}};
    Round r = Round::deal(bets, shoe);
    EXPECT_EQ(r.pendingHand(), 1);
    EXPECT_FALSE(r.decide(0, Decision::play)) << "hand 1 was not dealt";
    EXPECT_FALSE(r.decide(2, Decision::play)) << "not hand 3's turn yet";
    EXPECT_FALSE(r.decide(1, Decision::pending));
    EXPECT_TRUE(r.decide(1, Decision::play));
    EXPECT_EQ(r.hand(1).bets.play, 20);
    EXPECT_FALSE(r.settled());
    EXPECT_EQ(r.pendingHand(), 2);
    EXPECT_TRUE(r.decide(2, Decision::fold));
    EXPECT_EQ(r.hand(2).bets.play, 0);
    EXPECT_TRUE(r.settled());
    EXPECT_FALSE(r.decide(2, Decision::play)) << "a settled round takes no more decisions";
    EXPECT_FALSE(r.settlement().hands[0].has_value());
    EXPECT_EQ(r.settlement().hands[2]->outcome, Outcome::loss);
    EXPECT_EQ(r.decisions(),
              (std::array<Decision, kHands>{Decision::pending, Decision::play, Decision::fold}));
}

TEST(AsianStudRound, aReplayFromTheRecordGivesTheSameRound) {
    shell::Shoe shoe = makeShoe(77);
    Round r = Round::deal(kThreeHands, shoe);
    r.decide(0, Decision::fold);
    r.decide(1, Decision::play);
    r.decide(2, Decision::play);
    const Round again = Round::replay(77, kThreeHands, r.decisions());
    ASSERT_TRUE(again.settled());
    for (std::size_t i = 0; i < r.dealOrder().size(); ++i)
        EXPECT_EQ(again.dealOrder()[i].card, r.dealOrder()[i].card);
    EXPECT_EQ(again.settlement().net, r.settlement().net);
    EXPECT_EQ(again.settlement().returnedCoins, r.settlement().returnedCoins);

    // A record cut off before the last decision replays up to it.
    const Round partial = Round::replay(77, kThreeHands, {Decision::fold, Decision::pending, Decision::play});
    EXPECT_FALSE(partial.settled());
    EXPECT_EQ(partial.pendingHand(), 1);
}

TEST(AsianStudRound, overManySeedsEveryCardIsDistinctAndTheSettlementAddsUp) {
    for (uint64_t seed = 0; seed < 3000; ++seed) {
        shell::Shoe shoe = makeShoe(seed);
        Round r = Round::deal(kThreeHands, shoe);
        std::set<std::string> seen;
        for (const DealtCard& d : r.dealOrder()) seen.insert(cardText(d.card));
        ASSERT_EQ(seen.size(), 20u) << seed;
        for (int h = 0; h < kHands; ++h) r.decide(h, (seed >> h) & 1 ? Decision::play : Decision::fold);
        ASSERT_TRUE(r.settled());
        const RoundSettlement& s = r.settlement();
        int64_t returned = 0, bonus = 0, staked = 0, best = 0;
        for (int h = 0; h < kHands; ++h) {
            const HandSettlement& hs = *s.hands[static_cast<std::size_t>(h)];
            const HandRound& hand = r.hand(h);
            EXPECT_EQ(hs.bonus.code, gradeBonus(fiveCards(hand.cards)));
            EXPECT_EQ(hs.bonus.code, hand.bonus.code);
            returned += hs.returnedCoins;
            bonus += hs.bonus.returned;
            staked += hand.bets.total();
            best = std::max(best, hs.net());
        }
        EXPECT_EQ(s.returnedCoins, returned);
        EXPECT_EQ(s.bonusReturns, bonus);
        EXPECT_EQ(s.net, returned + bonus - staked);
        EXPECT_EQ(s.largestWin, best);
    }
}

}  // namespace
