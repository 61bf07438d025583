#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class Renderer;

/// The window or device surface: frame size in pixels and the design resolution.
class View {
  public:
    explicit View(std::string title, Size frame) : title_(std::move(title)), frame_(frame) {}
    const std::string& getTitle() const { return title_; }
    Size getFrameSize() const { return frame_; }
    void setFrameSize(Size s) { frame_ = s; }
    /// Design resolution with the no-border policy (the only one the program uses).
    void setDesignResolutionSize(float w, float h) { design_ = {w, h}; }
    Size getDesignResolutionSize() const { return design_.width > 0 ? design_ : frame_; }
    /// Device pixels per design point along each axis.
    float getScaleX() const;
    float getScaleY() const;
    int getRetinaFactor() const { return 1; }

  private:
    std::string title_;
    Size frame_;
    Size design_;
};

struct GLContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

/// Runs the scene, its transitions and the frame loop. Fixed step: real time goes into a capped
/// accumulator that runs whole ticks of the frame interval; tests call tick() with any step directly.
class Director {
  public:
    static Director& instance();

    // --- view and layout
    void setView(std::unique_ptr<View> view);
    View* getView() const { return view_.get(); }
    /// Visible size in design points (the design resolution; no-border policy with equal aspect).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return getVisibleSize(); }
    /// Content scale factor: image pixels per point are divided by it (see Sprite).
    void setContentScaleFactor(float f) { contentScaleFactor_ = f > 0 ? f : 1.f; }
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // --- scenes
    /// Runs the first scene at once.
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the end of the current tick (immediately outside a tick).
    void replaceScene(Scene* scene);
    /// Replaces with a fade through black: the old scene fades out over the first half, the new one
    /// fades in over the second; the old scene lives (and ticks) until the fade ends, then gets onExit and is
    /// released. The new scene gets onEnter when the fade starts. No touches during the fade: touches held
    /// when it starts are cancelled. A second fade asked during a fade replaces the incoming scene and the
    /// fade goes on with its remaining time; a plain replace during a fade ends it at once.
    void replaceSceneWithFade(Scene* scene, float seconds);
    Scene* getRunningScene() const { return running_.get(); }
    /// The incoming scene of a fade in progress, else nullptr.
    Scene* getIncomingScene() const { return incoming_.get(); }
    bool isInTransition() const { return incoming_ != nullptr; }
    /// Fade progress 0..1 while in a transition (the renderer draws black over with this).
    float getTransitionProgress() const;
    /// Drops the scenes and stops the loop (at the end of the current tick when called inside one).
    void end();
    bool hasEnded() const { return ended_; }
    /// Clears scenes, caches and clocks: the state of a process that just started (tests).
    void reset();

    // --- frame loop
    /// Seconds per tick (a non-positive value keeps 1/60).
    void setAnimationInterval(double seconds) { interval_ = seconds > 0 ? seconds : 1.0 / 60.0; }
    double getAnimationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Adds real elapsed time (capped at 0.25 s) and runs the whole ticks it buys; returns ticks run.
    int advance(double realSeconds);
    /// One tick of dt seconds: actions, schedules, pending scene changes, autorelease drain.
    void tick(double dt);
    /// Ticks of the frame interval until `seconds` have passed (a headless run).
    void runFor(double seconds);
    /// Seconds of game time since reset.
    double getTotalTime() const { return totalTime_; }
    /// Ticks run since reset; inside a tick, the number of the current one.
    uint64_t getTickCount() const { return ticks_; }
    /// True while tick() runs (scene changes asked now wait for its end).
    bool isInTick() const { return inTick_; }

    // --- touches (world coordinates, y up)
    void touchBegan(int id, Vec2 p);
    void touchMoved(int id, Vec2 p);
    void touchEnded(int id, Vec2 p);
    void touchCancelled(int id, Vec2 p);
    /// Began + ended at one point.
    void tap(Vec2 p);
    /// Hands a claimed touch to another listener (a menu giving a drag to its scroll view).
    void transferTouch(Touch* t, TouchListener* to);

    // --- drawing
    /// The renderer that draws the tree each frame; the default draws nothing.
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* getRenderer() const { return renderer_; }
    /// Draws the current frame through the renderer.
    void draw();

    /// A hook run at the end of every tick (plug-in stand-ins deliver their call-backs there).
    /// An empty function removes the hook.
    void setTickHook(const std::string& key, std::function<void(double)> hook);

    /// The scene-graph nodes of `root` in draw order (children below z 0, the node, the rest).
    static void collectInDrawOrder(Node* root, std::vector<RefPtr<Node>>& out);

  private:
    friend class Node;
    Director() = default;
    void applyPendingScene();
    void finishTransition();
    void startScene(Scene* scene, float fadeSeconds);
    void dropScenes();
    void doEnd();
    void cancelAllTouches();
    void forgetListener(TouchListener* l);

    std::unique_ptr<View> view_;
    float contentScaleFactor_ = 1.f;
    RefPtr<Scene> running_, incoming_, pending_;
    float pendingFade_ = -1.f;
    double fadeDuration_ = 0, fadeElapsed_ = 0;
    bool inTick_ = false, ended_ = false, endRequested_ = false;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    double accumulator_ = 0, totalTime_ = 0;
    uint64_t ticks_ = 0;
    struct Claim {
        TouchListener* listener = nullptr;
        RefPtr<Node> node;  ///< kept alive while the touch lasts
    };
    struct ActiveTouch {
        std::shared_ptr<Touch> touch;  ///< shared so a dispatch in progress survives a cancel
        std::vector<Claim> claims;     ///< every listener that claimed it (one when it swallows)
    };
    bool pendingSet_ = false;
    int tapId_ = -1000;
    std::map<int, ActiveTouch> touches_;
    Renderer* renderer_ = nullptr;
    std::map<std::string, std::function<void(double)>> tickHooks_;
};

/// The program's application object: the host calls these around the frame loop.
class Application {
  public:
    Application();
    virtual ~Application();
    static Application* instance();
    virtual GLContextAttributes glContextAttributes() { return {}; }
    /// Launch: builds the first scene; returns false to quit.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    /// Opens a URL outside the app (the stand-in records it and logs it).
    void openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    /// The host hands a URL opener to the stand-in (the desktop opens a browser; default: record only).
    void setURLOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

  private:
    std::vector<std::string> openedURLs_;
    std::function<void(const std::string&)> opener_;
};

/// Drawing backend; the default draws nothing.
class Renderer {
  public:
    virtual ~Renderer() = default;
    /// Draws `scene` (and, during a fade, the transition) for the current frame.
    virtual void drawFrame(const Director& director) = 0;
};

}  // namespace engine
