// The `checklayout` step's reading test on small scenes: a text too small, too faint, covered by
// something drawn after it or run into by another fails the step; a text a player can read passes.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "desktop/ScriptHost.h"
#include "desktop/WindowBackend.h"
#include "engine/Engine.h"
#include "plugins/Plugins.h"

namespace {

namespace fs = std::filesystem;

// The ASSERT macros return from the enclosing function, so the helper has to return void; a
// failure leaves this helper only, and the caller goes on.
void writePng(const fs::path& p, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(s, p.string().c_str()), 0);
    SDL_FreeSurface(s);
}

// The second half of the path "1/5" the spare test writes out by hand; the two have to change
// together.
constexpr int kTextTag = 5;

// One screen: a dark panel in the middle of a 1024x768 frame, a text on it and what else a case adds.
struct Screen {
    float fontSize = 24;
    engine::Color3B colour{255, 255, 255};
    // Called once the text hangs on the panel and before the scene runs; left empty, it is
    // skipped.
    std::function<void(engine::Scene&, engine::Label&)> extra = nullptr;
};

Screen sized(float px) {
    Screen s;
    s.fontSize = px;
    return s;
}
Screen coloured(engine::Color3B c) {
    Screen s;
    s.colour = c;
    return s;
}
// The default size repeats Screen's own 24, so a case that gives none differs from a plain screen
// by its extra alone.
Screen with(std::function<void(engine::Scene&, engine::Label&)> extra, float px = 24) {
    Screen s;
    s.fontSize = px;
    s.extra = std::move(extra);
    return s;
}

// Builds its scene from `screen` at launch, so `screen` has to be filled in before a host runs the
// app.
class OneScreenApp : public engine::Application {
  public:
    Screen screen;
    bool applicationDidFinishLaunching() override {
        auto* scene = engine::Scene::create();
        engine::Sprite* panel = engine::Sprite::create("dark.png");
        panel->setPosition(512, 384);
        scene->addChild(panel, 0);
        engine::Label* text =
            engine::Label::createWithTTF("COIN BALANCE 120", "missing.ttf", screen.fontSize);
        text->setTextColor(screen.colour);
        // In the panel's own coordinates: the middle of its 400 x 200 picture.
        text->setPosition(200, 100);
        panel->addChild(text, 1, kTextTag);
        // The label is the panel's child: found at the path "panel/text" by a tag on the panel.
        panel->setTag(1);
        // Comes after the text is added to the panel, since textAfter() reaches the panel through
        // the text's parent.
        if (screen.extra) screen.extra(*scene, *text);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
};

class LayoutStepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::setLogEcho(false);
        engine::Director::instance().reset();
        plugins::resetAll();
        dir_ = fs::temp_directory_path() /
               ("desktop_layout_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(getpid()));
        // Clears what an earlier process with the same id may have left under this name.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "res");
        writePng(dir_ / "res" / "dark.png", 400, 200, {30, 34, 44, 255});
        writePng(dir_ / "res" / "cover.png", 120, 60, {200, 40, 40, 255});
        // The two covers differ in their share of the 1024 x 768 frame: 800 x 600 is about 61% of
        // it, the 120 x 60 one under 1%.
        writePng(dir_ / "res" / "sheet.png", 800, 600, {10, 10, 10, 255});
        engine::Files::instance().setResourceRoot((dir_ / "res").string());
        engine::Files::instance().setWritablePath(dir_.string());
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
        plugins::resetAll();
        fs::remove_all(dir_);
    }

    // Runs the screen and one `checklayout` line; the step's error ("" when it passed).
    std::string check(const Screen& screen, const std::string& step = "checklayout") {
        // The app and both streams are declared before the host that is given them, so they are
        // destroyed after it.
        OneScreenApp app;
        app.screen = screen;
        std::ostringstream out, err;
        desktop::ScriptHost host(app, desktop::HostOptions{}, out, err);
        desktop::registerLayoutStep(host);
        // The step under test comes last, after 0.1 s of scene time. A failure in an earlier line
        // also gives a non-zero result, so a case meant to pass catches that too.
        std::istringstream in("size 1024x768\ndatadir " + (dir_ / "data").string() + "\nresources " +
                              (dir_ / "res").string() + "\nadvance 0.1\n" + step + "\n");
        const int rc = host.run(in, "script");
        // SetUp runs once a test, while a test calls check() for several screens: this clears the
        // director between them.
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
        return rc == 0 ? std::string() : err.str();
    }

