/*
 * Runs the desktop main loop: it opens a window or an offscreen canvas, passes mouse and window
 * events to the director, and draws and presents frames until the app ends, the window closes or a
 * time limit passes. Session owns the drawing and audio objects and must be opened before the view
 * is set and the app launched. The loop handles waiting events first, then advances time, draws,
 * and presents only when something changed. Argument parsing fills the options that choose between
 * these modes.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <utility>

#include "SdlSystem.h"
#include "desktop/Offscreen.h"
#include "desktop/SdlAudio.h"
#include "desktop/SdlRenderer.h"
#include "desktop/WindowBackend.h"
#include "desktop/WindowFrame.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/Ref.h"

namespace desktop {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMouseTouchId = 0;

// The whole string must be a number that fits: "12a", an empty string and an overflowing value all
// fail. With "12a" the 12 is still written to `out`, so callers should not use it after false.
bool parseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

bool parseDouble(const std::string& s, double& out) {
    // For an empty string strtod stops where it began, which is also the end, so the last test
    // would accept it.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

/// SDL video for the loop's events: a real display, or one of the drivers that need none.
bool startVideo(bool offscreen) {
    if (!offscreen) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        engine::log("desktop: no display (%s)", SDL_GetError());
        return false;
    }
    for (const char* driver : {"offscreen", "dummy"}) {
        // SDL reads this hint while it starts video, so it has to be set before each attempt.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    // With neither driver available, the event subsystem alone still lets the loop poll and wait.
    return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

/// The window (or the offscreen canvas) and what draws into it, torn down in the right order.
class Session {
  public:
    // The singletons let go of the renderer and the audio backend before those objects are
    // destroyed. What draws into the window goes before the window, and the window before the
    // video subsystem. system_ is a member, so its reference is dropped only after this body has
    // run.
    ~Session() {
        engine::Director& d = engine::Director::instance();
        if (d.getRenderer() == renderer_) d.setRenderer(nullptr);
        engine::Audio::instance().setBackend(nullptr);
        audio_.reset();
        windowFrame_.reset();
        canvas_.reset();
        if (window_) SDL_DestroyWindow(window_);
        // startVideo() may have started video or only events, so both are named.
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // A false return can leave some parts made; the destructor tests or resets each one, so a
    // half-opened session is torn down the same way.
    bool open(const WindowOptions& o) {
        offscreen_ = o.offscreen;
        videoStarted_ = startVideo(o.offscreen);
        if (!videoStarted_) return false;
        system_ = SdlSystem::acquire();
        if (o.offscreen) {
            canvas_ = OffscreenCanvas::create(o.width, o.height);
            if (!canvas_) return false;
            renderer_ = &canvas_->renderer();
        } else {
            window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       o.width, o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) {
                engine::log("desktop: cannot open a window: %s", SDL_GetError());
                return false;
            }
            windowFrame_ = WindowFrame::open(window_, o.width, o.height);
            if (!windowFrame_) return false;
            vsync_ = windowFrame_->vsync();
            windowFrame_->renderer().setPluginOverlaysEnabled(true);
            renderer_ = &windowFrame_->renderer();
        }
        if (!o.mute && !o.offscreen) {
            audio_ = SdlAudio::open();
            // Audio that cannot be opened is not an error: the session goes on with no backend
            // set.
            if (audio_) engine::Audio::instance().setBackend(audio_.get());
        }
        engine::Director::instance().setRenderer(renderer_);
        return true;
    }

    // Valid only after open() has returned true.
    SdlRenderer& renderer() { return *renderer_; }
    bool offscreen() const { return offscreen_; }
    bool vsync() const { return vsync_; }
    SDL_Window* window() const { return window_; }

    /// Shows the frame drawn last: what changed, or all of it when `whole`.
    void present(bool whole) {
        // Offscreen there is no window frame, and presenting does nothing.
        if (windowFrame_) windowFrame_->present(whole);
    }

    bool screenshot(const std::string& path) {
        if (canvas_) return canvas_->savePng(path);
        return windowFrame_->screenshot(path);
    }

  private:
    std::shared_ptr<SdlSystem> system_;
    bool videoStarted_ = false, offscreen_ = false, vsync_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<WindowFrame> windowFrame_;
    std::unique_ptr<OffscreenCanvas> canvas_;
    // Borrowed from canvas_ or windowFrame_, whichever open() made; it must not outlive them.
    SdlRenderer* renderer_ = nullptr;
    std::unique_ptr<SdlAudio> audio_;
};

/// Mouse in target pixels (y down) to engine points (y up).
engine::Vec2 toEngine(SdlRenderer& r, int x, int y) {
    return r.targetToWorld(static_cast<float>(x), static_cast<float>(y), engine::Director::instance());
}

}  // namespace

const char* builtResourceRoot() { return HT_RESOURCE_DIR; }

// Splits at the first x, so "1280x720" gives 1280 and 720, while "12x34x5" fails on "34x5". The
// outputs are written only once both numbers are known to be positive, so bad text leaves the
// caller's size as it was.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h) || w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

bool parseWindowArgs(const std::vector<std::string>& args, WindowOptions& opts,
                     std::vector<std::string>& rest, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it as an
        // option. It is taken whatever it looks like: "--size --mute" tries "--mute" as a size and
        // fails.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, opts.width, opts.height)) {
                error = "--size wants WxH, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--offscreen") {
            opts.offscreen = true;
        } else if (a == "--mute") {
            opts.mute = true;
        } else if (a == "--quit-after") {
            if (!value(v)) return false;
            // Zero is accepted and means no limit, since the loop tests for more than zero.
            if (!parseDouble(v, opts.quitAfterSeconds) || opts.quitAfterSeconds < 0) {
                error = "--quit-after wants seconds, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            opts.screenshotOnQuit = v;
        } else {
            // Unknown arguments are no error here; they are handed back in their order for the
            // caller to judge.
            rest.push_back(a);
        }
    }
    return true;
}

int runWindow(engine::Application& app, const WindowOptions& requested) {
    engine::Director& director = engine::Director::instance();
    WindowOptions opts = requested;
    if (opts.height > opts.width) {
        // The game is laid out for landscape only.
        std::swap(opts.width, opts.height);
        engine::log("desktop: the game is landscape; the window is %dx%d", opts.width, opts.height);
    }
    // Held by pointer so that it can be destroyed at a chosen point at the end, after the director
    // has finished.
    auto session = std::make_unique<Session>();
    if (!session->open(opts)) {
        std::fprintf(stderr, "desktop: cannot start the %s: %s\n",
                     opts.offscreen ? "offscreen canvas" : "window", SDL_GetError());
        return 1;
    }
    director.setView(std::make_unique<engine::View>(
        opts.title, engine::Size(static_cast<float>(opts.width), static_cast<float>(opts.height))));
    // An offscreen run installs no opener, so it does not bring up a browser.
    if (!opts.offscreen) app.setURLOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
    if (!app.applicationDidFinishLaunching()) {
        engine::log("desktop: the app declined to launch");
        return 1;
    }

    SdlRenderer& renderer = session->renderer();
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    bool background = false, pressed = false, quit = false;
    // The window shows the last frame presented until a frame changes or the window needs repainting.
    bool repaint = true;
    int shots = 0;

    while (!quit && !director.hasEnded()) {
        SDL_Event e;
        // A stopped or minimised app only waits for events.
        const bool idle = background || !director.isAnimating();
        // An idle pass sleeps until an event comes or 100 ms go by, and after a timeout the loop
        // still reaches the quit-after test. A running app only polls, because a wait here would
        // delay the frame.
        bool have = idle ? SDL_WaitEventTimeout(&e, 100) != 0 : SDL_PollEvent(&e) != 0;
        while (have) {
            switch (e.type) {
                case SDL_QUIT:
                    quit = true;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                        quit = true;
                    } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !background) {
                        background = true;
                        // The release may not reach a minimised window, so the touch is cancelled
                        // now; with `pressed` false, a late release or motion is ignored.
                        if (pressed) director.touchCancelled(kMouseTouchId, {0, 0});
                        pressed = false;
                        app.applicationDidEnterBackground();
                    } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                               e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        repaint = true;
                    } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                                e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                               background) {
                        // The test of `background` keeps the app's two calls paired: a SHOWN when
                        // the window first opens, or the second of SHOWN and RESTORED, does
                        // nothing.
                        background = false;
                        app.applicationWillEnterForeground();
                        // Background passes move `last` on too, so this drops just the time since
                        // the latest pass.
                        last = SDL_GetPerformanceCounter();
                        repaint = true;
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    // An overlay (video ad, leaderboard list) takes the click; the scene does not hear it.
                    if (renderer.isOverlayActive()) {
                        // `pressed` stays false, so the motion and release that belong to this
                        // click do not reach the scene either.
                        renderer.clickOverlay();
                        break;
                    }
                    pressed = true;
                    director.touchBegan(kMouseTouchId, toEngine(renderer, e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (pressed)
                        director.touchMoved(kMouseTouchId, toEngine(renderer, e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button != SDL_BUTTON_LEFT || !pressed) break;
                    pressed = false;
                    director.touchEnded(kMouseTouchId, toEngine(renderer, e.button.x, e.button.y));
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    // SDL sends these when render targets have lost their contents or textures
                    // must be made again, so the next present is a whole one.
                    renderer.invalidate();
                    repaint = true;
                    break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_F12) {
                        // Numbers start at 1 in each run, so a new run overwrites earlier files in
                        // the working directory; a failed save still uses up its number.
                        const std::string path = "screenshot-" + std::to_string(++shots) + ".png";
                        if (session->screenshot(path)) engine::log("desktop: saved %s", path.c_str());
                    }
                    break;
                default:
                    break;
            }
            have = SDL_PollEvent(&e) != 0;
        }
        if (quit) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        // With 10,000,000 ticks a second, a difference of 160,000 ticks gives 0.016 seconds.
        const double dt = static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        if (!background && director.isAnimating()) director.advance(dt);
        // advance() can end the director, and then there is no frame left to draw.
        if (director.hasEnded()) break;
        bool presented = false;
        if (!background) {
            director.draw();
            if (renderer.lastFrameChanged() || repaint) {
                session->present(repaint);
                presented = true;
                // Cleared only after a present, so a repaint asked for while minimised is kept
                // until the window is back.
                repaint = false;
            }
        }
        if (opts.quitAfterSeconds > 0 &&
            static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq) >=
                opts.quitAfterSeconds)
            break;
        // Without a present there is no vsync wait either.
        if ((!session->vsync() || !presented) && !idle) {
            // If the work since `now` took 4 ms, 12.67 ms remain of the 16.67 ms frame, and the
            // cast cuts the delay to 12.
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
        }
    }

    if (!opts.screenshotOnQuit.empty() && !director.hasEnded()) {
        // A quit event leaves the loop before that pass draws, so the picture is drawn anew for
        // the file.
        director.draw();
        session->screenshot(opts.screenshotOnQuit);
    }
    // Closing the window ends the app: its scenes go before the drawing state they may still name.
    engine::Audio::instance().stopAllEffects();
    director.end();
    // Drained while the renderer still exists, since what the pool releases may refer to it.
    engine::AutoreleasePool::instance().drain();
    session.reset();
    return 0;
}

}  // namespace desktop
