#pragma once
// A table's own screen tests, each in a process of its own (TableTestSupport.h): the table's scene
// list, its saved-round finisher, its instructions marked read and 1000 coins. A table's tests name
// it by an entry:
//
//   using Table                    the screen class
//   kScene                         its scene number
//   finishSavedRound               how a later launch finishes the round it saved
//   prepare(GameManager&)          flags set before it opens (instructions read)
#include <gtest/gtest.h>

#include <string>

#include "TableTestSupport.h"
#include "plugins/Plugins.h"
#include "shell/GameManager.h"
#include "shell/OpenRound.h"

namespace tabletest {

/// The scene list of a table's tests: the table for its own scene, and for any other number (where
/// back and coins lead) an empty scene tagged with it.
template <class Entry>
engine::Scene* tableScenes(int number) {
    if (number == Entry::kScene) return Entry::Table::createScene();
    engine::Scene* other = engine::Scene::create();
    other->setTag(number);
    return other;
}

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

}  // namespace tabletest