    fs::path dir_;
};

// Added to the scene beside the panel, whose z is 0: a z of 5 draws after the panel and its text,
// -1 before them.
engine::Sprite* spriteOver(engine::Scene& scene, const char* file, engine::Vec2 at, int z) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setPosition(at);
    scene.addChild(s, z);
    return s;
}

// A second text on the first one's line, `gap` pixels after its end.
std::function<void(engine::Scene&, engine::Label&)> textAfter(float gap) {
    // The gap is captured by value because the function returned outlives this call.
    return [gap](engine::Scene&, engine::Label& l) {
        engine::Label* next = engine::Label::createWithTTF("2", "missing.ttf", 24);
        // Anchored at its left edge, so the position set next is where the text begins: half the
        // first text's width past its middle, plus the gap.
        next->setAnchorPoint({0.f, 0.5f});
        next->setPosition(l.getPositionX() + 0.5f * l.getContentSize().width + gap, l.getPositionY());
        l.getParent()->addChild(next, 1);
    };
}

TEST_F(LayoutStepTest, aTextAPlayerCannotReadFailsTheStepAndSaysWhy) {
    struct Case {
        const char* what;
        Screen screen;
        const char* fault;  ///< part of the step's error; "" when it passes
    };
    const Case cases[] = {
        {"white on the dark panel", {}, ""},
        {"too small", sized(7), "px high, under 10 px"},
        {"grey on the dark panel", coloured({70, 74, 84}), "has a contrast of"},
        {"dark red on the dark panel", coloured({100, 13, 13}), "has a contrast of"},
        {"a button-sized picture drawn over it", with([](engine::Scene& s, engine::Label&) {
             spriteOver(s, "cover.png", {512, 384}, 5);
         }),
         "is covered by something drawn after it"},
        {"the same picture drawn before it", with([](engine::Scene& s, engine::Label&) {
             spriteOver(s, "cover.png", {512, 384}, -1);
         }),
         ""},
        {"a sheet over much of the screen (a panel that opens over the table)",
         with([](engine::Scene& s, engine::Label&) {
             spriteOver(s, "sheet.png", {512, 384}, 5);
         }),
         ""},
        {"another text set against its end", with(textAfter(1)), "runs into"},
        {"the same text a word's space away", with(textAfter(14)), ""},
        {"too small while it moves (checked once it rests)",
         with(
             [](engine::Scene&, engine::Label& l) {
                 // Lasts 5 s, so it is still under way when the step runs at 0.1 s; the same 7 px
                 // at rest fails in the "too small" case.
                 l.runAction(engine::moveBy(5, {10, 0}));
             },
             7),
         ""},
    };
    for (const Case& c : cases) {
        const std::string error = check(c.screen);
        // A case meant to pass compares the whole error, so a failure prints its text; the others
        // look for the reason and for the text at fault.
        if (*c.fault == '\0') {
            EXPECT_EQ(error, "") << c.what;
        } else {
            EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
            EXPECT_NE(error.find("COIN BALANCE 120"), std::string::npos) << c.what << ": " << error;
        }
    }
}

TEST_F(LayoutStepTest, aTextTheScriptSparesIsNotReadAndAnUnknownPathIsAnError) {
    // The 7 px text that fails a plain `checklayout` passes here only because its path, panel tag
    // then text tag, is spared.
    EXPECT_EQ(check(sized(7), "checklayout unread 1/5"), "");
    // The default screen is readable, so the error can only come from the path: the panel has no
    // child tagged 99.
    EXPECT_NE(check({}, "checklayout unread 1/99").find("no node"), std::string::npos);
}

}  // namespace
