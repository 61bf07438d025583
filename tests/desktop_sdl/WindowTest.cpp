// The window's loop run on SDL's offscreen driver: events in, touches and app callbacks out.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/ScriptHost.h"
#include "desktop/WindowBackend.h"
#include "desktop/WindowFrame.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "plugins/Plugins.h"

namespace {

namespace fs = std::filesystem;

// The size of the window and of the frame. Touches count y from the bottom, so the expected values
// below are written as kH minus the mouse's y.
constexpr int kW = 320, kH = 200;

// SDL copies the event into its queue, so the caller's local may go out of scope at once. A return
// of 1 means queued; 0 means an event filter dropped it.
void push(const SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1) << SDL_GetError(); }

// Positions in window pixels, y down. SDL_Event is a union, so motion and button events must each
// be filled through their own member.
void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        // Marks the left button as held during the motion, which makes it a drag and not a hover.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
    }
    push(e);
}

void pushWindow(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
}

/// An app whose launch shows a scene that records touches, then feeds the loop a script of events.
class ScriptedApp : public engine::Application {
  public:
    // Called at the end of the launch, when the scene is already running. What it pushes waits in
    // SDL's queue until the loop polls it. May be left empty.
    std::function<void()> events;
    // The app callbacks in the order they came, so a test can compare the whole sequence and catch
    // an extra call as well as a missing one.
    std::vector<std::string> calls;
    std::vector<engine::Vec2> began, moved, ended;

    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        engine::Scene* scene = engine::Scene::create();
        // The lambdas hold a raw pointer to this app, so the app has to outlive the scene that
        // owns the listener.
        auto listener = std::make_unique<engine::TouchListener>();
        listener->onTouchBegan = [this](engine::Touch* t) {
            began.push_back(t->getLocation());
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch* t) { moved.push_back(t->getLocation()); };
        listener->onTouchEnded = [this](engine::Touch* t) { ended.push_back(t->getLocation()); };
        scene->addTouchListener(std::move(listener));
        engine::Director::instance().runWithScene(scene);
        if (events) events();
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to be set before SDL's video subsystem starts. It stays in the environment for the
        // tests that follow, which is why DummyWindow has to override it.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::setLogEcho(false);
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("desktop_sdl_window_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        // The director and the plugins are process-wide, so whatever an earlier test left in them
        // is dropped before this one begins.
        engine::Director::instance().reset();
        plugins::resetAll();
        opts_.width = kW;
        opts_.height = kH;
        opts_.offscreen = true;
        opts_.quitAfterSeconds = 30;  // a safety net only: every test ends the loop itself
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
        plugins::resetAll();
        // The overload that takes an error code does not throw, so a folder that cannot be removed
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    desktop::WindowOptions opts_;
};

// The mouse counts y from the top and touches from the bottom. A press at (30, 20) in a window 200
// high must arrive as (30, 180), the drag to (60, 50) as (60, 150).
TEST_F(WindowTest, MouseButtonsBecomeTouchesWithYUp) {
    ScriptedApp app;
    app.events = [] {
        pushMouse(SDL_MOUSEBUTTONDOWN, 30, 20);
        pushMouse(SDL_MOUSEMOTION, 60, 50);
        pushMouse(SDL_MOUSEBUTTONUP, 61, 51);
        SDL_Event quit{};
        // Queued last, so the press, the drag and the release are taken from the queue before the
        // loop is told to end.
        quit.type = SDL_QUIT;
        push(quit);
    };
    EXPECT_EQ(desktop::runWindow(app, opts_), 0);
    ASSERT_EQ(app.began.size(), 1u);
    EXPECT_EQ(app.began[0], engine::Vec2(30, kH - 20));
    ASSERT_EQ(app.moved.size(), 1u);
    EXPECT_EQ(app.moved[0], engine::Vec2(60, kH - 50));
    ASSERT_EQ(app.ended.size(), 1u);
    EXPECT_EQ(app.ended[0], engine::Vec2(61, kH - 51));
}

TEST_F(WindowTest, MinimisingAndRestoringCallTheBackgroundAndForegroundCallbacksOnce) {
    ScriptedApp app;
    app.events = [] {
        // Each state is reported twice, and the repeat must not produce a second callback.
        pushWindow(SDL_WINDOWEVENT_MINIMIZED);
        pushWindow(SDL_WINDOWEVENT_MINIMIZED);
        pushWindow(SDL_WINDOWEVENT_RESTORED);
        pushWindow(SDL_WINDOWEVENT_RESTORED);  // restoring a window that was not minimised is no return
        pushWindow(SDL_WINDOWEVENT_CLOSE);
    };
    EXPECT_EQ(desktop::runWindow(app, opts_), 0);
    // The list is compared whole, which also shows that closing the window adds no background call
    // of its own.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
}

TEST_F(WindowTest, ClosingEndsTheAppAndCanLeaveAScreenshot) {
    ScriptedApp app;
    app.events = [] { pushWindow(SDL_WINDOWEVENT_CLOSE); };
    // Inside the test's own folder, so no picture from an earlier run can satisfy the load below.
    opts_.screenshotOnQuit = (dir_ / "last.png").string();
    EXPECT_EQ(desktop::runWindow(app, opts_), 0);
    EXPECT_TRUE(engine::Director::instance().hasEnded());
    EXPECT_EQ(engine::Director::instance().getRunningScene(), nullptr);
    SDL_Surface* shot = IMG_Load(opts_.screenshotOnQuit.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, kW);
    EXPECT_EQ(shot->h, kH);
    SDL_FreeSurface(shot);
}

TEST_F(WindowTest, AClickOnAVideoAdDoesNotReachTheScene) {
    ScriptedApp app;
    app.events = [] {
        plugins::AdMob::init();
        plugins::AdMob::setVideoSeconds(-1);  // stays until closed
        plugins::AdMob::cache("video");
        engine::Director::instance().tick(0.1);
        // The video is already up when the click is queued, so both press and release meet the ad
        // and not the scene beneath it.
        plugins::AdMob::show("video");
        pushMouse(SDL_MOUSEBUTTONDOWN, 30, 20);
        pushMouse(SDL_MOUSEBUTTONUP, 30, 20);
        pushWindow(SDL_WINDOWEVENT_CLOSE);
    };
    EXPECT_EQ(desktop::runWindow(app, opts_), 0);
    EXPECT_TRUE(app.began.empty());
    EXPECT_TRUE(app.ended.empty());
    // The click closed the video that waited for one.
    EXPECT_FALSE(plugins::AdMob::isShowing());
}

/// An app whose one scene is a white square in the bottom-left corner.
class SquareApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* s = engine::Sprite::create("white.png");
        // A missing picture makes the launch report failure, so a test does not go on with an
        // empty scene.
        if (!s) return false;
        // With the anchor in its own corner and the default position, the 40 by 30 picture covers
        // x 0 to 40 and y 0 to 30, counted from the bottom left.
        s->setAnchorPoint({0, 0});
        scene->addChild(s);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
};

