/*
 * Keeps a tree of nodes and drives what runs on it. A parent holds a reference to each child and
 * keeps the list sorted by z order, then by arrival; entering, leaving and cleaning up pass down
 * from parent to child. Placement is worked out on demand by multiplying matrices up the parent
 * chain. update() steps a node's own actions, then its schedules. Call-backs may change the tree
 * or these lists midway, so the lifecycle loops work on copies, and removals during an update only
 * mark entries, which the outermost update sweeps out at its end.
 */
#include "engine/Node.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "TimeUtil.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/Touch.h"

namespace engine {

namespace {

// Tick that an action or schedule added now belongs to: inside a tick it waits for the next one.
uint64_t birthTick() {
    // The 0 equals kNoTick, which the update loops do not skip. Something added during tick 7 is
    // passed over for the rest of tick 7, even if its node is updated later in that tick, and gets
    // its first dt in tick 8.
    const Director& d = Director::instance();
    return d.isInTick() ? d.getTickCount() : 0;
}

constexpr uint64_t kNoTick = 0;

}  // namespace

struct Node::Schedule {
    ScheduleFn fn;
    std::string key;
    double interval = 0;
    double firstWait = 0;
    unsigned repeat = kRepeatForever;
    // Calls made so far. The schedule ends once this exceeds repeat, so repeat 0 means one call
    // and repeat 2 means three.
    unsigned fired = 0;
    double elapsed = 0;
    bool first = true;
    bool removed = false;
    uint64_t bornTick = kNoTick;
};

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A child may outlive its parent through another reference, so its parent pointer is cleared
    // before the release. No onExit or cleanup runs here.
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
    if (touchListener_) Director::instance().forgetListener(touchListener_.get());
}

// ---------------------------------------------------------------- tree

void Node::insertChild(Node* child, int z) {
    child->zOrder_ = z;
    child->arrival_ = nextArrival_++;
    // The binary search needs children_ already sorted; a new child goes after those with the same
    // z order.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    children_.insert(pos, child);
}

void Node::sortChildrenIfNeeded() {
    // Arrival numbers survive a change of z order: of A and B at 0, A moved to 1 goes after B, and
    // moved back to 0 comes before it again.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: %s already has a parent; ignored", child->typeName());
        return;
    }
    // Starting at this also refuses adding a node to itself. A cycle would make the walks along
    // parent_ endless.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            log("Node::addChild: a node cannot be added below itself; ignored");
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    if (tag != -1) child->tag_ = tag;
    insertChild(child, zOrder);
    // The child enters only after it is linked in, so its onEnter can reach its parent. Otherwise
    // it waits for the parent's own onEnter.
    if (running_ && !child->running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    RefPtr<Node> keep(child);
    if (child->running_) child->onExit();
    // Without cleanup the actions and schedules stay on the child for when it is added again.
    if (cleanupChild) child->cleanup();
    // onExit may have moved things around; look the child up again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // onExit or cleanup may already have removed the child; going on would release the parent's
    // reference twice.
    if (it == children_.end() || child->parent_ != this) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParentAndCleanup(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
    // The copy holds references and stays fixed while call-backs edit children_. removeChild skips
    // a child that has left meanwhile; one added meanwhile stays.
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy) removeChild(c.get(), cleanupChildren);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::findDescendantByTag(int tag) const {
    for (Node* c : children_) {
        if (c->tag_ == tag) return c;
        if (Node* d = c->findDescendantByTag(tag)) return d;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    zOrder_ = z;
    if (parent_) parent_->sortChildrenIfNeeded();
}

// ---------------------------------------------------------------- geometry

AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Vec2 pos = position_;
    if (ignoreAnchorForPosition_) pos = pos + anchorPts;
    // Clockwise degrees with y up: the standard counter-clockwise matrix of -rotation.
    const double rad = rotation_ * M_PI / 180.0;
    // At rotation 90, cs is 0 and sn is 1, so with scale 1 the local direction (1, 0) turns to (0,
    // -1), a clockwise quarter turn.
    const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // T(pos) * R * S * T(-anchor)
    t.tx = pos.x - (t.a * anchorPts.x + t.c * anchorPts.y);
    // The anchor lands exactly on pos. An unrotated 100 by 40 node with a centred anchor, scale 2
    // and pos (300, 200) gets tx = 300 - 100 = 200 and ty = 200 - 40 = 160.
    t.ty = pos.y - (t.b * anchorPts.x + t.d * anchorPts.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
    const AffineTransform t = nodeToParentTransform();
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                             t.apply({0, contentSize_.height}),
                             t.apply({contentSize_.width, contentSize_.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// ---------------------------------------------------------------- appearance

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    double o = 1.0;
    // Rounding happens once, after the product, not at each level: 128 below 128 gives about
    // 0.252, which returns 64.
    for (const Node* n = this; n; n = n->parent_) o *= n->opacity_ / 255.0;
    return static_cast<uint8_t>(std::lround(o * 255.0));
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter() {
    // Set before the children enter, so a child added by a call-back enters through addChild, and
    // the test on its own running_ prevents a second entry. The test on this node's flag stops the
    // loop's entries once a call-back has taken it out.
    running_ = true;
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy)
        if (c->parent_ == this && !c->running_ && running_) c->onEnter();
}

void Node::onExit() {
    running_ = false;
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy) c->cleanup();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    Action* raw = action.get();
    // The action is not yet in the list while start() runs, so a lookup by tag from inside it does
    // not find it.
    raw->start(this);
    actions_.push_back({std::move(action), birthTick()});
    return raw;
}

void Node::discardAction(std::size_t i) {
    // Emptying the slot first makes a repeated stop from inside a->stop() find nothing to do.
    std::unique_ptr<Action> a = std::move(actions_[i].action);
    if (!a) return;
    if (a.get() == currentAction_) currentActionStopped_ = true;
    if (!a->isDone()) a->stop();
    if (updateDepth_ > 0) {
        // The action's step may still be running, so the object is parked until the update ends
        // and its slot stays behind empty.
        retiredActions_.push_back(std::move(a));
    } else {
        actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Node::stopAllActions() {
    // Going backwards, an erase does not shift the slots still to come; the inner test covers a
    // stop() that shortens the list further.
    for (std::size_t i = actions_.size(); i-- > 0;) {
        if (i < actions_.size()) discardAction(i);
    }
}

void Node::stopAction(Action* action) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].action.get() == action) {
            discardAction(i);
            return;
        }
    }
}

void Node::stopActionByTag(int tag) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].action && actions_[i].action->getTag() == tag) {
            discardAction(i);
            return;
        }
    }
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& s : actions_)
        if (s.action && s.action->getTag() == tag) return s.action.get();
    return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    return static_cast<std::size_t>(std::count_if(actions_.begin(), actions_.end(),
                                                  [](const ActionSlot& s) { return s.action != nullptr; }));
}

