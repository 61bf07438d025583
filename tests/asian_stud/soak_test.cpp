// Thousands of random rounds: random areas, chips, refunds, decisions, REBET, leaving and coming back.
// After every round the coins add up against the rules' own settlement of the cards on the table,
// the balance never dips below zero, and a table that was left leaves nothing behind.
#include <gtest/gtest.h>

#include "TableFixture.h"

using namespace asp_test;

namespace {

using tabletest::Sentinel;

class AsianStudSoak : public tabletest::AntePlaySoak<TableFixture> {
  protected:
    // What the round has paid or holds so far: Bonuses credited and, once settled, the held returns.
    int64_t returnedSoFar() const {
        const auto& round = table->getRound();
        if (!round) return 0;
        int64_t returned = table->getSettlement() ? table->getSettlement()->returnedCoins : 0;
        for (int h = 0; h < 3; ++h)
            if (round->bonusPaid(h)) returned += round->bonus(h).returned;
        return returned;
    }
};

TEST_F(AsianStudSoak, randomRoundsConserveCoinsKeepTheBalanceAboveZeroAndLeaveNothingBehind) {
    constexpr int kRounds = 1500;
    open();
    int rounds = 0, leftMidRound = 0, rebets = 0, awards = 0, bonusWins = 0;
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
                if (pick(0.5)) placeRandomChips(h, kBonusSlot);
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
        const double leaveAfter = 1.0 + roll(20);
        double elapsed = 0;
        bool left = false;
        while (table->isRoundInProgress()) {
            if (leaveMidRound && elapsed >= leaveAfter) {
                int64_t staked = 0;
                for (const asp::HandBets& b : table->getRound()->bets()) staked += b.total();
                expected += returnedSoFar() - staked;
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
            elapsed += kStep;
            ASSERT_GE(balance(), 0);
            ASSERT_LT(elapsed, 120) << "the round never ended";
        }
        if (left) {
            ASSERT_EQ(balance(), expected) << "round " << rounds;
            continue;
        }

        // The round against the rules' own reading of the cards on the table.
        const asp::Round& round = *table->getRound();
        ASSERT_TRUE(table->getSettlement().has_value());
        const asp::PointsGrade dealer = asp::gradePoints(asp::fiveCards(round.dealerCards()).values);
        int64_t staked = 0, returned = 0;
        for (int h = 0; h < 3; ++h) {
            const asp::HandBets& bets = round.bets()[h];
            if (!round.isDealt(h)) {
                EXPECT_EQ(bets.total(), 0) << "an undealt hand keeps no bet";
                continue;
            }
            const asp::FiveCards five = asp::fiveCards(round.cards(h));
            const asp::HandSettlement s = asp::settleHand(
                bets, round.folded(h), asp::gradePoints(five.values), dealer, asp::gradeBonus(five));
            EXPECT_EQ(table->getSettlement()->hands[h]->totalReturned, s.totalReturned);
            bonusWins += s.bonus.winnings > 0;
            staked += bets.total();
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
    EXPECT_GT(bonusWins, kRounds / 20);
    EXPECT_GT(leftMidRound, kRounds / 200);

    // The last table goes too, and its schedules with it.
    ASSERT_TRUE(press(table->getBackButton()));
    table = nullptr;
    run(3.0, kStep);
    EXPECT_EQ(Sentinel::live, 0);
}

}  // namespace