// Opaque white has the same value in each channel, so the tests can judge a pixel by its red
// alone: 255 inside the square, 0 on the black background.
void writeWhiteSquare(const fs::path& p) {
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(white, p.string().c_str()), 0);
    SDL_FreeSurface(white);
}

TEST_F(WindowTest, TheScreenshotStepSavesTheFrameTheScriptReached) {
    writeWhiteSquare(dir_ / "white.png");
    SquareApp app;
    desktop::HostOptions options;
    options.width = kW;
    options.height = kH;
    options.resources = dir_.string();
    options.dataDir = (dir_ / "data").string();
    options.quiet = true;
    std::ostringstream out, err;
    // Nothing here creates the "shots" folder, so the step has to make the missing parent itself
    // before it can save.
    const fs::path shot = dir_ / "shots" / "square.png";
    {
        desktop::ScriptHost host(app, options, out, err);
        desktop::registerScreenshotStep(host);
        std::istringstream script("advance 0.1\nscreenshot " + shot.string() + "\n");
        ASSERT_EQ(host.run(script), 0) << err.str();
    }
    SDL_Surface* back = IMG_Load(shot.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, kW);
    EXPECT_EQ(back->h, kH);
    // The loaded PNG may come in another layout. RGBA32 fixes the byte order in memory, so the
    // first byte of each pixel is its red.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    auto px = [&](int x, int y) {
        // Rows are found through the pitch, because a surface may pad its rows beyond width times
        // four.
        return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4];
    };
    // Row 195 is 5 above the bottom and so within the square's height of 30. Column 60 is past its
    // width of 40, and row 160, 40 above the bottom, is past its height.
    EXPECT_EQ(px(5, kH - 5), 255);  // inside the square (y down in the picture)
    EXPECT_EQ(px(60, kH - 5), 0);   // beside it
    EXPECT_EQ(px(5, kH - 40), 0);   // above it
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);
}