void Node::updateActions(double dt, uint64_t tick) {
    // Actions appended by a step lie beyond n and wait for the next update.
    const std::size_t n = actions_.size();
    for (std::size_t i = 0; i < n && i < actions_.size(); ++i) {
        Action* a = actions_[i].action.get();
        if (!a || (tick != kNoTick && actions_[i].bornTick == tick)) continue;
        currentAction_ = a;
        currentActionStopped_ = false;
        a->step(dt);
        const bool stopped = currentActionStopped_;
        currentAction_ = nullptr;
        currentActionStopped_ = false;
        if (!stopped && i < actions_.size() && actions_[i].action.get() == a && a->isDone()) {
            retiredActions_.push_back(std::move(actions_[i].action));
        }
    }
}

// ---------------------------------------------------------------- schedules

void Node::schedule(ScheduleFn fn, const std::string& key, float interval, unsigned repeat, float delay) {
    if (!fn) {
        log("Node::schedule: empty call-back for \"%s\" ignored", key.c_str());
        return;
    }
    // A key names one live schedule, so adding it again restarts the count and the wait. An empty
    // call-back was refused above, before it could drop the old one.
    unschedule(key);
    auto s = std::make_unique<Schedule>();
    s->fn = std::move(fn);
    s->key = key;
    s->interval = interval > 0 ? detail::exactSeconds(interval) : 0.0;
    // A positive delay replaces the first interval; zero or negative means "no delay".
    s->firstWait = delay > 0 ? detail::exactSeconds(delay) : s->interval;
    s->repeat = repeat;
    s->bornTick = birthTick();
    schedules_.push_back(std::move(s));
}

void Node::scheduleOnce(ScheduleFn fn, const std::string& key, float delay) {
    schedule(std::move(fn), key, 0.f, 0, delay);
}

void Node::discardSchedule(std::size_t i) {
    schedules_[i]->removed = true;
    if (updateDepth_ == 0) schedules_.erase(schedules_.begin() + static_cast<std::ptrdiff_t>(i));
}

