#include "bonus/DailyBonusScene.h"

#include "engine/Platform.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

engine::Scene* DailyBonusScene::createScene() { return shell::createSceneWith<DailyBonusScene>(); }

DailyBonusScene* DailyBonusScene::create() { return shell::createScreen<DailyBonusScene>(); }

bool DailyBonusScene::init() {
    if (!engine::Layer::init()) return false;
    gameManager = GameManager::sharedGameManager();
    engine::log("QMLOG DailyBonusScene - init");
    return true;
}
