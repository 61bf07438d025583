#pragma once
// The three-hand table in a fresh process (tests/table_kit/TableTestSupport.h) with the scene list
// it needs: 9 and plain screens for where it leads.
#include <initializer_list>

#include "../table_kit/TableTestSupport.h"
#include "let_it_ride/LetItRideGameplayScene.h"
#include "plugins/Plugins.h"
#include "shell/GameManager.h"
#include "shell/OpenRound.h"

namespace lirtest {

namespace fs = std::filesystem;

/// Scene list of the tests: the table, and plain screens for where it leads (chooser, coin screen).
inline engine::Scene* testScenes(int scene) {
    if (scene == sceneLetItRide) return LetItRideGameplayScene::createScene();
    return engine::Scene::create();
}

class TableTest : public tabletest::TableTest {
  protected:
    void SetUp() override {
        tabletest::TableTest::SetUp();
        shell::registerRoundFinisher(sceneLetItRide, &lir::finishSavedThreeHandRound);
        gm()->setSceneFactory(&testScenes);
        plugins::GameService::init();
        plugins::AdMob::init();
    }

    tabletest::TableSetUp tableSetUp() const override {
        tabletest::TableSetUp s;
        s.folderPrefix = "lir_test_";
        s.clock = 1700000000;
        s.randomSeed = seed();
        s.lrand48Seed = static_cast<long>(seed());
        return s;
    }
    virtual uint64_t seed() const { return 7; }

    static GameManager* gm() { return GameManager::sharedGameManager(); }

    /// Opens the table through the scene switch and lets the fade end.
    LetItRideGameplayScene* openTable() {
        gm()->runScene(sceneLetItRide);
        director().runFor(0.5);
        return table();
    }

    /// The table of the running scene, or nullptr.
    static LetItRideGameplayScene* table() { return tabletest::runningLayer<LetItRideGameplayScene>(); }

    /// The node at a path of tags below the table (as the scripted host finds it).
    static engine::Node* at(std::initializer_list<int> path) {
        engine::Node* n = table();
        for (int tag : path) {
            if (!n) return nullptr;
            n = n->findDescendantByTag(tag);
        }
        return n;
    }
    static void tapPath(std::initializer_list<int> path) { tap(at(path)); }
    static engine::MenuItem* item(std::initializer_list<int> path) {
        return dynamic_cast<engine::MenuItem*>(at(path));
    }
};

}  // namespace lirtest
