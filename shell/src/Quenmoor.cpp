/*
 * Shows one full-screen picture for kShowSeconds, then moves on to the Let It Ride one-hand scene.
 * The timer starts whether or not the picture loads, so a missing image cannot hold up the move.
 */
#include "shell/Quenmoor.h"

#include "ScreenHelpers.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

using namespace engine;

Scene* Quenmoor::createScene() { return shell::createSceneWith<Quenmoor>(); }

Quenmoor* Quenmoor::create() { return shell::createScreen<Quenmoor>(); }

bool Quenmoor::init() {
    if (!Layer::init()) return false;
    const Director& director = Director::instance();
    visibleSize = director.getVisibleSize();
    gameManager = GameManager::sharedGameManager();

    if (Sprite* picture = Sprite::create("feature_lir.jpg")) {
        const Vec2 o = director.getVisibleOrigin();
        picture->setAnchorPoint({0.5f, 0.5f});
        // The visible origin is added so the picture stays centred when the visible area does not
        // start at (0, 0).
        picture->setPosition(o.x + 0.5f * visibleSize.width, o.y + 0.5f * visibleSize.height);
        // Stretched to the visible area, not letter-boxed.
        shell::detail::stretchTo(picture, visibleSize.width, visibleSize.height);
        addChild(picture, 0);
    } else {
        engine::log("QMLOG Quenmoor - the picture feature_lir.jpg is missing");
    }
    schedule([this](float dt) { goNextPage(dt); }, "goNextPage", kShowSeconds);
    return true;
}

void Quenmoor::goNextPage(float) {
    // Stops the repeating timer first, so the scene change is requested once.
    unschedule("goNextPage");
    gameManager->runScene(sceneLetItRide1Hand);
}
