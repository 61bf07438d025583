#pragma once
// Two-phase creation shared by every screen class.
#include <new>

#include "engine/Node.h"

namespace shell {

/// Allocates without throwing, runs init(); the engine-owned (autoreleased) object, or nullptr
/// when allocation or init fails (the object is then destroyed).
template <class T>
T* createScreen() {
    T* obj = new (std::nothrow) T();
    if (!obj) return nullptr;
    if (!obj->init()) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

/// A new scene holding T::create() as its only child; the scene stays empty when that fails.
template <class T>
engine::Scene* createSceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (T* layer = T::create()) scene->addChild(layer);
    return scene;
}

}  // namespace shell