TEST_F(WindowTest, TheScreenshotStepFailsTheScriptWhenItCannotSave) {
    writeWhiteSquare(dir_ / "white.png");
    const std::string blocker = (dir_ / "file").string();
    // A regular file stands where the path needs a folder, so the parent can neither be created
    // nor entered, whatever rights the test runs with.
    std::ofstream(blocker) << "not a folder";
    // Two ways to fail: no path given, and a path that cannot be written.
    for (const std::string& line : {std::string("screenshot"), "screenshot " + blocker + "/x.png"}) {
        SCOPED_TRACE(line);
        // Both rounds run within one test, so the scene of the first has to go before the second
        // app launches.
        engine::Director::instance().reset();
        SquareApp app;
        desktop::HostOptions options;
        options.width = kW;
        options.height = kH;
        options.resources = dir_.string();
        options.dataDir = (dir_ / "data").string();
        options.quiet = true;
        std::ostringstream out, err;
        desktop::ScriptHost host(app, options, out, err);
        desktop::registerScreenshotStep(host);
        std::istringstream script("launch\n" + line + "\n");
        // The run must report failure through its result, and the message must name the step so
        // that a script's author can find it.
        EXPECT_EQ(host.run(script), 1);
        EXPECT_NE(err.str().find("screenshot"), std::string::npos) << err.str();
    }
}

/// Pixels whose colour differs between the window's surface at `at` and the frame.
long differingFromFrame(SDL_Window* window, const SDL_Surface* frame, SDL_Point at) {
    // Fetched anew on each call, because SDL invalidates a window's surface when the window is
    // resized.
    SDL_Surface* ws = SDL_GetWindowSurface(window);
    // Callers expect 0, so a window without a surface fails their check and is not taken for a
    // match.
    if (!ws) return -1;
    long n = 0;
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            Uint32 a = 0, b = 0;
            // Both surfaces are read as four bytes a pixel. The frame placed at `at` has to fit
            // within the window: 320 wide at x 160 in a window of 640 does.
            SDL_memcpy(&a, static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4, 4);
            SDL_memcpy(&b, static_cast<const Uint8*>(ws->pixels) + (y + at.y) * ws->pitch + (x + at.x) * 4,
                       4);
            SDL_Color ca{}, cb{};
            // Each value is decoded with its own surface's format, since the two may order their
            // channels differently. Alpha is left out of the comparison.
            SDL_GetRGB(a, frame->format, &ca.r, &ca.g, &ca.b);
            SDL_GetRGB(b, ws->format, &cb.r, &cb.g, &cb.b);
            n += ca.r != cb.r || ca.g != cb.g || ca.b != cb.b;
        }
    return n;
}

