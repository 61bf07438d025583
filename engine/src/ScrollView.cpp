/*
 * Shows a view-sized window onto an inner container that holds the children and is moved by drags
 * or timed scrolls. The container's position is the scroll offset, which at rest lies between
 * minOffset() and zero on each axis. A touch records its start, moves place the container relative
 * to that start, and the release springs it back if it was pulled past an edge. Timed scrolls
 * store their end points and let a scheduled step interpolate between them; a new touch stops
 * them.
 */
#include "engine/ScrollView.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Touch.h"

namespace engine {

namespace {
// Scheduling and unscheduling share this key, which is how a running scroll is found and stopped.
const char* const kAutoScrollKey = "engine.scrollview.autoscroll";
constexpr float kBounceBackSeconds = 0.3f;
}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init() {
    setAnchorPoint({0, 0});
    inner_ = Node::create();
    // Calls the base version on purpose: inner_ is already set, so this class's addChild would add
    // the container to itself.
    Node::addChild(inner_);
    auto l = std::make_unique<TouchListener>();
    l->swallowTouches = true;
    l->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    l->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    l->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    // A cancelled touch ends like a released one, so an overscrolled container still springs back.
    l->onTouchCancelled = [this](Touch* t) { onTouchEnded(t); };
    addTouchListener(std::move(l));
    return true;
}

// Until init has made the container, children go to this node itself.
void ScrollView::addChild(Node* child, int zOrder, int tag) {
    if (inner_)
        inner_->addChild(child, zOrder, tag);
    else
        Node::addChild(child, zOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanupChild) {
    if (child && inner_ && child->getParent() == inner_)
        inner_->removeChild(child, cleanupChild);
    else
        Node::removeChild(child, cleanupChild);
}

void ScrollView::addToContainer(Node* child, int zOrder, int tag) { inner_->addChild(child, zOrder, tag); }

void ScrollView::setContentSize(const Size& s) {
    Node::setContentSize(s);
    // Reapplies the container's size so that it is never smaller than the new view. The check
    // covers calls made before init.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& s) {
    const Size view = getContentSize();
    const Size old = inner_->getContentSize();
    const Size size{std::max(s.width, view.width), std::max(s.height, view.height)};
    inner_->setContentSize(size);
    // Keep the same top edge in view when the container grows or shrinks vertically.
    Vec2 p = inner_->getPosition();
    // Y points up, so the top edge sits at p.y + height. Growing from 300 to 500 lowers p.y by 200
    // and leaves that edge in place, unless clamping moves it.
    p.y -= size.height - old.height;
    inner_->setPosition(clamped(p));
}

Size ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

// The most negative offset allowed: a view 100 wide over a container 300 wide gives -200. An axis
// whose content fits gives 0 and cannot scroll. The result is never above 0, which std::clamp in
// clamped() relies on.
Vec2 ScrollView::minOffset() const {
    const Size view = getContentSize();
    const Size in = inner_->getContentSize();
    return {std::min(0.f, view.width - in.width), std::min(0.f, view.height - in.height)};
}

Vec2 ScrollView::clamped(Vec2 p) const {
    const Vec2 lo = minOffset();
    return {std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f)};
}

void ScrollView::clampInner(bool allowOverscroll) {
    if (!allowOverscroll) inner_->setPosition(clamped(inner_->getPosition()));
}

bool ScrollView::isPointInView(Vec2 world) const {
    const AffineTransform t = nodeToWorldTransform();
    // A node scaled to zero has no inverse transform and contains no point.
    if (t.a * t.d - t.b * t.c == 0.f) return false;
    const Vec2 local = t.inverse().apply(world);
    const Size& s = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

void ScrollView::onExit() {
    Node::onExit();
    // If a drag is cut short here, a touching_ left set would make onTouchBegan refuse every later
    // touch.
    touching_ = dragging_ = false;
}

bool ScrollView::onTouchBegan(Touch* t) {
    // One finger at a time: a second touch is refused while the first is held.
    if (touching_ || !isVisibleInTree() || !isPointInView(t->getLocation())) return false;
    touching_ = true;
    dragging_ = false;
    touchStart_ = t->getLocation();
    innerStart_ = inner_->getPosition();
    stopAutoScroll();
    return true;
}

// Continues a touch that began elsewhere as a drag of this view. Because touchStart_ is where the
// finger first went down, the closing onTouchMoved applies the whole distance travelled so far,
// without waiting for the threshold.
void ScrollView::takeOverTouch(Touch* t) {
    if (!t || !getTouchListener()) return;
    Director::instance().transferTouch(t, getTouchListener());
    touching_ = true;
    dragging_ = true;
    touchStart_ = t->getStartLocation();
    stopAutoScroll();
    innerStart_ = inner_->getPosition();
    onTouchMoved(t);
}

void ScrollView::onTouchMoved(Touch* t) {
    if (!touching_) return;
    Vec2 d = t->getLocation() - touchStart_;
    if (direction_ == Direction::Horizontal) d.y = 0;
    if (direction_ == Direction::Vertical) d.x = 0;
    // Measured after the locked axis is zeroed, so sideways movement cannot start a vertical drag.
    // Once set, dragging_ stays set until the touch ends, even if the finger returns to its start.
    if (!dragging_ && d.length() > kDragThreshold) dragging_ = true;
    if (!dragging_) return;
    // Based on the total movement since the start, so rounding does not build up over many moves.
    const Vec2 want = innerStart_ + d;
    const Vec2 inside = clamped(want);
    Vec2 p = inside;
    // With the limit at 0 and the finger asking for 40, the container goes to 20.
    if (bounce_) {
        // Past the edge the container follows the finger at half speed and springs back on release.
        p = inside + (want - inside) * 0.5f;
    }
    // Must come before setPosition, or the difference would be zero.
    velocity_ = p - inner_->getPosition();
    inner_->setPosition(p);
}

void ScrollView::onTouchEnded(Touch*) {
    if (!touching_) return;
    touching_ = false;
    dragging_ = false;
    const Vec2 p = inner_->getPosition();
    const Vec2 inside = clamped(p);
    // Released within the limits, the container stays where it is.
    if (!(inside == p)) startAutoScroll(inside, kBounceBackSeconds, true);
}

// Replaces any scroll in progress. A duration of zero or less jumps straight to the target, which
// also keeps step() from dividing by zero.
void ScrollView::startAutoScroll(Vec2 to, float seconds, bool attenuated) {
    stopAutoScroll();
    if (seconds <= 0) {
        inner_->setPosition(to);
        return;
    }
    scrollFrom_ = inner_->getPosition();
    scrollTo_ = to;
    scrollDuration_ = seconds;
    scrollElapsed_ = 0;
    scrollAttenuated_ = attenuated;
    schedule([this](float dt) { step(dt); }, kAutoScrollKey, 0.f);
}

void ScrollView::stopAutoScroll() { unschedule(kAutoScrollKey); }

void ScrollView::step(float dt) {
    scrollElapsed_ += dt;
    const double t = std::min(1.0, scrollElapsed_ / scrollDuration_);
    // The small tolerance absorbs rounding in the ratio; the last step sets the exact target
    // instead of an interpolated one.
    if (t >= 1.0 - 1e-9) {
        inner_->setPosition(scrollTo_);
        unschedule(kAutoScrollKey);
        return;
    }
    const float k =
        scrollAttenuated_ ? easeValue(Ease::SineOut, static_cast<float>(t)) : static_cast<float>(t);
    inner_->setPosition(scrollFrom_ + (scrollTo_ - scrollFrom_) * k);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    const float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    // 0 shows the left edge and 100 the right: with a minimum of -200, 25 percent goes to -50. The
    // other axis keeps its current position.
    const Vec2 to{minOffset().x * p, inner_->getPosition().y};
    startAutoScroll(to, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    // 0 shows the top edge, 100 the bottom one.
    const float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    // Inverted because the minimum offset shows the top: with -200, 0 percent goes to -200 and 100
    // percent to 0.
    const Vec2 to{inner_->getPosition().x, minOffset().y * (1.f - p)};
    startAutoScroll(to, seconds, attenuated);
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float lo = minOffset().x;
    // Nothing to scroll on this axis, and the division below needs a non-zero range.
    if (lo == 0) return 0;
    return std::clamp(inner_->getPosition().x / lo * 100.f, 0.f, 100.f);
}

float ScrollView::getScrolledPercentVertical() const {
    const float lo = minOffset().y;
    if (lo == 0) return 0;
    // Overscroll can leave the range, hence the clamp: with a minimum of -200, a position of 20
    // works out at 110 and is reported as 100.
    return std::clamp((1.f - inner_->getPosition().y / lo) * 100.f, 0.f, 100.f);
}

}  // namespace engine
