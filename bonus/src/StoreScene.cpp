#include "bonus/StoreScene.h"

#include "engine/Platform.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

engine::Scene* StoreScene::createScene() { return shell::createSceneWith<StoreScene>(); }

StoreScene* StoreScene::create() { return shell::createScreen<StoreScene>(); }

bool StoreScene::init() {
    if (!engine::Layer::init()) return false;
    gameManager = GameManager::sharedGameManager();
    engine::log("QMLOG StoreScene - init");
    return true;
}
