#include "asian_stud/AsianStudScene.h"

#include "engine/Platform.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

engine::Scene* AsianStudScene::createScene() { return shell::createSceneWith<AsianStudScene>(); }

AsianStudScene* AsianStudScene::create() { return shell::createScreen<AsianStudScene>(); }

bool AsianStudScene::init() {
    if (!engine::Layer::init()) return false;
    gameManager = GameManager::sharedGameManager();
    engine::log("QMLOG AsianStudScene - init");
    return true;
}
