// Random rounds: random areas, chips, refunds, raises and folds, REBET, leaving and coming back.
// After every round the coins add up against the rules' own settlement of the cards dealt, the
// balance never dips below zero, and a table that was left leaves nothing behind.
#include <gtest/gtest.h>

#include <random>

#include "TableFixture.h"

using namespace fcp_test;

namespace {

using tabletest::Sentinel;

class FourCardPokerSoak : public TableFixture {
  protected:
    static constexpr double kStep = 0.25;

    void open() {
        ASSERT_NE(openTable(), nullptr);
        table->addChild(Sentinel::create());
    }

    // Ticks, checking the balance on every frame.
    bool step(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kStep) {
            if (done()) return true;
            engine::Director::instance().tick(kStep);
            if (balance() < 0) {
                ADD_FAILURE() << "the balance went negative: " << balance();
                return false;
            }
        }
        return done();
    }

    bool pick(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    void placeRandomChips(int hand, int slot) {
        if (!tapArea(hand, slot)) return;
        if (table->getSelectedArea() != fcp::layout::areaTag(hand, slot)) return;  // a refused side bet
        const int taps = 1 + roll(4);
        for (int i = 0; i < taps; ++i) {
            std::vector<int> open;
            for (int c = 0; c < 7; ++c)
                if (table->getChipButton(c)->isEnabled()) open.push_back(table_kit::chipDenominations[c]);
            if (open.empty()) return;
            // Small chips more often, so low balances are played through too.
            const int v = open[static_cast<size_t>(std::min(roll(static_cast<int>(open.size())), roll(3)))];
            ASSERT_TRUE(tapChip(v));
        }
        if (pick(0.05)) tapArea(hand, slot);  // and sometimes taken back
    }

    // The table is left (back or coins) and entered again; nothing of the old one may remain.
    void leaveAndComeBack() {
        ASSERT_TRUE(press(pick(0.5) ? table->getBackButton() : table->getBuyCoinsButton()));
        table = nullptr;
        step([] { return false; }, 0.6);
        EXPECT_EQ(Sentinel::live, 0);
        EXPECT_EQ(plugins::AdMob::getListener(), nullptr);
        EXPECT_EQ(plugins::GameService::getListener(), nullptr);
        EXPECT_EQ(coins::pending(), 0);
        open();
    }

    std::mt19937 rng{20240315};
};

TEST_F(FourCardPokerSoak, randomRoundsConserveCoinsKeepTheBalanceAboveZeroAndLeaveNothingBehind) {
    constexpr int kRounds = 600;
    open();
    int rounds = 0, leftMidRound = 0, rebets = 0, awards = 0, raises = 0;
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
                if (pick(0.4)) placeRandomChips(h, kQueensSlot);
                if (pick(0.3)) placeRandomChips(h, kBonusSlot);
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
        const double leaveAfter = 1.0 + roll(16);
        double elapsed = 0;
        bool left = false;
        while (table->isRoundInProgress()) {
            if (leaveMidRound && elapsed >= leaveAfter) {
                const fcp::Round& r = *table->getRound();
                expected += (r.settled() ? r.totalReturned() : 0) - r.totalStaked();
                leaveAndComeBack();
                ++leftMidRound;
                left = true;
                break;
            }
            if (table->getFoldButton()->isEnabled()) {
                std::vector<engine::MenuItem*> open{table->getFoldButton()};
                for (int k = 1; k <= 3; ++k)
                    if (table->getRaiseButton(k)->isEnabled()) open.push_back(table->getRaiseButton(k));
                engine::MenuItem* choice = open[static_cast<size_t>(roll(static_cast<int>(open.size())))];
                raises += choice != table->getFoldButton();
                ASSERT_TRUE(press(choice));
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

        // The round against the rules' own reading of the cards dealt.
        const fcp::Round& r = *table->getRound();
        ASSERT_TRUE(r.settled());
        int64_t staked = 0, returned = 0;
        for (int h = 0; h < 3; ++h) {
            const fcp::HandBets& bets = r.bets()[h];
            if (!r.dealt(h)) {
                EXPECT_EQ(bets.total(), 0) << "an undealt hand keeps no bet";
                continue;
            }
            const fcp::HandValue player = fcp::evaluateHand(r.fiveCards(h));
            const fcp::HandValue dealer = fcp::evaluateHand(r.fiveCards(fcp::kDealerRow));
            const fcp::HandSettlement s =
                fcp::settleHand(bets, r.folded(h), player, dealer, fcp::dealerQualifies(dealer));
            EXPECT_EQ(r.settlement(h).returnedCoins, s.returnedCoins);
            staked += bets.total();
            returned += s.returnedCoins;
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
    EXPECT_GT(raises, kRounds / 4);
    EXPECT_GT(leftMidRound, 0);

    // The last table goes too, and its schedules with it.
    ASSERT_TRUE(press(table->getBackButton()));
    table = nullptr;
    run(3.0, kStep);
    EXPECT_EQ(Sentinel::live, 0);
}

}  // namespace
