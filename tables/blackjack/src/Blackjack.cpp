#include "blackjack/Blackjack.h"

#include "engine/Platform.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

engine::Scene* Blackjack::createScene() { return shell::createSceneWith<Blackjack>(); }

Blackjack* Blackjack::create() { return shell::createScreen<Blackjack>(); }

bool Blackjack::init() {
    if (!engine::Layer::init()) return false;
    gameManager = GameManager::sharedGameManager();
    engine::log("QMLOG Blackjack - init");
    return true;
}
