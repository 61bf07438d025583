#pragma once
// The bonus screens in a fresh process: own data folder, every listed asset as a stand-in file, a
// 1024 x 768 screen, a fixed clock (15 March 2024), seeded randomness, plug-ins that fill every ad
// request and videos that stay until a test closes them. A small scene list stands in for the app's:
// the bonus screens by their numbers, an empty title menu for 1.
#include <gtest/gtest.h>

#include <string>

#include "../table_kit/TableTestSupport.h"
#include "bonus/BonusRules.h"
#include "bonus/DailyBonusScene.h"
#include "bonus/LeaderboardScene.h"
#include "bonus/StoreScene.h"
#include "bonus/StoreSceneLIR1Hand.h"
#include "plugins/Plugins.h"
#include "shell/GameManager.h"

namespace bonustest {

using tabletest::layerOf;
using tabletest::runningLayer;

/// Stands in for the application object, which records opened links.
class RecordingApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
};

inline engine::Scene* sceneFor(int n) {
    engine::Scene* s = nullptr;
    switch (n) {
        case sceneStore:
            s = StoreScene::createScene();
            break;
        case sceneStoreLIR1Hand:
            s = StoreSceneLIR1Hand::createScene();
            break;
        case sceneDailyBonus:
            s = DailyBonusScene::createScene();
            break;
        case sceneLeaderboard:
            s = LeaderboardScene::createScene();
            break;
        case sceneMainMenu2:
            s = engine::Scene::create();
            break;
        default:
            return nullptr;
    }
    s->setTag(n);
    return s;
}

class BonusTest : public tabletest::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        gm = GameManager::sharedGameManager();
        gm->setSceneFactory(&sceneFor);
        plugins::AdMob::setVideoSeconds(-1);
        plugins::Chartboost::setVideoSeconds(-1);
    }
    tabletest::TableSetUp tableSetUp() const override {
        tabletest::TableSetUp s;
        s.folderPrefix = "bonus_";
        return s;
    }

    /// Runs screen `n` as the first scene, or switches to it with its fade, and lets it settle.
    void open(int n) {
        engine::Director& d = director();
        if (d.getRunningScene())
            gm->runScene(n);
        else
            d.runWithScene(sceneFor(n));
        advance(0.6);
    }
    static int runningSceneNumber() {
        engine::Scene* s = director().getRunningScene();
        return s ? s->getTag() : -1;
    }
    /// Taps the item of the menu tagged `menuTag` anywhere in the running scene.
    static void tapItem(int menuTag, int itemTag = 1) {
        engine::Node* menu = findTag(director().getRunningScene(), menuTag);
        ASSERT_NE(menu, nullptr) << menuTag;
        tap(menu->getChildByTag(itemTag));
    }
    static engine::Node* findTag(engine::Node* n, int tag) {
        if (!n) return nullptr;
        for (engine::Node* c : n->getChildren()) {
            if (c->getTag() == tag) return c;
            if (engine::Node* f = findTag(c, tag)) return f;
        }
        return nullptr;
    }
    int64_t balance() const { return gm->getNumberOfCoins(); }
    static int storedInt(const char* key) { return engine::Settings::instance().getInt(key, -1); }
    static double storedDouble(const char* key) { return engine::Settings::instance().getDouble(key, -1); }

    GameManager* gm = nullptr;
    RecordingApp app;
};

}  // namespace bonustest