/// A hidden window on SDL's dummy driver, which has no renderer of its own: only a surface in memory.
struct DummyWindow {
    explicit DummyWindow(int w = kW, int h = kH) {
        // The fixture has put "offscreen" in the environment, and SDL lets the environment win
        // over a hint of lower priority than override. The hint has to be in place before the
        // subsystem starts.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // Remembered so that the destructor quits the subsystem only if it was started. When
        // either call fails, window stays null, and the tests assert on that.
        video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (video) window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    }
    ~DummyWindow() {
        // The window goes before the subsystem it belongs to.
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Lifts the override, so later tests get the driver named in the environment again.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    // A copy would destroy the same window and quit the subsystem a second time.
    DummyWindow(const DummyWindow&) = delete;
    DummyWindow& operator=(const DummyWindow&) = delete;
    bool video = false;
    SDL_Window* window = nullptr;
};

TEST_F(WindowTest, WithoutAnAcceleratedRendererTheWindowsSurfaceShowsWhatEachFrameChanged) {
    writeWhiteSquare(dir_ / "white.png");
    engine::Files::instance().setResourceRoot(dir_.string());
    engine::Files::instance().setSearchPaths({});
    DummyWindow dummy;
    SDL_Window* window = dummy.window;
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The enclosing block ends the frame's life before `dummy` destroys the window it draws
        // to.
        auto frame = desktop::WindowFrame::open(window, kW, kH);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->accelerated());
        auto& d = engine::Director::instance();
        // The view has the frame's own size, so one unit of the scene is one pixel and positions
        // can be checked without scaling.
        d.setView(std::make_unique<engine::View>("test", engine::Size(kW, kH)));
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* square = engine::Sprite::create("white.png");
        ASSERT_NE(square, nullptr);
        square->setAnchorPoint({0, 0});
        scene->addChild(square);
        d.runWithScene(scene);
        d.tick(0.016);

        struct Step {
            const char* name;
            engine::Vec2 to;
            // Passed to present(): true asks for the whole frame, false for no more than what
            // changed.
            bool whole;
        };
        // The later steps present with false and must still match everywhere. That holds only if
        // the place the square left is repainted along with the place it moved to: from (10, 10)
        // to (200, 120) and back to (12, 14).
        for (const Step& step : {Step{"first", {10, 10}, true}, Step{"moved", {200, 120}, false},
                                 Step{"moved back", {12, 14}, false}}) {
            SCOPED_TRACE(step.name);
            square->setPosition(step.to);
            frame->renderer().drawFrame(d);
            frame->present(step.whole);
            ASSERT_NE(frame->renderer().frame(), nullptr);
            EXPECT_EQ(differingFromFrame(window, frame->renderer().frame(), {0, 0}), 0);
        }
        const fs::path shot = dir_ / "shot.png";
        ASSERT_TRUE(frame->screenshot(shot.string()));
        SDL_Surface* saved = IMG_Load(shot.string().c_str());
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->w, kW);
        SDL_FreeSurface(saved);

        // A window twice as wide shows the frame in its middle, bars beside it, and clicks land on it.
        SDL_SetWindowSize(window, 2 * kW, kH);
        frame->present(true);  // the frame painted in the old surface is gone: nothing to show
        frame->renderer().drawFrame(d);
        frame->present(true);
        SDL_Surface* ws = SDL_GetWindowSurface(window);
        ASSERT_NE(ws, nullptr);
        ASSERT_EQ(ws->w, 2 * kW);
        // The bars share the spare width: (640 - 320) / 2 = 160, which is kW / 2.
        EXPECT_EQ(differingFromFrame(window, frame->renderer().frame(), {kW / 2, 0}), 0);
        // Window pixel 170 is 10 past the left bar, and the top row is the scene's upper edge, so
        // the point is (10, 200).
        EXPECT_EQ(frame->renderer().targetToWorld(kW / 2 + 10.f, 0.f, d), engine::Vec2(10, kH));
        d.reset();
    }
}

// The red of the window surface's pixel at (x, y).
int shownRed(SDL_Window* window, int x, int y) {
    // (x, y) are window pixels with y down, and have to lie inside the window. Where the frame
    // sits between bars, the caller adds the bar's width.
    SDL_Surface* ws = SDL_GetWindowSurface(window);
    Uint32 v = 0;
    SDL_memcpy(&v, static_cast<const Uint8*>(ws->pixels) + y * ws->pitch + x * 4, 4);
    SDL_Color c{};
    SDL_GetRGB(v, ws->format, &c.r, &c.g, &c.b);
    return c.r;
}

