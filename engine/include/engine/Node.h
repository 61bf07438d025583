#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class TouchListener;

/// Every scene-graph object. Children are kept sorted by z-order, then by insertion order.
class Node : public Ref {
  public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    /// Short type name used by the tree dump ("Node", "Sprite", "Label", ...).
    virtual const char* typeName() const { return "Node"; }

    // --- tree
    /// Adds `child` (retained) at the given z-order and tag.
    /// A tag of -1 keeps the child's own tag. Adding a node that already has a parent is refused with a log
    /// line.
    virtual void addChild(Node* child, int zOrder = 0, int tag = -1);
    /// Removes this node from its parent; with cleanup its actions and schedules stop first.
    void removeFromParentAndCleanup(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    /// First direct child with the tag, or nullptr.
    Node* getChildByTag(int tag) const;
    /// First node with the tag anywhere below this one (depth first, draw order), or nullptr.
    Node* findDescendantByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    /// Atlas images (resolved paths) this node shows later, such as the cards a table deals: a renderer
    /// has them ready before they first show and keeps them while the node is on screen.
    void setExpectedSheets(std::vector<std::string> paths) { expectedSheets_ = std::move(paths); }
    const std::vector<std::string>& getExpectedSheets() const { return expectedSheets_; }
    Node* getParent() const { return parent_; }
    /// Changes the z-order among the siblings.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- geometry
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    /// When set, the position names the node's bottom-left corner; the anchor stays the pivot of scale and
    /// rotation.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    /// The x scale (the uniform scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Rotation in degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    virtual void setContentSize(const Size& s) { contentSize_ = s; }
    const Size& getContentSize() const { return contentSize_; }
    /// Parent-space rectangle around the content after the node's transform (the axis-aligned box when
    /// rotated).
    Rect getBoundingBox() const;
    /// Transform from this node's space to its parent's.
    AffineTransform nodeToParentTransform() const;
    /// Transform from this node's space to world (scene) space.
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // --- appearance
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    /// True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    /// Opacity multiplied down from the ancestors (0..255).
    uint8_t getDisplayedOpacity() const;
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    /// Additive blending (source ONE, destination ONE) instead of the normal alpha blend.
    void setAdditiveBlend(bool additive) { additiveBlend_ = additive; }
    bool isAdditiveBlend() const { return additiveBlend_; }

    // --- lifecycle
    /// Called when the node joins a running scene.
    virtual void onEnter();
    /// Called when the node leaves a running scene.
    virtual void onExit();
    bool isRunning() const { return running_; }
    /// Stops every action and schedule of this node and of its children.
    void cleanup();

    // --- actions (owned by the node; they die with it)
    /// Starts `action` on this node and returns it (owned by the node).
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- schedules (owned by the node; they die with it)
    using ScheduleFn = std::function<void(float)>;
    /// Calls `fn(dt)` every `interval` seconds (first call one interval from now), `repeat` extra times
    /// after the first (kRepeatForever for no end), after an initial `delay` when positive. Replaces a
    /// schedule of the same key. Time accumulates exactly (a 0.5 s schedule fires at 0.5, 1.0, ...); a frame
    /// longer than the interval calls once per elapsed interval, each call getting the interval (the delay
    /// for a delayed first call) as dt. Interval 0 calls every tick with the frame's dt.
    void schedule(ScheduleFn fn, const std::string& key, float interval = 0.f,
                  unsigned repeat = kRepeatForever, float delay = -1.f);
    /// Calls `fn(dt)` once, `delay` seconds from now.
    void scheduleOnce(ScheduleFn fn, const std::string& key, float delay);
    /// Stops the schedule; safe from inside its own call-back.
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // --- touches
    /// Attaches a touch listener to this node (scene-graph priority: nodes drawn on top hear first).
    void addTouchListener(std::unique_ptr<TouchListener> listener);
    TouchListener* getTouchListener() const { return touchListener_.get(); }

    /// Advances this node's actions and schedules by dt seconds (the director calls it each tick).
    /// Actions and schedules added during a tick get their first time from the next tick.
    void update(double dt);

  protected:
    friend class Director;
    friend class Action;
    void sortChildrenIfNeeded();

  private:
    std::vector<std::string> expectedSheets_;
    struct Schedule;
    struct ActionSlot {
        std::unique_ptr<Action> action;
        uint64_t bornTick;  ///< tick during which it was added (not stepped in that tick)
    };
    void insertChild(Node* child, int z);
    void discardAction(std::size_t index);
    void discardSchedule(std::size_t index);
    void updateActions(double dt, uint64_t tick);
    void updateSchedules(double dt, uint64_t tick);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    int tag_ = -1;
    std::string name_;
    Vec2 position_;
    Vec2 anchor_{0.f, 0.f};
    bool ignoreAnchorForPosition_ = false;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    Size contentSize_;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool additiveBlend_ = false;
    bool running_ = false;
    std::vector<ActionSlot> actions_;
    std::vector<std::unique_ptr<Schedule>> schedules_;
    // Stopped while their own step may still be on the stack; freed once update() unwinds.
    std::vector<std::unique_ptr<Action>> retiredActions_;
    int updateDepth_ = 0;
    Action* currentAction_ = nullptr;  ///< the top-level action being stepped
    bool currentActionStopped_ = false;
    std::unique_ptr<TouchListener> touchListener_;
    unsigned nextArrival_ = 0;
};

/// Root of a screen. Its content size is the visible size; position names its bottom-left corner.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

/// A full-screen node that the program's screens derive from.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

}  // namespace engine
