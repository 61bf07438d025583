/*
 * Runs the scenes in fixed time steps and routes touches to their nodes. A tick updates the
 * running and incoming scenes, moves the fade on and calls the hooks; scene changes and an end
 * asked for meanwhile wait until that is done. A touch is offered from the topmost node down, and
 * the listeners that claim it get its later events. Call-backs may change the tree, the touches or
 * the scenes at nearly every step, so the code works on lists that hold references and looks its
 * state up again after calling out.
 */
#include "engine/Director.h"

#include <algorithm>

#include "TimeUtil.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"

namespace engine {

// ---------------------------------------------------------------- View

float View::getScaleX() const {
    const Size d = getDesignResolutionSize();
    // A 1920-wide frame over a 960-wide design gives 2; a design width of 0 gives 1 instead of a
    // division by zero.
    return d.width > 0 ? frame_.width / d.width : 1.f;
}

float View::getScaleY() const {
    const Size d = getDesignResolutionSize();
    return d.height > 0 ? frame_.height / d.height : 1.f;
}

// ---------------------------------------------------------------- Director

Director& Director::instance() {
    // Never destroyed: scene destructors at exit could otherwise reach singletons already gone.
    static Director* d = new Director();
    return *d;
}

void Director::setView(std::unique_ptr<View> view) { view_ = std::move(view); }

Size Director::getVisibleSize() const {
    if (view_) return view_->getDesignResolutionSize();
    return {960.f, 640.f};
}

void Director::runWithScene(Scene* scene) { replaceSceneWithFade(scene, 0.f); }

void Director::replaceScene(Scene* scene) { replaceSceneWithFade(scene, 0.f); }

void Director::replaceSceneWithFade(Scene* scene, float seconds) {
    if (!scene) {
        log("Director: null scene ignored");
        return;
    }
    if (scene->getParent()) {
        log("Director: a scene that is a child of another node cannot run; ignored");
        return;
    }
    if (inTick_) {
        // Takes effect after the tick; a later request in the same tick wins.
        pending_ = scene;
        pendingFade_ = seconds;
        pendingSet_ = true;
        return;
    }
    startScene(scene, seconds);
}

// With nothing running, the scene enters at once and the fade time is ignored. With a positive
// fade it becomes incoming_ while running_ stays until finishTransition(). Otherwise the current
// scenes leave before it enters.
void Director::startScene(Scene* scene, float fadeSeconds) {
    RefPtr<Scene> next(scene);
    if (!running_) {
        running_ = next;
        next->onEnter();
        return;
    }
    // Asking again for the scene that is already fading in leaves its fade untouched.
    if (next == nullptr || next.get() == incoming_.get()) return;
    if (next.get() == running_.get()) {
        if (!incoming_) {
            log("Director: the scene is already running; ignored");
            return;
        }
        // Asked to go back to the outgoing scene: the fade is abandoned.
        RefPtr<Scene> in = std::move(incoming_);
        // The fade times keep their old values here; they no longer count, because
        // getTransitionProgress() checks incoming_ first and the next fade sets both.
        in->onExit();
        in->cleanup();
        return;
    }
    // Done while the old scene is still entered, because cancelAllTouches() calls only listeners
    // whose node is running.
    cancelAllTouches();
    if (fadeSeconds > 0) {
        if (incoming_) {
            // A second fade during a fade: the new scene takes the incoming one's place and the fade
            // goes on with its remaining time; the outgoing scene is unchanged.
            RefPtr<Scene> in = std::move(incoming_);
            in->onExit();
            in->cleanup();
            incoming_ = next;
            next->onEnter();
            return;
        }
        incoming_ = next;
        fadeDuration_ = detail::exactSeconds(fadeSeconds);
        fadeElapsed_ = 0;
        next->onEnter();
        return;
    }
    // The locals keep both old scenes alive until the new one has entered.
    RefPtr<Scene> oldRunning = std::move(running_);
    RefPtr<Scene> oldIncoming = std::move(incoming_);
    fadeDuration_ = fadeElapsed_ = 0;
    if (oldIncoming) {
        oldIncoming->onExit();
        oldIncoming->cleanup();
    }
    oldRunning->onExit();
    oldRunning->cleanup();
    running_ = next;
    next->onEnter();
}

// The incoming scene takes over before the old one leaves, so the old scene's onExit() already
// finds its successor in place. There is no onEnter() here because startScene() called it when the
// fade began.
void Director::finishTransition() {
    RefPtr<Scene> old = std::move(running_);
    running_ = std::move(incoming_);
    fadeDuration_ = fadeElapsed_ = 0;
    if (old) {
        old->onExit();
        old->cleanup();
    }
}

float Director::getTransitionProgress() const {
    if (!incoming_ || fadeDuration_ <= 0) return 0.f;
    // For example, 0.5 s into a 2 s fade gives 0.25.
    return static_cast<float>(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
}

void Director::dropScenes() {
    // A pending request is dropped without exit calls, since startScene() has not yet acted on it.
    pending_.reset();
    pendingSet_ = false;
    RefPtr<Scene> in = std::move(incoming_);
    RefPtr<Scene> run = std::move(running_);
    fadeDuration_ = fadeElapsed_ = 0;
    if (in) {
        in->onExit();
        in->cleanup();
    }
    if (run) {
        run->onExit();
        run->cleanup();
    }
}

void Director::end() {
    // Inside a tick the teardown waits, so scenes are not dropped while their nodes are being
    // updated. A scene change pending in the same tick is applied first, then ended along with the
    // rest.
    if (inTick_) {
        endRequested_ = true;
        return;
    }
    doEnd();
}

void Director::doEnd() {
    endRequested_ = false;
    cancelAllTouches();
    dropScenes();
    ended_ = true;
    animating_ = false;
    Settings::instance().shutdown();  // the app quits
}

void Director::reset() {
    // Touches are simply forgotten: unlike doEnd(), this sends no onTouchCancelled.
    touches_.clear();
    dropScenes();
    tickHooks_.clear();
    SpriteFrameCache::instance().removeAll();
    forgetImagePixelSizes();
    AutoreleasePool::instance().drain();
    view_.reset();
    contentScaleFactor_ = 1.f;
    interval_ = 1.0 / 60.0;
    animating_ = true;
    ended_ = endRequested_ = false;
    accumulator_ = totalTime_ = 0;
    ticks_ = 0;
    renderer_ = nullptr;
}

// Children with negative z go before their parent and the others after it: z values -1, 0, 2 give
// -1, parent, 0, 2. The scan stops at the first non-negative child, so it relies on getChildren()
// being sorted by z.
void Director::collectInDrawOrder(Node* root, std::vector<RefPtr<Node>>& out) {
    if (!root) return;
    const auto& kids = root->getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectInDrawOrder(kids[i], out);
    out.emplace_back(root);
    for (; i < kids.size(); ++i) collectInDrawOrder(kids[i], out);
}

void Director::tick(double dt) {
    // What the tick changes is written once, when it ends (after the hooks and the scene change).
    Settings::Frame frame;
    // Written as a negated test so that NaN is caught along with negative steps; one NaN would
    // spoil totalTime_ for good.
    if (!(dt >= 0)) dt = 0;
    inTick_ = true;
    ++ticks_;
    totalTime_ += dt;
    // Collected up front and kept alive, so call-backs may remove any node; a node no longer in
    // the tree when its turn comes is skipped.
    std::vector<RefPtr<Node>> nodes;
    collectInDrawOrder(running_.get(), nodes);
    collectInDrawOrder(incoming_.get(), nodes);
    // Nodes added during these updates are not in the list and wait for the next tick.
    for (auto& n : nodes)
        if (n->isRunning()) n->update(dt);
    if (incoming_) {
        fadeElapsed_ += dt;
        // At 60 ticks a second a 0.5 s fade ends on its 30th tick; the tolerance keeps rounding in
        // the sum from costing one more.
        if (fadeElapsed_ >= fadeDuration_ - detail::kTimeEpsilon) finishTransition();
    }
    if (!tickHooks_.empty()) {
        auto hooks = tickHooks_;  // a hook may add or remove hooks
        // A hook removed by an earlier one is skipped, one added now waits for the next tick, and
        // one replaced under its key still runs in its old form this time.
        for (auto& [key, hook] : hooks)
            if (tickHooks_.count(key)) hook(dt);
    }
    // Cleared before the waiting requests are handled, so a scene change or end() asked for in the
    // new scene's onEnter() acts at once instead of being queued.
    inTick_ = false;
    if (pendingSet_) {
        pendingSet_ = false;
        RefPtr<Scene> next = std::move(pending_);
        startScene(next.get(), pendingFade_);
    }
    if (endRequested_) doEnd();
    // Nodes kept alive only by this list are released before the pool is drained.
    nodes.clear();
    AutoreleasePool::instance().drain();
}

int Director::advance(double realSeconds) {
    if (!animating_ || ended_) return 0;
    // The backlog is capped: after a 2 s stall at 1/60 s per tick, 15 ticks run and the remaining
    // time is lost, which avoids a long burst of catching up.
    if (realSeconds > 0) accumulator_ = std::min(accumulator_ + realSeconds, 0.25);
    int n = 0;
    // Both flags are checked again before each tick, since a tick may itself end the director.
    while (animating_ && !ended_ && accumulator_ >= interval_ - detail::kTimeEpsilon) {
        accumulator_ -= interval_;
        tick(interval_);
        ++n;
    }
    return n;
}

// Goes round the accumulator and does not look at animating_ or ended_. A partial step counts as a
// whole one: at 1/60 s, 0.1 s gives 6 ticks and 0.11 s gives 7.
void Director::runFor(double seconds) {
    for (double t = 0; t < seconds - detail::kTimeEpsilon; t += interval_) tick(interval_);
}

void Director::draw() {
    if (renderer_) renderer_->drawFrame(*this);
}

void Director::setTickHook(const std::string& key, std::function<void(double)> hook) {
    if (hook)
        tickHooks_[key] = std::move(hook);
    else
        tickHooks_.erase(key);
}

// ---------------------------------------------------------------- touches

void Director::touchBegan(int id, Vec2 p) {
    Settings::Frame frame;  // a touch is part of the frame it lands in: one write for what it changes
    if (touches_.count(id)) touchCancelled(id, p);  // a finger we never saw lift
    if (isInTransition() || !running_) return;
    std::vector<RefPtr<Node>> nodes;
    collectInDrawOrder(running_.get(), nodes);
    auto touch = std::make_shared<Touch>(id, p);
    // Registered before any listener is asked, so that onTouchBegan can already transfer or cancel
    // this touch.
    touches_[id] = ActiveTouch{touch, {}};
    // Topmost first: the reverse of the draw order puts children above parents and higher z above lower.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Node* n = it->get();
        TouchListener* l = n->getTouchListener();
        if (!l || !l->enabled || !l->onTouchBegan || !n->isRunning() || !n->isVisibleInTree()) continue;
        const bool claimed = l->onTouchBegan(touch.get());
        auto cur = touches_.find(id);
        if (cur == touches_.end() || cur->second.touch != touch) return;  // cancelled by the call-back
        // The call-back may have removed or replaced the node's listener. The claim is not stored
        // yet, so forgetListener() could not have dropped it.
        if (claimed && n->getTouchListener() == l) {
            cur->second.claims.push_back({l, *it});
            // A claim without swallowing lets the nodes beneath be asked too, so one touch can
            // have several claims.
            if (l->swallowTouches) break;
        }
    }
    auto cur = touches_.find(id);
    // With no claims the touch is forgotten, and its later events find no entry and return.
    if (cur != touches_.end() && cur->second.touch == touch && cur->second.claims.empty())
        touches_.erase(cur);
}

void Director::touchMoved(int id, Vec2 p) {
    Settings::Frame frame;
    auto it = touches_.find(id);
    if (it == touches_.end() || isInTransition()) return;
    std::shared_ptr<Touch> touch = it->second.touch;
    touch->moveTo(p);
    const std::vector<Claim> claims = it->second.claims;
    for (const Claim& c : claims) {
        // An earlier call-back may have ended the touch or changed its claims. The listener is
        // matched by address among the current claims before it is used, so one dropped by
        // forgetListener() is not called.
        auto cur = touches_.find(id);
        if (cur == touches_.end() || cur->second.touch != touch) return;
        const auto& now = cur->second.claims;
        const bool still =
            std::any_of(now.begin(), now.end(), [&](const Claim& k) { return k.listener == c.listener; });
        if (still && c.node->isRunning() && c.listener->onTouchMoved) c.listener->onTouchMoved(touch.get());
    }
}

void Director::touchEnded(int id, Vec2 p) {
    Settings::Frame frame;
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    if (isInTransition()) return;
    ActiveTouch active = std::move(it->second);
    // Removed before the listeners run, so a call-back may begin a new touch with the same id.
    touches_.erase(it);
    active.touch->moveTo(p);
    for (const Claim& c : active.claims)
        if (c.node->isRunning() && c.listener->onTouchEnded) c.listener->onTouchEnded(active.touch.get());
}

void Director::touchCancelled(int id, Vec2 p) {
    Settings::Frame frame;
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    ActiveTouch active = std::move(it->second);
    touches_.erase(it);
    active.touch->moveTo(p);
    for (const Claim& c : active.claims)
        if (c.node->isRunning() && c.listener->onTouchCancelled)
            c.listener->onTouchCancelled(active.touch.get());
}

void Director::cancelAllTouches() {
    auto all = std::move(touches_);
    // A moved-from map has no guaranteed contents, hence the explicit clear. Call-backs then start
    // from an empty map, and a nested cancel does not repeat these calls.
    touches_.clear();
    for (auto& [id, active] : all)
        for (const Claim& c : active.claims)
            if (c.node->isRunning() && c.listener->onTouchCancelled)
                c.listener->onTouchCancelled(active.touch.get());
}

void Director::tap(Vec2 p) {
    Settings::Frame frame;
    touchBegan(tapId_, p);
    touchEnded(tapId_, p);
}

// The new listener becomes the sole claimant and gets the later moves and the end; the previous
// claimants are not told. It needs an owner because a claim holds the node as well as the
// listener.
void Director::transferTouch(Touch* t, TouchListener* to) {
    if (!t || !to || !to->owner) {
        log("Director::transferTouch: no listener to take the touch");
        return;
    }
    for (auto& [id, active] : touches_) {
        if (active.touch.get() == t) {
            active.claims.clear();
            active.claims.push_back({to, RefPtr<Node>(to->owner)});
            return;
        }
    }
}

void Director::forgetListener(TouchListener* l) {
    // A touch that loses its last claim stays active, but its later events call nobody.
    for (auto& [id, active] : touches_)
        std::erase_if(active.claims, [l](const Claim& c) { return c.listener == l; });
}

// ---------------------------------------------------------------- Application

namespace {
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application() {
    // If a second application has been created since, destroying the first must leave the second
    // registered.
    if (g_application == this) g_application = nullptr;
}

Application* Application::instance() { return g_application; }

void Application::openURL(const std::string& url) {
    openedURLs_.push_back(url);
    log("openURL: %s", url.c_str());
    if (opener_) opener_(url);
}

}  // namespace engine
