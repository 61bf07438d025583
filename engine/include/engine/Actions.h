#pragma once
// Timed actions. An action spends time: step() takes the frame's delta, uses what it needs and hands
// back the rest once it is done, so sequences lose no time at their boundaries and call-backs fire at
// their exact cumulative times whatever the frame step. Start values are captured in start().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Node;

class Action {
  public:
    virtual ~Action() = default;
    /// Binds the target and captures start values; also restarts a finished action.
    virtual void start(Node* target);
    /// Advances by dt seconds; returns the unused part of dt once done (0 while still running).
    virtual double step(double dt) = 0;
    /// Called when the action is stopped before it is done (blink restores the visibility, for one).
    virtual void stop() {}
    /// Total length in seconds (0 for instant actions, infinity for endless ones).
    virtual double duration() const = 0;
    bool isDone() const { return done_; }
    Node* target() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    /// An independent copy, not started.
    virtual std::unique_ptr<Action> clone() const = 0;

  protected:
    /// True when a call-back inside this step stopped the running action (composites stop stepping).
    bool stoppedDuringStep() const;

    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = -1;
};
using ActionPtr = std::unique_ptr<Action>;

/// An action over a fixed time that maps progress t in [0, 1] onto its target.
class IntervalAction : public Action {
  public:
    explicit IntervalAction(double seconds) : duration_(seconds) {}
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override { return duration_; }
    /// Applies progress t (0..1, may overshoot for some easings).
    virtual void update(float t) = 0;
    /// An independent copy, not started.
    std::unique_ptr<IntervalAction> cloneInterval() const;

  protected:
    double duration_;
    double elapsed_ = 0;
};
using IntervalPtr = std::unique_ptr<IntervalAction>;

// ---- factories: property actions
IntervalPtr moveTo(double seconds, Vec2 to);
IntervalPtr moveBy(double seconds, Vec2 delta);
IntervalPtr scaleTo(double seconds, float s);
IntervalPtr scaleTo(double seconds, float sx, float sy);
IntervalPtr scaleBy(double seconds, float s);
IntervalPtr scaleBy(double seconds, float sx, float sy);
/// Rotation in degrees, clockwise.
IntervalPtr rotateTo(double seconds, float degrees);
IntervalPtr rotateBy(double seconds, float degrees);
IntervalPtr fadeIn(double seconds);
IntervalPtr fadeOut(double seconds);
IntervalPtr fadeTo(double seconds, uint8_t opacity);
IntervalPtr tintTo(double seconds, Color3B to);
IntervalPtr tintBy(double seconds, int dr, int dg, int db);
IntervalPtr delayTime(double seconds);
/// Toggles visibility `times` times over the duration, restoring the starting visibility at the end.
IntervalPtr blink(double seconds, int times);
/// Shows the sprite frames in turn, `perFrame` seconds each; with restore the first look comes back at the
/// end.
IntervalPtr animateFrames(const std::vector<std::string>& frameNames, double perFrame,
                          bool restoreOriginal = false);

// ---- instant actions
ActionPtr show();
ActionPtr hide();
ActionPtr toggleVisibility();
ActionPtr place(Vec2 p);
ActionPtr removeSelf();
ActionPtr callFunc(std::function<void()> fn);
/// A call-back that receives the action's target.
ActionPtr callFuncN(std::function<void(Node*)> fn);

// ---- easing: one table of functions
enum class Ease {
    Linear,
    In,
    Out,
    InOut,  // power curves with a rate
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
};
/// The eased progress for t in [0, 1]; `rate` is used by In, Out and InOut (and the elastic period).
float easeValue(Ease kind, float t, float rate = 2.f);
IntervalPtr ease(IntervalPtr inner, Ease kind, float rate = 2.f);
inline IntervalPtr easeIn(IntervalPtr a, float rate) { return ease(std::move(a), Ease::In, rate); }
inline IntervalPtr easeOut(IntervalPtr a, float rate) { return ease(std::move(a), Ease::Out, rate); }
inline IntervalPtr easeInOut(IntervalPtr a, float rate) { return ease(std::move(a), Ease::InOut, rate); }
inline IntervalPtr easeBackOut(IntervalPtr a) { return ease(std::move(a), Ease::BackOut); }
inline IntervalPtr easeBounceIn(IntervalPtr a) { return ease(std::move(a), Ease::BounceIn); }
inline IntervalPtr easeBounceOut(IntervalPtr a) { return ease(std::move(a), Ease::BounceOut); }

// ---- composition
ActionPtr sequenceOf(std::vector<ActionPtr> steps);
ActionPtr spawnOf(std::vector<ActionPtr> parts);
/// Runs `inner` `times` times in a row.
ActionPtr repeat(ActionPtr inner, unsigned times);
/// Runs `inner` again and again until stopped.
ActionPtr repeatForever(ActionPtr inner);
/// Runs `inner` at `factor` times its speed.
ActionPtr speed(ActionPtr inner, double factor);

namespace detail {
inline void collect(std::vector<ActionPtr>&) {}
template <class A, class... Rest>
void collect(std::vector<ActionPtr>& out, std::unique_ptr<A> first, Rest&&... rest) {
    if (first) out.push_back(ActionPtr(std::move(first)));
    collect(out, std::forward<Rest>(rest)...);
}
}  // namespace detail

/// Steps one after the other; null steps are skipped.
template <class... A>
ActionPtr sequence(A&&... steps) {
    std::vector<ActionPtr> v;
    detail::collect(v, std::forward<A>(steps)...);
    return sequenceOf(std::move(v));
}
/// Parts at the same time; done when the longest is done.
template <class... A>
ActionPtr spawn(A&&... parts) {
    std::vector<ActionPtr> v;
    detail::collect(v, std::forward<A>(parts)...);
    return spawnOf(std::move(v));
}

}  // namespace engine