// A window of the frame's shape has the frame painted in its own surface; a wider one shows the frame
// between bars from a frame of its own, darkened as it is shown. Either way a fade shows the scene
// darkened, and the whole frame again after it.
TEST_F(WindowTest, AFadeOnAWindowShowsTheSceneDarkenedThenWholeAgain) {
    writeWhiteSquare(dir_ / "white.png");
    // A second file with the same content, so the image added later has a name that has not been
    // drawn before.
    writeWhiteSquare(dir_ / "later.png");
    engine::Files::instance().setResourceRoot(dir_.string());
    engine::Files::instance().setSearchPaths({});
    // At 320 the offset is 0; at 640 it is 160. The same checks then cover both ways of showing a
    // frame.
    for (int windowW : {kW, 2 * kW}) {
        SCOPED_TRACE(windowW);
        DummyWindow dummy(windowW, kH);
        SDL_Window* window = dummy.window;
        ASSERT_NE(window, nullptr) << SDL_GetError();
        const int offset = (windowW - kW) / 2;
        {
            auto frame = desktop::WindowFrame::open(window, kW, kH);
            ASSERT_NE(frame, nullptr);
            auto& d = engine::Director::instance();
            d.setView(std::make_unique<engine::View>("test", engine::Size(kW, kH)));
            const auto sceneWithSquareAt = [](engine::Vec2 at) {
                engine::Scene* scene = engine::Scene::create();
                engine::Sprite* square = engine::Sprite::create("white.png");
                square->setAnchorPoint({0, 0});
                square->setPosition(at);
                scene->addChild(square);
                return scene;
            };
            d.runWithScene(sceneWithSquareAt({10, 10}));
            d.tick(0.016);
            // A window's first frames leave out what is still being decoded; it shows once decoded.
            frame->renderer().drawFrame(d);
            frame->present(true);
            frame->renderer().finishPreparing();
            frame->renderer().drawFrame(d);
            // Presented with false although the square is new in this frame: the change from the
            // first frame must be enough to bring it to the window.
            frame->present(false);
            // The square covers x 10 to 50 and y 10 to 40 from the bottom. Row 188 is 12 above the
            // bottom, so the point is 2 inside two of its edges.
            const int x = 12, y = kH - 12;  // inside the first square, frame pixels (y down)
            ASSERT_EQ(shownRed(window, x + offset, y), 255);
            // Once a frame drew everything the launch is over: an image shown later is in its first frame.
            engine::Sprite* later = engine::Sprite::create("later.png");
            later->setAnchorPoint({0, 0});
            later->setPosition({100, 10});
            d.getRunningScene()->addChild(later);
            frame->renderer().drawFrame(d);
            frame->present(false);
            // No finishPreparing() comes between adding the sprite and this check, so its image
            // has to be drawn in the very frame that first needs it.
            EXPECT_EQ(shownRed(window, 102 + offset, kH - 12), 255);
            // Taken out before the fade, so the old scene fades with the first square alone.
            later->removeFromParent();
            frame->renderer().drawFrame(d);
            frame->present(false);

            d.replaceSceneWithFade(sceneWithSquareAt({200, 120}), 1.f);
            d.tick(0.25);  // a quarter through: the old scene half dark
            frame->renderer().drawFrame(d);
            frame->present(false);
            // The first half of a one-second fade darkens the old scene. After 0.25 s it is half
            // done, and 255 × 0.5 = 127.5; the tolerance of 2 allows for rounding.
            EXPECT_NEAR(shownRed(window, x + offset, y), 127, 2);
            const fs::path shot = dir_ / "fading.png";
            ASSERT_TRUE(frame->screenshot(shot.string()));
            SDL_Surface* saved = IMG_Load(shot.string().c_str());
            ASSERT_NE(saved, nullptr);
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0);
            Uint32 v = 0;
            // The picture holds the frame without the bars, so x is used here without the offset
            // that the window needed. In ARGB8888 the red is bits 16 to 23.
            SDL_memcpy(&v, static_cast<const Uint8*>(argb->pixels) + y * argb->pitch + x * 4, 4);
            EXPECT_NEAR(static_cast<int>((v >> 16) & 0xFF), 127, 2) << "saved as shown";
            SDL_FreeSurface(argb);
            SDL_FreeSurface(saved);

            // 50 ticks of 0.016 s are 0.8 s; with the 0.25 s already passed that makes 1.05 s,
            // just beyond the end of the fade.
            for (int i = 0; i < 50; ++i) {
                d.tick(0.016);
                frame->renderer().drawFrame(d);
                // Presents only after a change, as a loop that saves work would. If the last
                // brightening step were not reported as a change, the window would stay dark and
                // the checks below would fail.
                if (frame->renderer().lastFrameChanged()) frame->present(false);
            }
            EXPECT_EQ(frame->renderer().shownBlack(), 0);
            // The new scene's square starts at (200, 120), so the point is 2 inside it, 122 above
            // the bottom.
            EXPECT_EQ(shownRed(window, 202 + offset, kH - 122), 255);
            EXPECT_EQ(differingFromFrame(window, frame->renderer().frame(), {offset, 0}), 0);
            d.reset();
        }
    }
}

