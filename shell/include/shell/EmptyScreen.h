#pragma once
// The screens whose content comes later: a layer that keeps the GameManager and logs that it was built.
#include "engine/Node.h"
#include "engine/Platform.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

namespace shell {

/// T names itself for the log with `static constexpr const char* kLogName`. Each screen's library
/// instantiates its EmptyScreen<T> once (extern template in its header).
template <class T>
class EmptyScreen : public engine::Layer {
  public:
    static engine::Scene* createScene() { return createSceneWith<T>(); }
    static T* create() { return createScreen<T>(); }
    bool init() override {
        if (!engine::Layer::init()) return false;
        gameManager = GameManager::sharedGameManager();
        engine::log("QMLOG %s - init", T::kLogName);
        return true;
    }

  protected:
    GameManager* gameManager = nullptr;
};

}  // namespace shell
