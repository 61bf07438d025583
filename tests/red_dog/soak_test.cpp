// Random rounds at the Red Dog table, as a restless player plays them: random antes, raises and
// calls, CLEAR, REBET, leaving and coming back. Coins are conserved round by round, the balance never
// goes below zero, and nothing of a table outlives its scene.
#include <gtest/gtest.h>

#include <random>

#include "TableFixture.h"
#include "plugins/Plugins.h"
#include "shell/Coins.h"

using namespace red_dog_test;

namespace {

class RedDogSoak : public TableFixture, protected tabletest::RandomPlayer {
  protected:
    RedDogSoak() : RandomPlayer(20241227) {}
    void SetUp() override {
        TableFixture::SetUp();
        setBalance(500);
    }
    tabletest::TableSetUp tableSetUp() const override { return {}; }
    /// Ticks until `done`, failing at once if the balance ever goes below zero.
    bool step(const std::function<bool()>& done, double seconds) {
        return runWatchingTheBalance(done, seconds, 0.1);
    }
};

TEST_F(RedDogSoak, randomRoundsConserveCoinsKeepTheBalanceAboveZeroAndLeaveNothingBehind) {
    openWatched();
    int rounds = 0;
    for (int visit = 0; visit < 600; ++visit) {
        SCOPED_TRACE(visit);
        if (balance() < 30 && table->getAnteBet() == 0) setBalance(300 + roll(2000));
        ASSERT_TRUE(step([&] { return table->phase() == table_kit::RoundPhase::betting; }, 10));
        const int64_t before = balance() + table->getAnteBet();
        // Chips, sometimes CLEAR, sometimes REBET.
        if (shown(kRebetTag) && roll(3) == 0) {
            press(button(kRebetTag));
        } else {
            for (int taps = 1 + roll(4); taps > 0; --taps) {
                std::vector<int> open;
                for (int c = 0; c < 7; ++c)
                    if (table->getChipButton(c)->isEnabled()) open.push_back(c);
                if (open.empty()) break;
                press(table->getChipButton(
                    open[static_cast<size_t>(std::min(roll(3), roll(static_cast<int>(open.size()))))]));
            }
        }
        if (shown(kClearTag) && roll(10) == 0) {
            press(button(kClearTag));
            EXPECT_EQ(balance(), before) << "CLEAR gives the whole ante back";
            continue;
        }
        if (roll(25) == 0) {
            // Leaving before DEAL gives the ante back and takes every listener with the table.
            ASSERT_TRUE(press(roll(2) ? table->getBackButton() : table->getBuyCoinsButton()));
            table = nullptr;
            run(0.8);
            expectNothingLeftOfTheTable();
            EXPECT_EQ(balance(), before);
            openWatched();
            continue;
        }
        if (!shown(kDealTag)) continue;
        ASSERT_TRUE(press(button(kDealTag)));
        ASSERT_TRUE(step([&] { return decisionOrReveal(); }, 5));
        if (shown(kCallTag)) press(button(shown(kRaiseTag) && roll(2) ? kRaiseTag : kCallTag));
        ASSERT_TRUE(step([&] { return table->phase() == table_kit::RoundPhase::betting; }, 10));
        ++rounds;
        EXPECT_EQ(balance() - before, table->getRound()->settlement().netResult);
        EXPECT_EQ(coins::pending(), 0);
        gm->setNumberOfGamesPlayed(1);  // the tenth-game award is the award's own test
    }
    EXPECT_GT(rounds, 200);
    // An ante placed in the last visit is held unsaved: leaving gives it back and saves.
    ASSERT_TRUE(press(table->getBackButton()));
    table = nullptr;
    run(0.8);
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), balance());
}

}  // namespace
