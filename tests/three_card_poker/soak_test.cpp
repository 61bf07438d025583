// Thousands of random rounds: random areas, chips, refunds, decisions, REBET, leaving and coming back.
// After every round the coins add up against the rules' own settlement of the cards on the table,
// the balance never dips below zero, and a table that was left leaves nothing behind.
#include <gtest/gtest.h>

#include "TableFixture.h"

using namespace tcp_test;

namespace {

using tabletest::Sentinel;

class ThreeCardPokerSoak : public tabletest::AntePlaySoak<TableFixture> {};

TEST_F(ThreeCardPokerSoak, RandomRoundsConserveCoinsKeepTheBalanceAboveZeroAndLeaveNothingBehind) {
    constexpr int kRounds = 2000;
    open();
    int rounds = 0, leftMidRound = 0, rebets = 0, awards = 0;
    int64_t expected = balance();
    while (rounds < kRounds) {
        if (balance() < 20 && !table->isRoundInProgress()) {
            coins::award(300 + roll(3000));
            gm->saveUserDefaults();
            expected = balance();
        }
        ASSERT_EQ(balance(), expected) << "round " << rounds;

        // Betting.
        if (table->getRebetButton()->isEnabled() && pick(0.3)) {
            ASSERT_TRUE(press(table->getRebetButton()));
            ++rebets;
        } else {
            const int hands = 1 + roll(3);
            for (int k = 0; k < hands; ++k) {
                const int h = roll(3);
                placeRandomChips(h, kAnteSlot);
                if (pick(0.4)) placeRandomChips(h, kPairPlusSlot);
                if (pick(0.3)) placeRandomChips(h, kSixCardSlot);
            }
            if (pick(0.03)) {
                leaveAndComeBack();
                ASSERT_EQ(balance(), expected) << "undealt bets come back";
                continue;
            }
            if (!step([&] { return table->getDealButton()->isEnabled(); }, 3)) continue;  // nothing to deal
            ASSERT_TRUE(press(table->getDealButton()));
        }
        ASSERT_TRUE(step([&] { return table->isRoundInProgress(); }, 3));
        ++rounds;

        // Decisions, and now and then leaving in the middle of the round.
        const bool leaveMidRound = pick(0.02);
        const double leaveAfter = 1.0 + roll(12);
        double elapsed = 0;
        bool left = false;
        // What the round was when the rules settled it (the reset may clear the bets afterwards).
        struct Hand {
            tcp::HandBets bets;
            bool folded = false;
            std::vector<PlayingCard> cards;
            int64_t heldReturn = 0;
        };
        std::array<Hand, 3> settled{};
        std::vector<PlayingCard> dealerCards;
        bool captured = false;
        auto capture = [&] {
            if (captured || !(table->getSettlement(0) || table->getSettlement(1) || table->getSettlement(2)))
                return;
            captured = true;
            dealerCards = table->getDealerCards();
            for (int h = 0; h < 3; ++h) {
                settled[h].bets = {table->getBet(h, kAnteSlot), table->getBet(h, kPlaySlot),
                                   table->getBet(h, kPairPlusSlot), table->getBet(h, kSixCardSlot)};
                settled[h].folded = table->isFolded(h);
                settled[h].cards = table->getPlayerCards(h);
                if (table->getSettlement(h)) settled[h].heldReturn = table->getSettlement(h)->totalReturned;
            }
        };
        while (table->isRoundInProgress()) {
            if (leaveMidRound && elapsed >= leaveAfter) {
                int64_t staked = 0;
                for (int h = 0; h < 3; ++h)
                    for (int slot : {kAnteSlot, kPlaySlot, kPairPlusSlot, kSixCardSlot})
                        staked += table->getBet(h, slot);
                int64_t returned = 0;
                for (int h = 0; h < 3; ++h)
                    if (table->getSettlement(h)) returned += table->getSettlement(h)->totalReturned;
                expected += returned - staked;
                leaveAndComeBack();
                ++leftMidRound;
                left = true;
                break;
            }
            if (table->getFoldButton()->isEnabled()) {
                const bool play = table->getPlayButton()->isEnabled() && pick(0.7);
                ASSERT_TRUE(press(play ? table->getPlayButton() : table->getFoldButton()));
            }
            engine::Director::instance().tick(kStep);
            capture();
            elapsed += kStep;
            ASSERT_GE(balance(), 0);
            ASSERT_LT(elapsed, 120) << "the round never ended";
        }
        if (left) {
            ASSERT_EQ(balance(), expected) << "round " << rounds;
            continue;
        }

        // The round against the rules' own reading of the cards on the table.
        ASSERT_TRUE(captured);
        int64_t staked = 0, returned = 0;
        for (int h = 0; h < 3; ++h) {
            const Hand& hand = settled[h];
            if (!tcp::anteIsDealt(hand.bets.ante)) {
                EXPECT_EQ(hand.bets.total(), 0) << "an undealt hand keeps no bet";
                continue;
            }
            const auto& p = hand.cards;
            const auto& d = dealerCards;
            ASSERT_EQ(p.size(), 3u);
            ASSERT_EQ(d.size(), 3u);
            const tcp::ThreeCards pc{{p[0].suit, p[1].suit, p[2].suit},
                                     {p[0].faceValue, p[1].faceValue, p[2].faceValue}};
            const tcp::ThreeCards dc{{d[0].suit, d[1].suit, d[2].suit},
                                     {d[0].faceValue, d[1].faceValue, d[2].faceValue}};
            const tcp::HandSettlement s = tcp::settleHand(hand.bets, hand.folded, pc, dc);
            EXPECT_EQ(hand.heldReturn, s.totalReturned);
            EXPECT_EQ(table->getTotalReturned(h), s.totalReturned);
            staked += hand.bets.total();
            returned += s.totalReturned;
        }
        expected += returned - staked;
        if (table->isAwardInProgress()) {
            expected += table_kit::freeCoinsAmountFor(gm->getAverageBetPerHand());
            ++awards;
            ASSERT_TRUE(step([&] { return !table->isAwardInProgress(); }, 30));
        }
        ASSERT_EQ(balance(), expected) << "round " << rounds;
        ASSERT_EQ(coins::pending(), 0);
    }
    // The mix really went through every path.
    EXPECT_GT(rebets, kRounds / 20);
    EXPECT_GT(awards, kRounds / 20);
    EXPECT_GT(leftMidRound, kRounds / 200);

    // The last table goes too, and its schedules with it.
    ASSERT_TRUE(press(table->getBackButton()));
    table = nullptr;
    run(3.0, kStep);
    EXPECT_EQ(Sentinel::live, 0);
}

}  // namespace
