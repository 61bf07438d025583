/*
 * Supplies a bare scene for a titled screen, whose layer only logs that title.
 */
#include "shell/PlaceholderScene.h"

#include <new>

#include "engine/Platform.h"

engine::Scene* PlaceholderScene::createScene(const std::string& title) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (PlaceholderScene* layer = create(title)) scene->addChild(layer);
    return scene;
}

PlaceholderScene* PlaceholderScene::create(const std::string& title) {
    auto* obj = new (std::nothrow) PlaceholderScene();
    if (!obj) return nullptr;
    // Set before init, which logs it.
    obj->title = title;
    if (!obj->init()) {
        delete obj;
        return nullptr;
    }
    // Reached only after init succeeds; a failed layer is deleted directly, and createScene then
    // returns the scene without it.
    obj->autorelease();
    return obj;
}

bool PlaceholderScene::init() {
    if (!engine::Layer::init()) return false;
    engine::log("QMLOG PlaceholderScene - %s is not part of this build", title.c_str());
    return true;
}
