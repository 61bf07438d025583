#pragma once
// A table's own screen tests, each in a process of its own (TableTestSupport.h): the table's scene
// list, its saved-round finisher, its instructions marked read and 1000 coins. The tests name the
// table by an entry (TableEntry, or a struct of the same members):
//
//   using Table                    the screen class
//   kScene                         its scene number
//   finishSavedRound               how a later launch finishes the round it saved
//   prepare(GameManager&)          flags set before it opens (instructions read)
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "TableTestSupport.h"
#include "plugins/Plugins.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"
#include "shell/OpenRound.h"

namespace tabletest {

/// A table as its tests reach it: the screen `T` on scene `kSceneNumber`, whose saved round `kFinish`
/// finishes and whose instructions `kDescribed` marks as due.
template <class T, int kSceneNumber, shell::RoundFinisher kFinish, void (GameManager::*kDescribed)(bool)>
struct TableEntry {
    using Table = T;
    static constexpr int kScene = kSceneNumber;
    static constexpr shell::RoundFinisher finishSavedRound = kFinish;
    static void prepare(GameManager& gm) { (gm.*kDescribed)(false); }
};

/// The scene list of a table's tests: the table for its own scene, and for any other number (where
/// back and coins lead) an empty scene tagged with it.
template <class Entry>
engine::Scene* tableScenes(int number) {
    if (number == Entry::kScene) return Entry::Table::createScene();
    engine::Scene* other = engine::Scene::create();
    other->setTag(number);
    return other;
}

/// The fixture of a table's own tests; `openTable()` puts it on screen.
template <class Entry>
class TableFixture : public ScreenTest<typename Entry::Table> {
  protected:
    using Base = ScreenTest<typename Entry::Table>;
    using Base::gm;
    using Base::table;

    void SetUp() override {
        Base::SetUp();
        installScenes();
        gm = GameManager::sharedGameManager();
        Entry::prepare(*gm);
        this->setBalance(1000);
    }
    TableSetUp tableSetUp() const override {
        TableSetUp s;
        s.screen = {1280.f, 800.f};
        return s;
    }
    /// Where the table's scenes come from: the tests' own list, and the finisher of its saved round.
    virtual void installScenes() {
        shell::registerRoundFinisher(Entry::kScene, Entry::finishSavedRound);
        GameManager::sharedGameManager()->setSceneFactory(&tableScenes<Entry>);
    }

    /// Opens the table with a Sentinel on it, so a test sees its tree go when it is left.
    void openWatched() {
        ASSERT_NE(this->openTable(), nullptr);
        table->addChild(Sentinel::create());
    }
    /// Nothing of a table that was left remains: its tree, its listeners, coins still pending.
    static void expectNothingLeftOfTheTable() {
        EXPECT_EQ(Sentinel::live, 0);
        EXPECT_EQ(plugins::AdMob::getListener(), nullptr);
        EXPECT_EQ(plugins::GameService::getListener(), nullptr);
        EXPECT_EQ(coins::pending(), 0);
    }
    /// Runs frames of `step` until `done` holds, at most `seconds`; fails at once when the balance
    /// goes below zero.
    bool runWatchingTheBalance(const std::function<bool()>& done, double seconds, double step) {
        for (double t = 0; t < seconds; t += step) {
            if (done()) return true;
            this->director().tick(step);
            if (this->balance() < 0) {
                ADD_FAILURE() << "the balance went negative: " << this->balance();
                return false;
            }
        }
        return done();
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

/// The dice of a random player, seeded so that a failing soak plays the same rounds again.
class RandomPlayer {
  protected:
    explicit RandomPlayer(uint32_t seed) : rng(seed) {}
    bool pick(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    std::mt19937 rng;
};

}  // namespace tabletest
