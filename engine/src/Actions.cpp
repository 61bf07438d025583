/*
 * Changes nodes over time through trees of actions that the factory functions at the end build.
 * start() binds an action to a node and must come before step(), which advances it and returns the
 * seconds it did not use. Interval actions turn elapsed time into a progress for update(),
 * instants act once and hand the whole step back, and composites pass leftover time on, so a chain
 * keeps its timing over uneven ticks. A child's call-back may stop the running tree, so composites
 * ask stoppedDuringStep() after a child's step before going on.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "TimeUtil.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"

namespace engine {

using detail::kTimeEpsilon;

// Clearing done_ lets a finished action run again, which Repeat relies on when it restarts its
// inner action. The node is held by plain pointer, not retained.
void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

// The flag lives on the node, so a composite and its nested children all see the same answer.
// Without a target the answer is false.
bool Action::stoppedDuringStep() const { return target_ && target_->currentActionStopped_; }

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

double IntervalAction::step(double dt) {
    // A finished action uses no time, so the caller gets the whole step back.
    if (done_) return dt;
    elapsed_ += dt;
    // The epsilon ends an action whose summed steps fall just short of the duration through
    // rounding. A zero or negative duration ends on the first step.
    if (duration_ <= 0 || elapsed_ >= duration_ - kTimeEpsilon) {
        done_ = true;
        update(1.f);
        // The overshoot goes back to the caller: 0.4 s elapsed plus a step of 0.25 on a 0.5 s
        // action returns 0.15. The outer max covers an end reached inside the epsilon, where the
        // difference is slightly negative.
        return std::max(0.0, elapsed_ - std::max(duration_, 0.0));
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

std::unique_ptr<IntervalAction> IntervalAction::cloneInterval() const {
    // release() hands the copy's ownership to the new pointer. The unchecked cast holds because
    // clone() of the interval types here returns an interval action.
    return std::unique_ptr<IntervalAction>(static_cast<IntervalAction*>(clone().release()));
}

namespace {

// Copies are made from the factory arguments, never from a running state.
template <class T>
class Cloneable : public IntervalAction {
  public:
    using IntervalAction::IntervalAction;
    std::unique_ptr<Action> clone() const override {
        // The copy constructor also copies captured values such as from_, but start() captures
        // them again, so the copy needs just its base fields reset to be ready for another node.
        auto c = std::make_unique<T>(static_cast<const T&>(*this));
        c->target_ = nullptr;
        c->done_ = false;
        c->elapsed_ = 0;
        return c;
    }
};

// t is not clamped, because the back and elastic curves leave 0..1 on purpose: from 0 to 100 at t
// = 1.1 gives 110, which is the visible overshoot.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

uint8_t lerpByte(int a, int b, float t) {
    // Clamping before the cast keeps an overshooting curve from wrapping: 0 to 255 at t = 1.1
    // rounds to 281, which would become 25 as a byte but stays 255 here.
    return static_cast<uint8_t>(std::clamp<long>(std::lround(a + (b - a) * static_cast<double>(t)), 0, 255));
}

class MoveTo : public Cloneable<MoveTo> {
  public:
    MoveTo(double s, Vec2 to, bool relative) : Cloneable(s), to_(to), relative_(relative) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        // Read at start and not at construction, so a move late in a sequence begins where the
        // earlier steps left the node, and a repeated moveBy adds up: 0, 10, 20.
        from_ = t->getPosition();
        end_ = relative_ ? from_ + to_ : to_;
    }
    void update(float t) override {
        // Writes an absolute position from the captured ends, so a position set by other code
        // while the move runs is overwritten on the next step.
        target_->setPosition(lerp(from_.x, end_.x, t), lerp(from_.y, end_.y, t));
    }

  private:
    Vec2 to_, from_, end_;
    bool relative_;
};

class ScaleTo : public Cloneable<ScaleTo> {
  public:
    ScaleTo(double s, float sx, float sy, bool relative)
        : Cloneable(s), sx_(sx), sy_(sy), relative_(relative) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        fromX_ = t->getScaleX();
        fromY_ = t->getScaleY();
        // Relative scaling multiplies: scaleBy 2 on a node at 1.5 ends at 3.
        endX_ = relative_ ? fromX_ * sx_ : sx_;
        endY_ = relative_ ? fromY_ * sy_ : sy_;
    }
    void update(float t) override { target_->setScale(lerp(fromX_, endX_, t), lerp(fromY_, endY_, t)); }

  private:
    float sx_, sy_, fromX_ = 1, fromY_ = 1, endX_ = 1, endY_ = 1;
    bool relative_;
};

class RotateTo : public Cloneable<RotateTo> {
  public:
    RotateTo(double s, float deg, bool relative) : Cloneable(s), deg_(deg), relative_(relative) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        from_ = t->getRotation();
        if (relative_) {
            diff_ = deg_;
        } else {
            // The short way round, as a turn to an angle is expected to look.
            float d = std::fmod(deg_ - from_, 360.f);
            // fmod leaves d between -360 and 360, so a single correction is enough. From 10 to 350
            // degrees d is 340 and becomes -20; from 350 to 10 it is -340 and becomes 20.
            if (d > 180.f) d -= 360.f;
            if (d < -180.f) d += 360.f;
            diff_ = d;
        }
    }
    void update(float t) override {
        if (!relative_ && t == 1.f)
            target_->setRotation(deg_);  // end on the angle asked for, not an equivalent one
        else
            target_->setRotation(from_ + diff_ * t);
    }

  private:
    float deg_, from_ = 0, diff_ = 0;
    bool relative_;
};

class FadeTo : public Cloneable<FadeTo> {
  public:
    FadeTo(double s, uint8_t to) : Cloneable(s), to_(to) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        from_ = t->getOpacity();
    }
    void update(float t) override { target_->setOpacity(lerpByte(from_, to_, t)); }

  private:
    uint8_t to_, from_ = 255;
};

class TintTo : public Cloneable<TintTo> {
  public:
    TintTo(double s, int r, int g, int b, bool relative)
        : Cloneable(s), r_(r), g_(g), b_(b), relative_(relative) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        from_ = t->getColor();
        if (relative_) {
            // The goal is clamped once, before the tint runs, so red 200 with +100 heads for 255
            // over the full duration. A later -100 then gives 155, not 200.
            to_ = {static_cast<uint8_t>(std::clamp(from_.r + r_, 0, 255)),
                   static_cast<uint8_t>(std::clamp(from_.g + g_, 0, 255)),
                   static_cast<uint8_t>(std::clamp(from_.b + b_, 0, 255))};
        } else {
            to_ = {static_cast<uint8_t>(r_), static_cast<uint8_t>(g_), static_cast<uint8_t>(b_)};
        }
    }
    void update(float t) override {
        target_->setColor(
            {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
    }

  private:
    int r_, g_, b_;
    bool relative_;
    Color3B from_, to_;
};

class Delay : public Cloneable<Delay> {
  public:
    using Cloneable::Cloneable;
    // Nothing to change; the base class still counts the time, and that is the whole effect.
    void update(float) override {}
};

class Blink : public Cloneable<Blink> {
  public:
    // At least one blink, since update() divides by times_.
    Blink(double s, int times) : Cloneable(s), times_(std::max(times, 1)) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        original_ = t->isVisible();
    }
    void update(float t) override {
        if (t >= 1.f) {
            target_->setVisible(original_);
            return;
        }
        const float slice = 1.f / static_cast<float>(times_);
        // With two blinks a slice is 0.5: t = 0.1 shows the opposite look, t = 0.3 the starting
        // one, and t = 0.6 wraps to 0.1 and flips again.
        const float m = std::fmod(t, slice);
        // Each slice starts hidden-from-original and ends on the original look.
        target_->setVisible(m > slice / 2 ? original_ : !original_);
    }
    // A blink cut short may be in its flipped half, so the visibility found at start is put back.
    // target_ is null when it was not started.
    void stop() override {
        if (target_) target_->setVisible(original_);
    }

  private:
    int times_;
    bool original_ = true;
};

class AnimateFrames : public Cloneable<AnimateFrames> {
  public:
    // The base class is initialised first, so frames.size() is read before frames is moved into
    // its member. Three frames at 0.1 s last 0.3 s.
    AnimateFrames(std::vector<std::string> frames, double perFrame, bool restore)
        : Cloneable(perFrame * static_cast<double>(frames.size())),
          frames_(std::move(frames)),
          restore_(restore) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        // No index equals -1, so the first update sets a frame even when the animation is
        // repeated.
        shown_ = -1;
        // Null for a node that is not a Sprite; the action then runs out its time without showing
        // anything.
        sprite_ = dynamic_cast<Sprite*>(t);
        original_ = sprite_ ? sprite_->getFrameName() : std::string();
    }
    void update(float t) override {
        if (!sprite_ || frames_.empty()) return;
        if (t >= 1.f && restore_) {
            // A sprite not made from a frame has no name to go back to, so it keeps the last frame
            // shown.
            if (!original_.empty()) sprite_->setSpriteFrame(original_);
            return;
        }
        const auto n = static_cast<long>(frames_.size());
        // With four frames t = 0.5 gives index 2. The small addend keeps a product just under a
        // whole number from showing the previous frame, and the clamp turns index 4 at t = 1 into
        // 3 and takes care of eased values outside 0..1.
        const long idx =
            std::clamp<long>(static_cast<long>(std::floor(t * static_cast<double>(n) + 1e-6)), 0, n - 1);
        // Setting a frame looks it up by name, so it is done just when the index changes.
        if (idx != shown_) {
            shown_ = idx;
            sprite_->setSpriteFrame(frames_[static_cast<std::size_t>(idx)]);
        }
    }
    void stop() override {
        if (sprite_ && restore_ && !original_.empty()) sprite_->setSpriteFrame(original_);
    }

  private:
    std::vector<std::string> frames_;
    bool restore_;
    Sprite* sprite_ = nullptr;
    std::string original_;
    long shown_ = -1;
};

class EaseAction : public IntervalAction {
  public:
    // The base reads inner's duration before the member takes ownership of it, so inner must not
    // be null; ease() checks that.
    EaseAction(IntervalPtr inner, Ease kind, float rate)
        : IntervalAction(inner->duration()), inner_(std::move(inner)), kind_(kind), rate_(rate) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        inner_->start(t);
    }
    // The inner action's own clock is not used: its update() gets the bent progress directly and
    // its step() is not called here. In nested eases easeValue() clamps its input, so an outer
    // overshoot is cut before the inner curve.
    void update(float t) override { inner_->update(easeValue(kind_, t, rate_)); }
    void stop() override { inner_->stop(); }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<EaseAction>(inner_->cloneInterval(), kind_, rate_);
    }

  private:
    IntervalPtr inner_;
    Ease kind_;
    float rate_;
};

// ---- instant

class Instant : public Action {
  public:
    double duration() const override { return 0; }
    double step(double dt) override {
        if (!done_) {
            // Marked done before run(), so a call-back that leads back into step() cannot run it
            // twice. Returning all of dt lets a sequence go on within the same tick.
            done_ = true;
            run();
        }
        return dt;
    }
    virtual void run() = 0;
};

class FnInstant : public Instant {
  public:
    explicit FnInstant(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void run() override {
        // An empty function is allowed and makes an action that does nothing.
        if (fn_ && target_) {
            auto fn = fn_;  // the call-back may stop this very action
            fn(target_);
        }
    }
    std::unique_ptr<Action> clone() const override { return std::make_unique<FnInstant>(fn_); }

  private:
    std::function<void(Node*)> fn_;
};

// ---- composition

class Sequence : public Action {
  public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}
    void start(Node* t) override {
        Action::start(t);
        index_ = 0;
        // Later steps are started when their turn comes, so they capture the state their
        // predecessors left on the node.
        if (!steps_.empty()) steps_[0]->start(t);
    }
    double step(double dt) override {
        if (done_) return dt;
        double left = dt;
        while (index_ < steps_.size()) {
            Action& cur = *steps_[index_];
            // With steps of 0.3 s, a call-back and 0.5 s, a dt of 0.4 leaves 0.1 after the first;
            // the call-back hands that 0.1 on, and the last step begins with it.
            const double rest = cur.step(left);
            // The step may have run a call-back that stopped this action. Going on would start
            // further steps after the stop.
            if (stoppedDuringStep()) return 0;
            if (!cur.isDone()) return 0;
            left = rest;
            // The next step starts now, with the time the previous one left over.
            if (++index_ < steps_.size()) steps_[index_]->start(target_);
        }
        // Also reached at once by an empty sequence, which gives back all of dt.
        done_ = true;
        return left;
    }
    void stop() override {
        // Just the current step can be under way: those before it are done and those after it have
        // not started.
        if (index_ < steps_.size() && !steps_[index_]->isDone()) steps_[index_]->stop();
    }
    double duration() const override {
        double d = 0;
        for (const auto& s : steps_) d += s->duration();
        return d;
    }
    std::unique_ptr<Action> clone() const override {
        std::vector<ActionPtr> v;
        for (const auto& s : steps_) v.push_back(s->clone());
        return std::make_unique<Sequence>(std::move(v));
    }

  private:
    std::vector<ActionPtr> steps_;
    std::size_t index_ = 0;
};

class Spawn : public Action {
  public:
    explicit Spawn(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {}
    void start(Node* t) override {
        Action::start(t);
        for (auto& p : parts_) p->start(t);
    }
    double step(double dt) override {
        if (done_) return dt;
        bool all = true;
        double left = dt;  // a part that was already done left the whole step unused
        for (auto& p : parts_) {
            if (p->isDone()) continue;
            // Each running part gets the full dt, as they run side by side. If parts of 0.2 s and
            // 0.5 s both end in a step of 0.6, they leave 0.4 and 0.1, and the smaller one is the
            // time left after the whole group.
            const double rest = p->step(dt);
            // A stop from one part's call-back also keeps the parts after it from running in this
            // tick.
            if (stoppedDuringStep()) return 0;
            if (p->isDone())
                left = std::min(left, rest);
            else
                all = false;
        }
        if (!all) return 0;
        done_ = true;
        return left;
    }
    void stop() override {
        for (auto& p : parts_)
            if (!p->isDone()) p->stop();
    }
    double duration() const override {
        double d = 0;
        for (const auto& p : parts_) d = std::max(d, p->duration());
        return d;
    }
    std::unique_ptr<Action> clone() const override {
        std::vector<ActionPtr> v;
        for (const auto& p : parts_) v.push_back(p->clone());
        return std::make_unique<Spawn>(std::move(v));
    }

  private:
    std::vector<ActionPtr> parts_;
};

// Runs `inner` `times` times (forever when times is 0 and forever_ is set).
class Repeat : public Action {
  public:
    Repeat(ActionPtr inner, unsigned times, bool forever)
        : inner_(std::move(inner)), times_(times), forever_(forever) {}
    void start(Node* t) override {
        Action::start(t);
        count_ = 0;
        if (inner_) inner_->start(t);
        // Zero repeats are done before the first step, so inner is not stepped.
        if (!forever_ && times_ == 0) done_ = true;
    }
    double step(double dt) override {
        // Without an inner action even an endless repeat ends, so a sequence holding it can go on.
        if (done_ || !inner_) {
            done_ = true;
            return dt;
        }
        double left = dt;
        for (;;) {
            const double rest = inner_->step(left);
            if (stoppedDuringStep()) return 0;
            if (!inner_->isDone()) return 0;
            ++count_;
            // An endless repeat skips the count check, so count_ may wrap round without effect.
            if (!forever_ && count_ >= times_) {
                done_ = true;
                return rest;
            }
            // Restarting captures the node's values anew, so relative actions build on the last
            // round. With 0.3 s inside and dt 0.7, two rounds end and the third begins with 0.1.
            inner_->start(target_);
            // An inner that took no time runs once per tick, never in a loop within one.
            if (rest >= left || inner_->duration() <= kTimeEpsilon) return 0;
            left = rest;
        }
    }
    void stop() override {
        if (inner_ && !inner_->isDone()) inner_->stop();
    }
    double duration() const override {
        // Infinity carries through the sums of Sequence and the maximum of Spawn.
        if (forever_) return std::numeric_limits<double>::infinity();
        return inner_ ? inner_->duration() * times_ : 0;
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Repeat>(inner_ ? inner_->clone() : nullptr, times_, forever_);
    }

  private:
    ActionPtr inner_;
    unsigned times_;
    bool forever_;
    unsigned count_ = 0;
};

class Speed : public Action {
  public:
    Speed(ActionPtr inner, double factor) : inner_(std::move(inner)), factor_(factor > 0 ? factor : 0) {}
    void start(Node* t) override {
        Action::start(t);
        if (inner_) inner_->start(t);
    }
    double step(double dt) override {
        if (done_ || !inner_) {
            done_ = true;
            return dt;
        }
        // A zero factor, which negative ones become too, freezes the action: it uses up its time
        // and does not finish.
        if (factor_ <= 0) return 0;
        const double rest = inner_->step(dt * factor_);
        if (stoppedDuringStep()) return 0;
        if (!inner_->isDone()) return 0;
        done_ = true;
        // The rest is in inner time and is turned back into the caller's: at factor 2 a dt of 0.2
        // gives inner 0.4, a 0.3 s action leaves 0.1, and 0.05 is returned.
        return rest / factor_;
    }
    void stop() override {
        if (inner_ && !inner_->isDone()) inner_->stop();
    }
    double duration() const override {
        if (!inner_) return 0;
        return factor_ > 0 ? inner_->duration() / factor_ : std::numeric_limits<double>::infinity();
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Speed>(inner_ ? inner_->clone() : nullptr, factor_);
    }

  private:
    ActionPtr inner_;
    double factor_;
};

// Four parabolas that meet at 1, with low points at 0, 0.75, 0.9375 and 0.984375, so the bounces
// get smaller. As 7.5625 is 2.75 squared, the first reaches 1 exactly at t = 1 / 2.75.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

// ---------------------------------------------------------------- factories

IntervalPtr moveTo(double s, Vec2 to) { return std::make_unique<MoveTo>(s, to, false); }
IntervalPtr moveBy(double s, Vec2 d) { return std::make_unique<MoveTo>(s, d, true); }
IntervalPtr scaleTo(double s, float k) { return std::make_unique<ScaleTo>(s, k, k, false); }
IntervalPtr scaleTo(double s, float sx, float sy) { return std::make_unique<ScaleTo>(s, sx, sy, false); }
IntervalPtr scaleBy(double s, float k) { return std::make_unique<ScaleTo>(s, k, k, true); }
IntervalPtr scaleBy(double s, float sx, float sy) { return std::make_unique<ScaleTo>(s, sx, sy, true); }
IntervalPtr rotateTo(double s, float deg) { return std::make_unique<RotateTo>(s, deg, false); }
IntervalPtr rotateBy(double s, float deg) { return std::make_unique<RotateTo>(s, deg, true); }
// Fades from the current opacity, not from 0, so a node already at 255 shows no change unless its
// opacity is lowered first.
IntervalPtr fadeIn(double s) { return std::make_unique<FadeTo>(s, 255); }
IntervalPtr fadeOut(double s) { return std::make_unique<FadeTo>(s, 0); }
IntervalPtr fadeTo(double s, uint8_t o) { return std::make_unique<FadeTo>(s, o); }
IntervalPtr tintTo(double s, Color3B c) { return std::make_unique<TintTo>(s, c.r, c.g, c.b, false); }
IntervalPtr tintBy(double s, int dr, int dg, int db) { return std::make_unique<TintTo>(s, dr, dg, db, true); }
IntervalPtr delayTime(double s) { return std::make_unique<Delay>(s); }
IntervalPtr blink(double s, int times) { return std::make_unique<Blink>(s, times); }
IntervalPtr animateFrames(const std::vector<std::string>& names, double perFrame, bool restore) {
    return std::make_unique<AnimateFrames>(names, perFrame, restore);
}

ActionPtr show() {
    return std::make_unique<FnInstant>([](Node* n) { n->setVisible(true); });
}
ActionPtr hide() {
    return std::make_unique<FnInstant>([](Node* n) { n->setVisible(false); });
}
ActionPtr toggleVisibility() {
    return std::make_unique<FnInstant>([](Node* n) { n->setVisible(!n->isVisible()); });
}
ActionPtr place(Vec2 p) {
    return std::make_unique<FnInstant>([p](Node* n) { n->setPosition(p); });
}
ActionPtr removeSelf() {
    return std::make_unique<FnInstant>([](Node* n) { n->removeFromParentAndCleanup(true); });
}
ActionPtr callFunc(std::function<void()> fn) {
    // Wrapping an empty function in the lambda would hide it from the check in FnInstant::run(),
    // and calling it would throw.
    if (!fn) return std::make_unique<FnInstant>(nullptr);
    return std::make_unique<FnInstant>([fn = std::move(fn)](Node*) { fn(); });
}
ActionPtr callFuncN(std::function<void(Node*)> fn) { return std::make_unique<FnInstant>(std::move(fn)); }

float easeValue(Ease kind, float t, float rate) {
    constexpr float kPi = 3.14159265358979f;
    constexpr float kBack = 1.70158f;
    // The input is clamped but the result is not: back and elastic curves go outside 0..1.
    t = std::clamp(t, 0.f, 1.f);
    switch (kind) {
        case Ease::Linear:
            return t;
        case Ease::In:
            return std::pow(t, rate);
        case Ease::Out:
            return std::pow(t, 1.f / rate);
        case Ease::InOut: {
            const float u = t * 2;
            // Two mirrored halves that meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75
            // gives 0.875.
            return u < 1 ? 0.5f * std::pow(u, rate) : 1.f - 0.5f * std::pow(2.f - u, rate);
        }
        case Ease::SineIn:
            return 1.f - std::cos(t * kPi / 2);
        case Ease::SineOut:
            return std::sin(t * kPi / 2);
        case Ease::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::ExponentialIn:
            return t == 0 ? 0.f : std::pow(2.f, 10 * (t - 1)) - 0.001f;
        case Ease::ExponentialOut:
            // The formula alone would end at 1 - 1/1024, short of the goal, so t = 1 is answered
            // directly.
            return t == 1 ? 1.f : 1.f - std::pow(2.f, -10 * t);
        case Ease::ExponentialInOut: {
            if (t == 0 || t == 1) return t;
            const float u = t * 2;
            return u < 1 ? 0.5f * std::pow(2.f, 10 * (u - 1)) : 0.5f * (2 - std::pow(2.f, -10 * (u - 1)));
        }
        case Ease::BackIn:
            // Pulls back before going forward: t = 0.5 gives about -0.088, and BackOut mirrors it
            // with about 1.088.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::BackOut: {
            const float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::BackInOut: {
            const float k = kBack * 1.525f;
            float u = t * 2;
            if (u < 1) return (u * u * ((k + 1) * u - k)) / 2;
            u -= 2;
            return (u * u * ((k + 1) * u + k)) / 2 + 1;
        }
        case Ease::BounceIn:
            return 1.f - bounceOut(1.f - t);
        case Ease::BounceOut:
            return bounceOut(t);
        case Ease::BounceInOut:
            // The first half is BounceIn and the second BounceOut, each squeezed into half the
            // time and half the height.
            return t < 0.5f ? (1.f - bounceOut(1.f - t * 2)) * 0.5f : bounceOut(t * 2 - 1) * 0.5f + 0.5f;
        case Ease::ElasticIn:
        case Ease::ElasticOut:
        case Ease::ElasticInOut: {
            if (t == 0 || t == 1) return t;
            // For the elastic curves the rate is the period; the default 2 of the others means 0.3.
            const float period = (rate > 0 && rate < 1.5f) ? rate : 0.3f;
            // A quarter-period shift puts the sine at -1 where its factor is 1, so ElasticOut
            // begins at 0 and ElasticIn ends at 1.
            const float s = period / 4;
            if (kind == Ease::ElasticIn) {
                const float u = t - 1;
                return -std::pow(2.f, 10 * u) * std::sin((u - s) * 2 * kPi / period);
            }
            if (kind == Ease::ElasticOut)
                return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
            const float p = period * 1.5f;
            const float s2 = p / 4;
            const float u = t * 2 - 1;
            // Both halves give 0.5 at u = 0, so the curve has no jump in the middle.
            if (u < 0) return -0.5f * std::pow(2.f, 10 * u) * std::sin((u - s2) * 2 * kPi / p);
            return std::pow(2.f, -10 * u) * std::sin((u - s2) * 2 * kPi / p) * 0.5f + 1;
        }
    }
    return t;
}

IntervalPtr ease(IntervalPtr inner, Ease kind, float rate) {
    // A null result is fine as a child: sequenceOf() and spawnOf() drop it.
    if (!inner) return nullptr;
    return std::make_unique<EaseAction>(std::move(inner), kind, rate);
}

ActionPtr sequenceOf(std::vector<ActionPtr> steps) {
    // Null entries are removed here because Sequence and Spawn dereference their children
    // unchecked; callers can pass an optional step as null.
    std::erase_if(steps, [](const ActionPtr& a) { return a == nullptr; });
    return std::make_unique<Sequence>(std::move(steps));
}

ActionPtr spawnOf(std::vector<ActionPtr> parts) {
    std::erase_if(parts, [](const ActionPtr& a) { return a == nullptr; });
    return std::make_unique<Spawn>(std::move(parts));
}

ActionPtr repeat(ActionPtr inner, unsigned times) {
    return std::make_unique<Repeat>(std::move(inner), times, false);
}

ActionPtr repeatForever(ActionPtr inner) { return std::make_unique<Repeat>(std::move(inner), 0, true); }

ActionPtr speed(ActionPtr inner, double factor) { return std::make_unique<Speed>(std::move(inner), factor); }

}  // namespace engine
