#pragma once
// The fixture of a three-hand table with an Ante and a Play (Three Card Poker, Asian Stud): the table
// on screen in its own process, and the player's moves at it. `Table` offers getBettingArea,
// getChipButton, getSelectedArea, getCurrentHand, getPlayButton, getFoldButton and the base's
// round phase; its area tags are 100 x hand number + slot.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "TableTestSupport.h"
#include "plugins/Plugins.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"
#include "table_kit/Chips.h"

namespace tabletest {

template <class Table>
class AntePlayTableTest : public ScreenTest<Table> {
  protected:
    using ScreenTest<Table>::table;
    using ScreenTest<Table>::gm;
    using ScreenTest<Table>::press;
    using ScreenTest<Table>::runUntil;

    void SetUp() override {
        ScreenTest<Table>::SetUp();
        gm = GameManager::sharedGameManager();
    }

    bool tapArea(int hand, int slot) { return press(table->getBettingArea(hand, slot)); }
    bool tapChip(int value) { return press(table->getChipButton(table_kit::chipIndexOf(value))); }
    /// Selects an area and taps chips onto it (largest first for `amount`); false when a chip is refused.
    bool bet(int hand, int slot, int64_t amount) {
        if (table->getSelectedArea() != 100 * (hand + 1) + slot && !tapArea(hand, slot)) return false;
        return tapChipsFor(
            amount, table_kit::chipDenominations, [&](int i) { return table->getChipButton(i); }, press);
    }
    /// Waits for the decision of `hand` and takes it.
    bool decide(int hand, bool play) {
        if (!runUntil([&] { return table->getCurrentHand() == hand && table->getFoldButton()->isEnabled(); }))
            return false;
        return press(play ? table->getPlayButton() : table->getFoldButton());
    }
    /// Waits for the end-of-round reset.
    bool waitForReset() {
        return runUntil([&] { return !table->isRoundInProgress(); }, 60);
    }

    static bool unlocked(const std::string& id) {
        for (const auto& a : plugins::GameService::unlockedAchievements())
            if (a == id) return true;
        return false;
    }
    static int storedInt(const std::string& key) { return engine::Settings::instance().getInt(key); }
    static double storedDouble(const std::string& key) { return engine::Settings::instance().getDouble(key); }
    /// What the store holds on disk, as the next launch would read it.
    void reloadStoreFromDisk() { engine::Settings::instance().open(this->settingsFile()); }
};

/// A soak of random rounds at such a table: the moves of a random player, checking the balance.
template <class Fixture>
class AntePlaySoak : public Fixture {
  protected:
    static constexpr double kStep = 0.25;

    void open() {
        ASSERT_NE(this->openTable(), nullptr);
        this->table->addChild(Sentinel::create());
    }
    // Ticks, checking the balance on every frame.
    bool step(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kStep) {
            if (done()) return true;
            engine::Director::instance().tick(kStep);
            if (this->balance() < 0) {
                ADD_FAILURE() << "the balance went negative: " << this->balance();
                return false;
            }
        }
        return done();
    }
    bool pick(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    void placeRandomChips(int hand, int slot) {
        if (!this->tapArea(hand, slot)) return;
        if (this->table->getSelectedArea() != 100 * (hand + 1) + slot) return;  // a refused side bet
        const int taps = 1 + roll(4);
        for (int i = 0; i < taps; ++i) {
            std::vector<int> open;
            for (int c = 0; c < 7; ++c)
                if (this->table->getChipButton(c)->isEnabled())
                    open.push_back(table_kit::chipDenominations[c]);
            if (open.empty()) return;
            // Small chips more often, so low balances are played through too.
            const int v = open[static_cast<size_t>(std::min(roll(static_cast<int>(open.size())), roll(3)))];
            ASSERT_TRUE(this->tapChip(v));
        }
        if (pick(0.05)) this->tapArea(hand, slot);  // and sometimes taken back
    }
    // The table is left (back or coins) and entered again; nothing of the old one may remain.
    void leaveAndComeBack() {
        ASSERT_TRUE(
            TableTest::press(pick(0.5) ? this->table->getBackButton() : this->table->getBuyCoinsButton()));
        this->table = nullptr;
        step([] { return false; }, 0.6);
        EXPECT_EQ(Sentinel::live, 0);
        EXPECT_EQ(plugins::AdMob::getListener(), nullptr);
        EXPECT_EQ(plugins::GameService::getListener(), nullptr);
        EXPECT_EQ(coins::pending(), 0);
        open();
    }

    std::mt19937 rng{20240315};
};

}  // namespace tabletest
