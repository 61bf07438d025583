#pragma once
#include <functional>

#include "engine/Types.h"

namespace engine {

class Node;

/// One finger, in world (scene) coordinates with y up.
class Touch {
  public:
    Touch(int id, Vec2 start) : id_(id), start_(start), location_(start), previous_(start) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

  private:
    int id_;
    Vec2 start_, location_, previous_;
};

/// A one-by-one touch listener attached to a node. Began answers whether the listener claims the touch;
/// the later phases go only to the claimant. With swallow on, a claimed touch reaches no one else.
class TouchListener {
  public:
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    bool swallowTouches = false;
    bool enabled = true;
    Node* owner = nullptr;  ///< set by Node::addTouchListener
};

}  // namespace engine