TEST_F(WindowTest, ALabelZoomingInOnAWindowIsScaledFromOneTextNotRenderedAtEverySize) {
    DummyWindow dummy;
    SDL_Window* window = dummy.window;
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto frame = desktop::WindowFrame::open(window, kW, kH);
        ASSERT_NE(frame, nullptr);
        auto& d = engine::Director::instance();
        d.setView(std::make_unique<engine::View>("test", engine::Size(kW, kH)));
        engine::Scene* scene = engine::Scene::create();
        engine::Label* label = engine::Label::createWithTTF("HOW TO PLAY", "", 20);
        label->setPosition({kW / 2.f, kH / 2.f});
        // A text of size 20 at this scale is about 2 pixels high, far from the 20 at which the
        // zoom ends.
        label->setScale(0.1f);
        scene->addChild(label);
        d.runWithScene(scene);
        frame->renderer().drawFrame(d);
        // The scale changes before each draw, so no two frames in a row show the label at one size
        // and it does not count as at rest.
        for (int step = 2; step <= 10; ++step) {
            label->setScale(0.1f * static_cast<float>(step));
            frame->renderer().drawFrame(d);
        }
        // The first size and the screen's own: not one text for each of the ten sizes.
        EXPECT_LE(frame->renderer().cachedTextCount(), 2u);
        // At rest at another size, it is rendered at that size once.
        label->setScale(1.5f);
        // The second draw repeats the scale of the first, which is how the label comes to rest.
        // Only one more text may be added to the cache for it.
        frame->renderer().drawFrame(d);
        frame->renderer().drawFrame(d);
        EXPECT_LE(frame->renderer().cachedTextCount(), 3u);
        const auto& drawn = frame->renderer().textsDrawnLastFrame();
        ASSERT_EQ(drawn.size(), 1u);
        // 20 × 1.5 = 30: the text was rendered at its final size, not stretched from a smaller
        // one.
        EXPECT_EQ(drawn[0].pixelSize, 30);
        d.reset();
    }
}

TEST(WindowArgs, ReadTheWindowOptionsAndLeaveTheRest) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int w, h;
        // Arguments the parser does not know, handed back in their order for someone else to read.
        std::vector<std::string> rest;
    };
    // The third case shows that a capital X separates the sizes too, and that --mute is taken by
    // the parser while --seed and its value are handed on. The failing cases cover a missing
    // value, a missing height, zero, a negative number, a third number and a word where seconds
    // belong.
    const Case cases[] = {
        {{}, true, 1280, 800, {}},
        {{"--size", "1024x768"}, true, 1024, 768, {}},
        {{"--seed", "3", "--size", "800X600", "--mute"}, true, 800, 600, {"--seed", "3"}},
        {{"--size"}, false, 1280, 800, {}},
        {{"--size", "1024"}, false, 1280, 800, {}},
        {{"--size", "0x768"}, false, 1280, 800, {}},
        {{"--size", "-5x7"}, false, 1280, 800, {}},
        {{"--size", "10x10x10"}, false, 1280, 800, {}},
        {{"--quit-after", "soon"}, false, 1280, 800, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        desktop::WindowOptions o;
        std::vector<std::string> rest;
        std::string error;
        EXPECT_EQ(desktop::parseWindowArgs(c.args, o, rest, error), c.ok);
        // The message is set exactly when parsing fails, so a caller may rely on either the result
        // or the text.
        EXPECT_EQ(error.empty(), c.ok);
        // After a failure nothing is promised about the options or the rest, so the sizes in the
        // failing cases are not compared.
        if (!c.ok) continue;
        EXPECT_EQ(o.width, c.w);
        EXPECT_EQ(o.height, c.h);
        EXPECT_EQ(rest, c.rest);
    }
}

}  // namespace
