#include "red_dog/AceyDeucey.h"

#include "engine/Platform.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

engine::Scene* AceyDeucey::createScene() { return shell::createSceneWith<AceyDeucey>(); }

AceyDeucey* AceyDeucey::create() { return shell::createScreen<AceyDeucey>(); }

bool AceyDeucey::init() {
    if (!engine::Layer::init()) return false;
    gameManager = GameManager::sharedGameManager();
    engine::log("QMLOG AceyDeucey - init");
    return true;
}
