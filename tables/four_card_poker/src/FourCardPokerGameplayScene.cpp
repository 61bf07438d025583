#include "four_card_poker/FourCardPokerGameplayScene.h"

#include "engine/Platform.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

engine::Scene* FourCardPokerGameplayScene::createScene() { return shell::createSceneWith<FourCardPokerGameplayScene>(); }

FourCardPokerGameplayScene* FourCardPokerGameplayScene::create() { return shell::createScreen<FourCardPokerGameplayScene>(); }

bool FourCardPokerGameplayScene::init() {
    if (!engine::Layer::init()) return false;
    gameManager = GameManager::sharedGameManager();
    engine::log("QMLOG FourCardPokerGameplayScene - init");
    return true;
}