void Node::unschedule(const std::string& key) {
    for (std::size_t i = 0; i < schedules_.size(); ++i) {
        // During an update a removed entry and its replacement can share a key, so flagged ones
        // are passed over.
        if (!schedules_[i]->removed && schedules_[i]->key == key) {
            discardSchedule(i);
            return;
        }
    }
}

void Node::unscheduleAll() {
    for (std::size_t i = schedules_.size(); i-- > 0;) {
        if (i < schedules_.size() && !schedules_[i]->removed) discardSchedule(i);
    }
}

bool Node::isScheduled(const std::string& key) const {
    for (const auto& s : schedules_)
        if (!s->removed && s->key == key) return true;
    return false;
}

void Node::updateSchedules(double dt, uint64_t tick) {
    const std::size_t n = schedules_.size();
    for (std::size_t i = 0; i < n && i < schedules_.size(); ++i) {
        Schedule* s = schedules_[i].get();
        if (s->removed || (tick != kNoTick && s->bornTick == tick)) continue;
        // Each call gets the nominal time of its period: the interval (or the delay for the first call);
        // an every-tick schedule gets the frame's dt. A long frame calls once per elapsed interval.
        auto fire = [&](double passed) {
            ++s->fired;
            ScheduleFn fn = s->fn;  // the call-back may replace or drop this schedule while it runs
            fn(static_cast<float>(passed));
            if (!s->removed && s->repeat != kRepeatForever && s->fired > s->repeat) s->removed = true;
            return !s->removed;
        };
        s->elapsed += dt;
        if (s->first) {
            // Sums of dt can fall a hair short of the wait; without the tolerance the call would
            // slip to the next tick.
            if (s->elapsed < s->firstWait - detail::kTimeEpsilon) continue;
            s->elapsed -= s->firstWait;
            s->first = false;
            if (!fire(s->firstWait > 0 ? s->firstWait : dt)) continue;
            // With no interval the leftover is dropped; the loop below would never end on a period
            // of 0.
            if (s->interval <= 0) {
                s->elapsed = 0;
                continue;
            }
        } else if (s->interval <= 0) {
            s->elapsed = 0;
            fire(dt);
            continue;
        }
        // Leftover time carries over. With interval 0.5, no delay and a first dt of 1.2, the first
        // call leaves 0.7, this loop makes one more, and 0.2 stays for the next update. A
        // call-back that drops its own schedule ends the loop at once.
        while (s->elapsed >= s->interval - detail::kTimeEpsilon) {
            s->elapsed -= s->interval;
            if (!fire(s->interval)) break;
        }
    }
}

// ---------------------------------------------------------------- touches

void Node::addTouchListener(std::unique_ptr<TouchListener> listener) {
    // The Director must forget the old listener before the assignment destroys it. Passing null
    // just removes it.
    if (touchListener_) Director::instance().forgetListener(touchListener_.get());
    touchListener_ = std::move(listener);
    if (touchListener_) touchListener_->owner = this;
}

// ---------------------------------------------------------------- update

void Node::update(double dt) {
    RefPtr<Node> keep(this);  // a call-back may drop the last owner of this node
    const Director& d = Director::instance();
    const uint64_t tick = d.isInTick() ? d.getTickCount() : kNoTick;
    // A counter, not a flag: a call-back may update this same node again, and only the outermost
    // call may erase.
    ++updateDepth_;
    updateActions(dt, tick);
    updateSchedules(dt, tick);
    --updateDepth_;
    if (updateDepth_ == 0) {
        actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                      [](const ActionSlot& s) { return s.action == nullptr; }),
                       actions_.end());
        schedules_.erase(std::remove_if(schedules_.begin(), schedules_.end(),
                                        [](const std::unique_ptr<Schedule>& s) { return s->removed; }),
                         schedules_.end());
        std::vector<std::unique_ptr<Action>> retired;
        // Swapped out first, so whatever the destructors set off finds the member list empty.
        retired.swap(retiredActions_);
        retired.clear();  // destroying a call-back may release nodes; `keep` holds this one
    }
}

// ---------------------------------------------------------------- Scene, Layer

namespace {
void fullScreen(Node* n) {
    n->setAnchorPoint({0.5f, 0.5f});
    // Puts the lower left corner at the position while the centre stays the pivot for scale and
    // rotation.
    n->setIgnoreAnchorPointForPosition(true);
    n->setPosition(0, 0);
    n->setContentSize(Director::instance().getVisibleSize());
}
}  // namespace

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    fullScreen(this);
    return true;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    fullScreen(this);
    return true;
}

}  // namespace engine
