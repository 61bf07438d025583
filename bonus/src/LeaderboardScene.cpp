#include "bonus/LeaderboardScene.h"

#include "engine/Platform.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

engine::Scene* LeaderboardScene::createScene() { return shell::createSceneWith<LeaderboardScene>(); }

LeaderboardScene* LeaderboardScene::create() { return shell::createScreen<LeaderboardScene>(); }

bool LeaderboardScene::init() {
    if (!engine::Layer::init()) return false;
    gameManager = GameManager::sharedGameManager();
    engine::log("QMLOG LeaderboardScene - init");
    return true;
}
