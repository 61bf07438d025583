#pragma once
#include "engine/Node.h"

namespace engine {

class Touch;

/// A clipped view onto a larger inner container that the finger drags. A touch that moves further
/// than the drag threshold becomes a drag (a menu under it lets go of the tap); a shorter one stays a tap.
class ScrollView : public Node {
  public:
    enum class Direction { Horizontal, Vertical, Both };
    static ScrollView* create();
    const char* typeName() const override { return "ScrollView"; }

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    /// The view size (the visible window onto the container).
    void setContentSize(const Size& s) override;
    void setInnerContainerSize(const Size& s);
    Size getInnerContainerSize() const;
    /// Children added to the scroll view go into the inner container.
    Node* getInnerContainer() const { return inner_; }
    void addChild(Node* child, int zOrder = 0, int tag = -1) override;
    void removeChild(Node* child, bool cleanup = true) override;
    /// True when the world point lies inside the view window (where children can be seen and touched).
    bool isPointInView(Vec2 world) const;
    void addToContainer(Node* child, int zOrder = 0, int tag = -1);
    void setBounceEnabled(bool b) { bounce_ = b; }
    bool isBounceEnabled() const { return bounce_; }
    void setClippingEnabled(bool c) { clipping_ = c; }
    bool isClippingEnabled() const { return clipping_; }
    /// Scrolls so that `percent` (0 = left edge, 100 = right edge) is reached over `seconds`.
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated = true);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated = true);
    /// Current horizontal position as a percentage (0..100).
    float getScrolledPercentHorizontal() const;
    float getScrolledPercentVertical() const;
    static constexpr float kDragThreshold = 10.f;  ///< points a finger moves before a tap becomes a drag

    /// A child that claimed a touch hands it over once it turns into a drag.
    void takeOverTouch(Touch* t);
    bool isDragging() const { return dragging_; }

    bool init() override;
    /// Leaving the scene drops a drag in progress.
    void onExit() override;

  private:
    bool onTouchBegan(Touch* t);
    void onTouchMoved(Touch* t);
    void onTouchEnded(Touch* t);
    void clampInner(bool allowOverscroll);
    void step(float dt);
    Vec2 minOffset() const;  ///< lowest inner position per axis (the highest is 0)
    Vec2 clamped(Vec2 p) const;
    void startAutoScroll(Vec2 to, float seconds, bool attenuated);
    void stopAutoScroll();
    Node* inner_ = nullptr;
    Direction direction_ = Direction::Horizontal;
    bool bounce_ = false;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touching_ = false;
    Vec2 velocity_;
    Vec2 touchStart_, innerStart_;
    Vec2 scrollFrom_, scrollTo_;
    double scrollDuration_ = 0, scrollElapsed_ = 0;
    bool scrollAttenuated_ = false;
};

}  // namespace engine
