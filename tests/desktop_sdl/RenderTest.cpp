// The node tree drawn offscreen, checked from the pixels.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "../../desktop/sdl/src/FontLibrary.h"
#include "../../desktop/sdl/src/Pixels.h"
#include "desktop/Offscreen.h"
#include "engine/Engine.h"
#include "plugins/Plugins.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 200, kH = 100;
const SDL_Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kGreen{0, 255, 0, 255};

/// Writes a PNG of w x h whose left `split` columns are `left` and the rest `right`.
void writePng(const fs::path& p, int w, int h, SDL_Color left, SDL_Color right, int split = -1) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    if (split < 0) split = w;
    SDL_Rect l{0, 0, split, h}, r{split, 0, w - split, h};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    ASSERT_EQ(IMG_SavePNG(s, p.string().c_str()), 0);
    SDL_FreeSurface(s);
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // No display anywhere: the canvas is a software renderer on a surface.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::setLogEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("desktop_sdl_" + std::string(info->test_suite_name()) + "_" +
                                            info->name() + "_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        auto& d = engine::Director::instance();
        d.reset();
        plugins::resetAll();
        d.setView(std::make_unique<engine::View>("test", engine::Size(kW, kH)));
        engine::Files::instance().setResourceRoot(dir_.string());
        engine::Files::instance().setSearchPaths({});
        writePng(dir_ / "red.png", 20, 10, kRed, kRed);
        writePng(dir_ / "white.png", 20, 20, kWhite, kWhite);
        writePng(dir_ / "redblue.png", 40, 10, kRed, kBlue, 20);
        canvas_ = desktop::OffscreenCanvas::create(kW, kH);
        ASSERT_NE(canvas_, nullptr);
        scene_ = engine::Scene::create();
        d.runWithScene(scene_);
    }

    void TearDown() override {
        canvas_.reset();
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
        plugins::resetAll();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    engine::Sprite* sprite(const std::string& file, engine::Vec2 pos, engine::Vec2 anchor = {0, 0},
                           engine::Node* parent = nullptr, int z = 0) {
        engine::Sprite* s = engine::Sprite::create(file);
        EXPECT_NE(s, nullptr) << file;
        if (!s) return nullptr;
        s->setAnchorPoint(anchor);
        s->setPosition(pos);
        (parent ? parent : scene_)->addChild(s, z);
        return s;
    }

    void draw() { canvas_->draw(engine::Director::instance()); }

    /// The pixel at an engine point (y up).
    SDL_Color at(float x, float y) const {
        return canvas_->pixel(static_cast<int>(x), kH - 1 - static_cast<int>(y));
    }

    static bool same(SDL_Color a, SDL_Color b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    fs::path dir_;
    std::unique_ptr<desktop::OffscreenCanvas> canvas_;
    engine::Scene* scene_ = nullptr;
};

const SDL_Color kBlack{0, 0, 0, 255};

#define EXPECT_PIXEL(x, y, colour)                                                                        \
    do {                                                                                                  \
        const SDL_Color got_ = at(x, y);                                                                  \
        EXPECT_TRUE(same(got_, colour)) << "at (" << (x) << ", " << (y) << ") got " << int(got_.r) << "," \
                                        << int(got_.g) << "," << int(got_.b);                             \
    } while (0)

TEST_F(RenderTest, AVisibleSpriteFillsItsBoundsAndNothingElse) {
    sprite("red.png", {50, 30});
    draw();
    EXPECT_PIXEL(51, 31, kRed);
    EXPECT_PIXEL(68, 38, kRed);
    EXPECT_PIXEL(60, 35, kRed);
    EXPECT_PIXEL(48, 35, kBlack);
    EXPECT_PIXEL(71, 35, kBlack);
    EXPECT_PIXEL(60, 28, kBlack);
    EXPECT_PIXEL(60, 41, kBlack);
}

TEST_F(RenderTest, AHiddenNodeHidesItselfAndEverythingBelowIt) {
    engine::Sprite* hidden = sprite("red.png", {10, 10});
    hidden->setVisible(false);
    engine::Node* parent = engine::Node::create();
    scene_->addChild(parent);
    sprite("white.png", {100, 40}, {0, 0}, parent);
    parent->setVisible(false);
    draw();
    EXPECT_PIXEL(15, 15, kBlack);
    EXPECT_PIXEL(110, 50, kBlack);
    parent->setVisible(true);
    draw();
    EXPECT_PIXEL(110, 50, kWhite);
    EXPECT_PIXEL(15, 15, kBlack);
}

TEST_F(RenderTest, AnchorScaleAndClockwiseRotationPlaceThePixels) {
    // 40 x 10, red on the left half, blue on the right, pivoting on its centre.
    engine::Sprite* s = sprite("redblue.png", {100, 50}, {0.5f, 0.5f});
    draw();
    EXPECT_PIXEL(85, 50, kRed);
    EXPECT_PIXEL(115, 50, kBlue);
    EXPECT_PIXEL(100, 58, kBlack);

    // A quarter turn clockwise with y up sends the right end down.
    s->setRotation(90);
    draw();
    EXPECT_PIXEL(100, 65, kRed);
    EXPECT_PIXEL(100, 35, kBlue);
    EXPECT_PIXEL(115, 50, kBlack);
    EXPECT_PIXEL(85, 50, kBlack);

    // Anchor at the bottom-left corner, doubled in x only.
    s->setRotation(0);
    s->setAnchorPoint({0, 0});
    s->setScale(2.f, 1.f);
    draw();
    EXPECT_PIXEL(101, 55, kRed);
    EXPECT_PIXEL(137, 55, kRed);
    EXPECT_PIXEL(143, 55, kBlue);
    EXPECT_PIXEL(179, 55, kBlue);
    EXPECT_PIXEL(182, 55, kBlack);
    EXPECT_PIXEL(120, 48, kBlack);
}

TEST_F(RenderTest, FlippedSpritesMirrorTheirImage) {
    engine::Sprite* s = sprite("redblue.png", {100, 50}, {0.5f, 0.5f});
    s->setFlippedX(true);
    draw();
    EXPECT_PIXEL(85, 50, kBlue);
    EXPECT_PIXEL(115, 50, kRed);
}

TEST_F(RenderTest, OpacityMultipliesDownTheTreeAndColourTints) {
    engine::Node* parent = engine::Node::create();
    parent->setOpacity(128);
    scene_->addChild(parent);
    engine::Sprite* half = sprite("white.png", {10, 10}, {0, 0}, parent);
    half->setOpacity(255);
    engine::Sprite* quarter = sprite("white.png", {40, 10}, {0, 0}, parent);
    quarter->setOpacity(128);
    engine::Sprite* tinted = sprite("white.png", {80, 10});
    tinted->setColor({0, 255, 0});
    draw();
    EXPECT_PIXEL(20, 20, (SDL_Color{128, 128, 128, 255}));
    EXPECT_PIXEL(50, 20, (SDL_Color{64, 64, 64, 255}));
    EXPECT_PIXEL(90, 20, kGreen);
}

TEST_F(RenderTest, AdditiveBlendAddsToWhatIsUnder) {
    sprite("red.png", {10, 10});
    engine::Sprite* glow = sprite("white.png", {10, 10}, {0, 0}, nullptr, 1);
    glow->setColor({0, 0, 255});
    glow->setAdditiveBlend(true);
    draw();
    EXPECT_PIXEL(15, 15, (SDL_Color{255, 0, 255, 255}));
}

TEST_F(RenderTest, HigherZDrawsOnTopWhateverTheOrderOfAdding) {
    sprite("white.png", {10, 10}, {0, 0}, nullptr, 5);
    sprite("red.png", {10, 10}, {0, 0}, nullptr, 1);
    // A negative z draws under its parent.
    engine::Sprite* parent = sprite("red.png", {100, 10});
    sprite("white.png", {0, 0}, {0, 0}, parent, -1);
    draw();
    EXPECT_PIXEL(15, 15, kWhite);
    EXPECT_PIXEL(105, 15, kRed);    // the parent covers the child where both are
    EXPECT_PIXEL(105, 25, kWhite);  // the child shows above the parent's 10 rows
}

TEST_F(RenderTest, AScrollViewClipsItsContainerToItsView) {
    engine::ScrollView* view = engine::ScrollView::create();
    view->setContentSize({50, 50});
    view->setInnerContainerSize({200, 50});
    view->setPosition({20, 20});
    scene_->addChild(view);
    engine::Sprite* wide = engine::Sprite::create("white.png");
    wide->setScale(5.f, 1.f);  // 100 x 20 from the container's left edge
    wide->setAnchorPoint({0, 0});
    view->addToContainer(wide);
    draw();
    EXPECT_PIXEL(30, 30, kWhite);
    EXPECT_PIXEL(68, 30, kWhite);
    EXPECT_PIXEL(72, 30, kBlack);
    EXPECT_PIXEL(110, 30, kBlack);

    view->setClippingEnabled(false);
    draw();
    EXPECT_PIXEL(110, 30, kWhite);
}

/// Writes `name`.png (w x h, green) and its atlas: an upright red/blue 20 x 8 frame "upright.png" at
/// (ux, uy) and the same frame stored turned clockwise, "turned.png", at (tx, ty).
void writeAtlas(const fs::path& dir, const std::string& name, int w, int h, int ux, int uy, int tx, int ty) {
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0, 255, 0, 255));
    SDL_Rect uprightLeft{ux, uy, 10, 8}, uprightRight{ux + 10, uy, 10, 8};
    SDL_FillRect(sheet, &uprightLeft, SDL_MapRGBA(sheet->format, 255, 0, 0, 255));
    SDL_FillRect(sheet, &uprightRight, SDL_MapRGBA(sheet->format, 0, 0, 255, 255));
    // Turned clockwise, the 20 x 8 frame occupies 8 x 20: its left half (red) at the top.
    SDL_Rect turnedTop{tx, ty, 8, 10}, turnedBottom{tx, ty + 10, 8, 10};
    SDL_FillRect(sheet, &turnedTop, SDL_MapRGBA(sheet->format, 255, 0, 0, 255));
    SDL_FillRect(sheet, &turnedBottom, SDL_MapRGBA(sheet->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(sheet, (dir / (name + ".png")).string().c_str()), 0);
    SDL_FreeSurface(sheet);
    auto rect = [](int x, int y) { return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{20,8}}"; };
    std::ofstream(dir / (name + ".plist")) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>upright.png</key><dict>
    <key>frame</key><string>)" << rect(ux, uy)
                                           << R"(</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{20,8}</string></dict>
  <key>turned.png</key><dict>
    <key>frame</key><string>)" << rect(tx, ty)
                                           << R"(</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/><key>sourceSize</key><string>{20,8}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>)"
                                           << name << R"(.png</string></dict>
</dict></plist>)";
}

// A small sheet is kept decoded; a large one is kept packed and its frames are cut out as they are drawn.
TEST_F(RenderTest, AtlasFramesDrawTheirRectIncludingRotatedOnes) {
    struct Case {
        const char* name;
        int w, h, ux, uy, tx, ty;
    };
    for (const Case& c :
         {Case{"small", 64, 32, 0, 0, 40, 0}, Case{"large", 1600, 1500, 3, 700, 1590, 1479}}) {
        SCOPED_TRACE(c.name);
        engine::SpriteFrameCache::instance().removeAll();
        scene_->removeAllChildren();
        writeAtlas(dir_, c.name, c.w, c.h, c.ux, c.uy, c.tx, c.ty);
        ASSERT_TRUE(
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(std::string(c.name) + ".plist"));
        for (auto [name, y] : {std::pair{"upright.png", 10.f}, std::pair{"turned.png", 50.f}}) {
            engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(name);
            ASSERT_NE(s, nullptr) << name;
            s->setAnchorPoint({0, 0});
            s->setPosition({100, y});
            scene_->addChild(s);
        }
        // Scaled as well, so the frame is also sampled, not only copied.
        engine::Sprite* scaled = engine::Sprite::createWithSpriteFrameName("turned.png");
        ASSERT_NE(scaled, nullptr);
        scaled->setAnchorPoint({0, 0});
        scaled->setPosition({10, 60});
        scaled->setScale(2);
        scene_->addChild(scaled);
        draw();
        for (float y : {10.f, 50.f}) {
            SCOPED_TRACE(y);
            EXPECT_PIXEL(102, y + 4, kRed);
            EXPECT_PIXEL(117, y + 4, kBlue);
            EXPECT_PIXEL(122, y + 4, kBlack);  // no green: nothing outside the frame's rect
            EXPECT_PIXEL(110, y + 10, kBlack);
        }
        EXPECT_PIXEL(14, 68, kRed);
        EXPECT_PIXEL(45, 68, kBlue);
        EXPECT_PIXEL(52, 68, kBlack);
        EXPECT_PIXEL(30, 78, kBlack);
        // The large sheet never sits decoded whole (4 bytes a pixel): a quarter of that is far more than
        // enough.
        if (c.w > 1000) {
            EXPECT_LT(canvas_->renderer().textureBytes(), static_cast<std::size_t>(c.w) * c.h);
        }
    }
}

TEST_F(RenderTest, AFadeDarkensTheOldSceneThenBrightensTheNewOne) {
    sprite("white.png", {10, 10});
    engine::Scene* next = engine::Scene::create();
    sprite("red.png", {100, 10}, {0, 0}, next);
    auto& d = engine::Director::instance();
    d.replaceSceneWithFade(next, 1.0f);
    d.tick(0.25);
    ASSERT_TRUE(d.isInTransition());
    draw();
    EXPECT_PIXEL(15, 15, (SDL_Color{128, 128, 128, 255}));
    EXPECT_PIXEL(105, 15, kBlack);
    d.tick(0.5);
    ASSERT_TRUE(d.isInTransition());
    draw();
    EXPECT_PIXEL(15, 15, kBlack);
    EXPECT_PIXEL(105, 15, (SDL_Color{128, 0, 0, 255}));
}

TEST_F(RenderTest, LabelsDrawInsideTheirBoxInTheirColour) {
    engine::Label* l = engine::Label::createWithTTF("WWWW", "missing.ttf", 20, {120, 40},
                                                    engine::HAlign::Center, engine::VAlign::Center);
    ASSERT_NE(l, nullptr);
    l->setAnchorPoint({0, 0});
    l->setPosition({40, 30});
    l->setTextColor({255, 0, 0});
    scene_->addChild(l);
    draw();
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const SDL_Color c = canvas_->pixel(x, y);
            if (c.r < 60) continue;
            EXPECT_LT(c.g, 40);  // red text: no white or green fringe
            const bool in = x >= 40 && x < 160 && y >= kH - 70 && y < kH - 30;
            (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, LabelsAreMeasuredWithTheRealGlyphsWhileARendererLives) {
    const engine::Size narrow = engine::Label::measure("iiii", "", 20);
    const engine::Size wide = engine::Label::measure("WWWW", "", 20);
    EXPECT_LT(narrow.width * 2, wide.width);
    EXPECT_GT(engine::Label::measure("a\nb", "", 20).height,
              1.8f * engine::Label::measure("a", "", 20).height);
    canvas_.reset();
    // Back to the engine's estimate, which counts characters.
    EXPECT_FLOAT_EQ(engine::Label::measure("iiii", "", 20).width,
                    engine::Label::measure("WWWW", "", 20).width);
}

TEST_F(RenderTest, aFontNameMeasuresWithTheFileItResolvesToNow) {
    // One name, two files: monospaced under "mono", proportional under "sans".
    for (auto [folder, file] :
         {std::pair{"mono", "DejaVuSansMono.ttf"}, std::pair{"sans", "DejaVuSans.ttf"}}) {
        fs::create_directories(dir_ / folder);
        fs::copy_file(fs::path("/usr/share/fonts/truetype/dejavu") / file, dir_ / folder / "face.ttf");
    }
    const auto ratio = [] {
        return engine::Label::measure("WWWW", "face.ttf", 20).width /
               engine::Label::measure("iiii", "face.ttf", 20).width;
    };
    for (const char* folder : {"mono", "sans", "mono"}) {
        SCOPED_TRACE(folder);
        engine::Files::instance().setSearchPaths({folder});
        if (std::string(folder) == "mono")
            EXPECT_NEAR(ratio(), 1.f, 0.1f);
        else
            EXPECT_GT(ratio(), 2.f);
    }
}

TEST_F(RenderTest, aFaceUsedLatelyStaysOpenWhileManySizesComeAndGo) {
    const std::shared_ptr<desktop::FontLibrary> fonts = desktop::FontLibrary::shared();
    ASSERT_NE(fonts, nullptr);
    const std::string path = desktop::FontLibrary::fallbackPath();
    // A style set on an open face marks it: a face closed and opened again has lost it.
    const auto marked = [&](int px) { return TTF_GetFontStyle(fonts->font(path, px)) != TTF_STYLE_NORMAL; };
    ASSERT_NE(fonts->font(path, 20), nullptr);
    TTF_SetFontStyle(fonts->font(path, 20), TTF_STYLE_BOLD);
    for (int px = 21; px < 80; ++px) {
        SCOPED_TRACE(px);
        ASSERT_NE(fonts->font(path, px), nullptr);
        TTF_SetFontStyle(fonts->font(path, px), TTF_STYLE_ITALIC);
        // Used after every new size, 20 is never the one closed, nor is the size before this one.
        EXPECT_TRUE(marked(20));
        if (px > 21) {
            EXPECT_TRUE(marked(px - 1));
        }
    }
    // The first sizes were closed to make room; asked for again, they open and measure at their size.
    EXPECT_FALSE(marked(21));
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(fonts->font(path, 21), "Wi", &w, &h), 0);
    EXPECT_EQ(h, TTF_FontHeight(fonts->font(path, 21)));
    EXPECT_GT(w, 10);
}

TEST_F(RenderTest, ImagesAreFreedOnceNoNodeUsesThem) {
    engine::Sprite* a = sprite("red.png", {10, 10});
    sprite("white.png", {50, 10});
    draw();
    EXPECT_EQ(canvas_->renderer().cachedImageCount(), 2u);
    a->removeFromParent();
    engine::AutoreleasePool::instance().drain();
    canvas_->renderer().collectUnused(engine::Director::instance());
    EXPECT_EQ(canvas_->renderer().cachedImageCount(), 1u);
    draw();
    EXPECT_PIXEL(15, 15, kBlack);
    EXPECT_PIXEL(55, 15, kWhite);
}

TEST_F(RenderTest, AFullyTransparentNodeLoadsNothingUntilItFadesIn) {
    engine::Node* parent = engine::Node::create();
    scene_->addChild(parent);
    engine::Sprite* title = sprite("white.png", {100, 40}, {0, 0}, parent);
    title->setOpacity(0);
    sprite("red.png", {10, 10}, {0, 0}, parent);
    parent->setOpacity(255);
    draw();
    EXPECT_EQ(canvas_->renderer().cachedImageCount(), 1u);
    EXPECT_PIXEL(110, 50, kBlack);
    parent->setOpacity(0);
    title->setOpacity(255);
    draw();
    EXPECT_PIXEL(15, 15, kBlack);
    EXPECT_PIXEL(110, 50, kBlack);
    parent->setOpacity(255);
    draw();
    EXPECT_EQ(canvas_->renderer().cachedImageCount(), 2u);
    EXPECT_PIXEL(110, 50, kWhite);
    EXPECT_PIXEL(15, 15, kRed);
}

TEST_F(RenderTest, AHiddenNodesImageIsDecodedAheadAndDrawnFromThatWhenItShows) {
    engine::Sprite* title = sprite("white.png", {100, 40});
    title->setOpacity(0);
    engine::Sprite* hidden = sprite("redblue.png", {10, 60});
    hidden->setVisible(false);
    sprite("red.png", {10, 10});
    draw();
    canvas_->renderer().finishPreparing();
    // Decoded, not yet among the images the frame draws.
    EXPECT_EQ(canvas_->renderer().preparedImageCount(), 2u);
    EXPECT_EQ(canvas_->renderer().cachedImageCount(), 1u);
    title->setOpacity(255);
    hidden->setVisible(true);
    draw();
    EXPECT_EQ(canvas_->renderer().preparedImageCount(), 0u);
    EXPECT_EQ(canvas_->renderer().cachedImageCount(), 3u);
    EXPECT_PIXEL(110, 50, kWhite);
    EXPECT_PIXEL(15, 65, kRed);
    EXPECT_PIXEL(45, 65, kBlue);
    // Once no scene holds it, what was decoded ahead goes too.
    engine::Sprite* later = sprite("white.png", {150, 70});
    later->setOpacity(0);
    title->removeFromParent();
    later->removeFromParent();
    engine::AutoreleasePool::instance().drain();
    engine::Director::instance().replaceScene(engine::Scene::create());
    draw();
    canvas_->renderer().finishPreparing();
    EXPECT_EQ(canvas_->renderer().preparedImageCount(), 0u);
}

TEST_F(RenderTest, ASheetANodeExpectsIsDecodedAheadAndKeptUntilItsFramesShow) {
    writeAtlas(dir_, "cards", 64, 32, 0, 0, 40, 0);
    auto& frames = engine::SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("cards.plist"));
    const std::string sheet = frames.texturePathOf("cards.plist");
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(frames.texturePathOf("missing.plist"), "");
    sprite("red.png", {10, 10});
    engine::Node* table = engine::Node::create();
    table->setExpectedSheets({sheet});
    scene_->addChild(table);
    draw();
    canvas_->renderer().finishPreparing();
    // Nothing shows a frame of it yet: decoded, waiting.
    EXPECT_EQ(canvas_->renderer().preparedImageCount(), 1u);
    // Frames drawn and collections run meanwhile keep it.
    for (int i = 0; i < 130; ++i) draw();
    EXPECT_EQ(canvas_->renderer().preparedImageCount(), 1u);
    engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("upright.png");
    ASSERT_NE(card, nullptr);
    card->setAnchorPoint({0, 0});
    card->setPosition({100, 10});
    table->addChild(card);
    draw();
    EXPECT_EQ(canvas_->renderer().preparedImageCount(), 0u);
    EXPECT_PIXEL(102, 14, kRed);
    EXPECT_PIXEL(117, 14, kBlue);
}

TEST_F(RenderTest, EveryFrameOfAFadeMatchesThatFrameDrawnAfresh) {
    engine::Sprite* moving = sprite("redblue.png", {20, 20});
    sprite("white.png", {120, 50});
    engine::Scene* next = engine::Scene::create();
    // Scaled copies the size of the screen and more, more than the darkening frames make ahead in one.
    for (int k = 0; k < 5; ++k) {
        engine::Sprite* wide = sprite("redblue.png", {static_cast<float>(k) * 7.f, 50}, {0, 0}, next);
        wide->setScale(12.f + static_cast<float>(k), 5.f);
        wide->setOpacity(static_cast<uint8_t>(90 + 30 * k));
    }
    sprite("red.png", {100, 10}, {0, 0}, next);
    // A paragraph, rendered ahead on the text thread, and a short label, rendered in the darkening
    // frames' own time: both as a frame drawn afresh renders them.
    for (auto [text, y] :
         {std::pair{"Place a bet on each circle, then deal: the best hand of five pays.", 80.f},
          std::pair{"DEAL", 62.f}}) {
        engine::Label* label = engine::Label::createWithTTF(text, "", 14);
        ASSERT_NE(label, nullptr);
        label->setAnchorPoint({0, 0});
        label->setPosition({4, y});
        next->addChild(label);
    }
    auto& d = engine::Director::instance();
    draw();
    d.replaceSceneWithFade(next, 1.0f);
    // Darkening only (the new scene's copies made a part a frame), a sprite moving under the black, the
    // switch to the new scene, brightening.
    for (int frame = 0; frame < 14; ++frame) {
        SCOPED_TRACE(frame);
        d.tick(frame == 3 ? 0.0 : 0.08);
        if (frame % 2 == 0) moving->setPosition({20.f + static_cast<float>(frame) * 3.f, 20});
        draw();
        auto fresh = desktop::OffscreenCanvas::create(kW, kH);
        ASSERT_NE(fresh, nullptr);
        fresh->draw(d);
        long differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const SDL_Color a = canvas_->pixel(x, y), b = fresh->pixel(x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        EXPECT_EQ(differing, 0);
    }
    d.tick(1.0);
    ASSERT_FALSE(d.isInTransition());
    draw();
    EXPECT_PIXEL(105, 15, kRed);
    EXPECT_PIXEL(25, 25, kBlack);
}

TEST_F(RenderTest, AVideoAdCoversTheScreenUntilItCloses) {
    sprite("white.png", {0, 0});
    plugins::AdMob::init();
    plugins::AdMob::setVideoSeconds(1.0);
    plugins::AdMob::cache("video");
    engine::Director::instance().runFor(0.1);
    ASSERT_TRUE(plugins::AdMob::isAvailable("video"));
    plugins::AdMob::show("video");
    ASSERT_TRUE(plugins::AdMob::isShowing());
    draw();
    EXPECT_TRUE(canvas_->renderer().isOverlayActive());
    EXPECT_FALSE(same(at(5, 5), kWhite));
    // A click does not end a video that closes by itself.
    EXPECT_TRUE(canvas_->renderer().clickOverlay());
    EXPECT_TRUE(plugins::AdMob::isShowing());
    engine::Director::instance().runFor(1.5);
    EXPECT_FALSE(plugins::AdMob::isShowing());
    draw();
    EXPECT_PIXEL(5, 5, kWhite);
}

TEST_F(RenderTest, GameServiceListsOpenAnOverlayThatAClickCloses) {
    sprite("white.png", {0, 0});
    plugins::GameService::submitScore("coin_balance", 120);
    plugins::GameService::unlockAchievement("first_win");
    const std::pair<const char*, void (*)()> requests[] = {
        {"one leaderboard", [] { plugins::GameService::showLeaderboard("coin_balance"); }},
        {"all leaderboards", [] { plugins::GameService::showAllLeaderboards(); }},
        {"achievements", [] { plugins::GameService::showAchievements(); }},
    };
    for (const auto& [what, request] : requests) {
        SCOPED_TRACE(what);
        draw();
        EXPECT_FALSE(canvas_->renderer().isOverlayActive());
        EXPECT_PIXEL(5, 5, kWhite);
        request();
        draw();
        EXPECT_TRUE(canvas_->renderer().isOverlayActive());
        EXPECT_FALSE(same(at(5, 5), kWhite));
        EXPECT_TRUE(canvas_->renderer().clickOverlay());
        EXPECT_FALSE(canvas_->renderer().isOverlayActive());
        EXPECT_FALSE(canvas_->renderer().clickOverlay());
    }
    draw();
    EXPECT_PIXEL(5, 5, kWhite);
}

TEST_F(RenderTest, ARepaintOfWhatChangedMatchesTheWholeFrameDrawnAfresh) {
    engine::Sprite* moved = sprite("redblue.png", {20, 20}, {0.5f, 0.5f});
    engine::Sprite* turned = sprite("white.png", {100, 50}, {0.5f, 0.5f}, nullptr, 2);
    turned->setRotation(30);
    engine::Sprite* faded = sprite("red.png", {90, 40}, {0, 0}, nullptr, 1);
    engine::Sprite* gone = sprite("white.png", {150, 70});
    engine::Sprite* under = sprite("red.png", {160, 20}, {0, 0}, nullptr, 3);
    sprite("white.png", {165, 25}, {0, 0}, nullptr, 4);
    engine::Label* text = engine::Label::createWithTTF("12", "", 16);
    text->setPosition({40, 80});
    scene_->addChild(text, 5);
    draw();
    EXPECT_TRUE(canvas_->renderer().lastFrameChanged());

    // One change of each kind: moved, turned and scaled, faded, removed, raised over a neighbour, retexted.
    moved->setPosition({60, 30});
    turned->setRotation(75);
    turned->setScale(1.4f);
    faded->setOpacity(90);
    gone->removeFromParent();
    under->setLocalZOrder(9);
    text->setString("345");
    engine::AutoreleasePool::instance().drain();
    draw();
    EXPECT_TRUE(canvas_->renderer().lastFrameChanged());
    EXPECT_LT(canvas_->renderer().pixelsPaintedLastFrame(), kW * kH);

    auto fresh = desktop::OffscreenCanvas::create(kW, kH);
    ASSERT_NE(fresh, nullptr);
    fresh->draw(engine::Director::instance());
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const SDL_Color a = canvas_->pixel(x, y), b = fresh->pixel(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderTest, AnUnchangedFrameRepaintsNothing) {
    engine::Sprite* s = sprite("redblue.png", {100, 50}, {0.5f, 0.5f});
    s->setRotation(20);
    draw();
    draw();
    EXPECT_FALSE(canvas_->renderer().lastFrameChanged());
    EXPECT_EQ(canvas_->renderer().pixelsPaintedLastFrame(), 0);
    EXPECT_PIXEL(92, 50, kRed);
    // The turned copy is made once and kept while the sprite keeps its turn.
    EXPECT_EQ(canvas_->renderer().cachedCopyCount(), 1u);
}

TEST_F(RenderTest, TheFirstFrameOfANewSceneKeepsNoneOfTheOldScenesCopies) {
    engine::Sprite* s = sprite("redblue.png", {100, 50}, {0.5f, 0.5f});
    s->setRotation(20);
    draw();
    ASSERT_EQ(canvas_->renderer().cachedCopyCount(), 1u);
    engine::Scene* next = engine::Scene::create();
    engine::Sprite* red = engine::Sprite::create("red.png");
    red->setAnchorPoint({0, 0});
    next->addChild(red);
    engine::Director::instance().replaceScene(next);
    draw();
    EXPECT_EQ(canvas_->renderer().cachedCopyCount(), 0u);
    EXPECT_EQ(canvas_->renderer().cachedImageCount(), 1u);
    EXPECT_PIXEL(2, 2, kRed);
}

TEST_F(RenderTest, TheCanvasWritesAReadablePng) {
    sprite("red.png", {0, 0});
    draw();
    const fs::path out = dir_ / "shot.png";
    ASSERT_TRUE(canvas_->savePng(out.string()));
    SDL_Surface* back = IMG_Load(out.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, kW);
    EXPECT_EQ(back->h, kH);
    SDL_FreeSurface(back);
    EXPECT_FALSE(canvas_->savePng((dir_ / "no_such_folder" / "x.png").string()));
}

/// Scaled copies: every pixel against the four texels around its sample point, and a copy made in bands
/// against the copy made whole; cuts of a packed image against the image.
namespace resampling {

namespace pixels = desktop::pixels;

/// Opaque or transparent throughout; fading in over a few texels from the edges; opaque, transparent and
/// in between at random; an atlas frame: opaque inside the rect sampled, transparent around it.
enum class Alpha { Opaque, Clear, SoftEdged, Random, Framed };

/// A source whose colours never repeat nearby; transparent texels keep colours too, which must not show.
SDL_Surface* source(int w, int h, Alpha kind, const SDL_Rect& frame) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 hash = (static_cast<Uint32>(x) * 73856093u) ^ (static_cast<Uint32>(y) * 19349663u);
            const int border = std::min({x, y, w - 1 - x, h - 1 - y});
            Uint32 alpha = 255;
            if (kind == Alpha::Clear) alpha = 0;
            if (kind == Alpha::SoftEdged) alpha = static_cast<Uint32>(std::clamp(border - 2, 0, 4) * 255 / 4);
            const SDL_Point at{x, y};
            if (kind == Alpha::Framed && !SDL_PointInRect(&at, &frame)) alpha = 0;
            if (kind == Alpha::Random) alpha = hash % 3 == 0 ? 0 : hash % 3 == 1 ? 255 : (hash >> 8) & 0xFF;
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = (alpha << 24) | (hash & 0xFFFFFF);
        }
    return s;
}

Uint32 texel(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

/// Where pixel i of one axis samples and how much of it the quad covers. The cases keep every value a
/// short binary fraction, so this is exact.
struct Tap {
    int first, second, weight, cover;
};
Tap tapOf(int i, double q0, double dq, double p0, double dp, int lo, int hi) {
    const double c = i + 0.5, q = std::clamp(q0 + dq * c - 0.5, double(lo), double(hi)), p = p0 + dp * c;
    const auto k = static_cast<int>(q);
    const double cover = std::clamp(std::min(p, 1 - p) / std::fabs(dp) + 0.5, 0.0, 1.0);
    return {k, std::min(k + 1, hi), static_cast<int>((q - k) * 16), static_cast<int>(cover * 255 + 0.5)};
}

/// The pixel a copy holds at (x, y), channel by channel (alpha, red, green, blue), and how far off the
/// integer sums may round it: none where all four texels are opaque, one where they blend by alpha.
std::array<double, 4> expected(const SDL_Surface* src, const pixels::Mapping& m, int x, int y, int& slack) {
    const Tap u = tapOf(x, m.u0, m.ux, m.s0, m.sx, m.texels.x, m.texels.x + m.texels.w - 1);
    const Tap v = tapOf(y, m.v0, m.vy, m.t0, m.ty, m.texels.y, m.texels.y + m.texels.h - 1);
    const long cover = std::lround(u.cover * v.cover / 255.0);
    const Uint32 t[4] = {texel(src, u.first, v.first), texel(src, u.second, v.first),
                         texel(src, u.first, v.second), texel(src, u.second, v.second)};
    const int w[4] = {(16 - u.weight) * (16 - v.weight), u.weight * (16 - v.weight),
                      (16 - u.weight) * v.weight, u.weight * v.weight};
    slack = 0;
    bool opaque = true;
    double a = 0;
    for (int k = 0; k < 4; ++k) {
        opaque = opaque && t[k] >> 24 == 255;
        a += w[k] * (t[k] >> 24);
    }
    if (cover == 0 || a == 0) return {0, 0, 0, 0};
    std::array<double, 4> out{};
    for (int channel = 1; channel < 4; ++channel) {
        const int shift = 24 - 8 * channel;
        for (int k = 0; k < 4; ++k)
            out[channel] += w[k] * ((t[k] >> shift) & 0xFF) * (opaque ? 1.0 : (t[k] >> 24) / a * 256);
        out[channel] = std::floor(out[channel] / 256 + (opaque ? 0 : 0.5));
    }
    out[0] = opaque ? double(cover) : std::round(a / 256 * cover / 255);
    slack = opaque ? 0 : 1;
    return out;
}

struct Case {
    const char* name;
    int srcW, srcH;
    Alpha alpha;
    SDL_Rect texels;
    int w, h;              // of the copy, mostly not a multiple of 4
    float ux, vy;          // texels a pixel, negative to flip
    float u0, v0;          // where the copy's left and top edges sample
    float s0, sx, t0, ty;  // where the quad lies in the copy: it covers part of it, its edges fade
};

// clang-format off
const Case kCases[] = {
    {"twice the size from an atlas frame, clamped at its right and bottom edge", 48, 40, Alpha::Framed,
     {5, 7, 19, 11}, 41, 25, 0.5f, 0.5f, 5, 7, 0, 1 / 64.f, 0, 1 / 32.f},
    {"half the size, soft-edged", 64, 64, Alpha::SoftEdged,
     {0, 0, 64, 64}, 31, 29, 2, 2, 0, 0, 0, 1 / 32.f, 0, 1 / 32.f},
    {"three quarters, partly transparent texels, edges fading in", 40, 30, Alpha::Random,
     {2, 3, 30, 20}, 45, 35, 0.75f, 0.75f, 2, 3, -1 / 16.f, 1 / 32.f, -1 / 32.f, 1 / 32.f},
    {"four times, flipped across, soft-edged", 24, 20, Alpha::SoftEdged,
     {1, 1, 22, 18}, 43, 77, -0.25f, 0.25f, 23, 1, 0, 1 / 64.f, 0, 1 / 64.f},
    {"the same size half a texel over, transparent", 30, 20, Alpha::Clear,
     {0, 0, 30, 20}, 30, 20, 1, 1, 0.5f, 0.5f, 0, 1 / 32.f, 0, 1 / 32.f},
    {"the same size half a texel over, opaque", 30, 20, Alpha::Opaque,
     {0, 0, 30, 20}, 30, 19, 1, 1, 0.5f, 0.5f, -1 / 32.f, 1 / 32.f, 0, 1 / 16.f},
};
// clang-format on

pixels::Mapping mappingOf(const Case& c) {
    pixels::Mapping m{};
    m.u0 = c.u0;
    m.ux = c.ux;
    m.v0 = c.v0;
    m.vy = c.vy;
    m.s0 = c.s0;
    m.sx = c.sx;
    m.t0 = c.t0;
    m.ty = c.ty;
    m.texels = c.texels;
    return m;
}

TEST(ResampleTest, EachPixelOfAnUprightCopyIsTheWeightedTexelsAroundItsSamplePoint) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* src = source(c.srcW, c.srcH, c.alpha, c.texels);
        SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        const pixels::Mapping m = mappingOf(c);
        pixels::resample(copy, src, m);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                int slack = 0;
                const std::array<double, 4> want = expected(src, m, x, y, slack);
                const Uint32 got = texel(copy, x, y);
                for (int channel = 0; channel < 4; ++channel) {
                    const double off = std::fabs(double((got >> (24 - 8 * channel)) & 0xFF) - want[channel]);
                    if (off > slack && ++wrong <= 3)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << channel << ": "
                                      << std::hex << got << std::dec << " wants " << want[channel];
                }
            }
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(copy);
        SDL_FreeSurface(src);
    }
}

TEST(ResampleTest, ACopyMadeInBandsInAnyOrderHasTheRowsOfTheCopyMadeWhole) {
    // Bands of each height, made last first, with copies of another sprite and of this one cut narrower
    // made between them on the same thread.
    for (const Case& c : kCases)
        for (const int band : {1, 2, 3, 5, 8}) {
            SCOPED_TRACE(std::string(c.name) + ", bands of " + std::to_string(band));
            SDL_Surface* src = source(c.srcW, c.srcH, c.alpha, c.texels);
            const Case& other = kCases[(&c - kCases + 1) % std::size(kCases)];
            SDL_Surface* otherSrc = source(other.srcW, other.srcH, other.alpha, other.texels);
            SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* banded = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* between =
                SDL_CreateRGBSurfaceWithFormat(0, other.w, other.h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* narrower =
                SDL_CreateRGBSurfaceWithFormat(0, c.w - 1, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(banded, nullptr, 0xDEADBEEF);
            pixels::resample(whole, src, mappingOf(c));
            for (int end = c.h; end > 0; end -= band) {
                pixels::resample(banded, src, mappingOf(c), std::max(0, end - band), end);
                pixels::resample(between, otherSrc, mappingOf(other), 0, 1);
                pixels::resample(narrower, src, mappingOf(c), 0, 1);
            }
            int differing = 0;
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) differing += texel(whole, x, y) != texel(banded, x, y);
            EXPECT_EQ(differing, 0);
            for (SDL_Surface* s : {src, otherSrc, whole, banded, between, narrower}) SDL_FreeSurface(s);
        }
}

TEST(PackedImageTest, ACutMadeInBandsOfAnyHeightHoldsTheImagesPixels) {
    // 150 x 130: the last tiles across and down are narrower. The top left tile is noise, kept raw; the
    // rest holds runs, from row 100 down (and in the narrow tiles throughout) running on over rows.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 150, 130, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) {
            const auto i = static_cast<Uint32>(y * image->w + x);
            const auto band = static_cast<Uint32>(y / 3) * 40503u,
                       step = static_cast<Uint32>(y < 100 ? x / 40 : 0);
            static_cast<Uint32*>(image->pixels)[y * image->pitch / 4 + x] =
                x < 64 && y < 64 ? i * 2654435761u : 0xFF000000u | (band + step * 977u);
        }
    const pixels::PackedImage packed(image);
    const SDL_Rect cuts[] = {
        {3, 5, 20, 9}, {50, 40, 90, 70}, {0, 0, 150, 130}, {100, 64, 50, 66}, {149, 129, 1, 1}};
    for (const SDL_Rect& r : cuts)
        for (const int band : {1, 7, 64, 130}) {
            SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                         std::to_string(r.h) + " in bands of " + std::to_string(band));
            SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(cut, nullptr, 0xDEADBEEF);
            for (int first = 0; first < r.h; first += band) packed.cutInto(r, cut, first, first + band);
            int differing = 0;
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x) differing += texel(cut, x, y) != texel(image, r.x + x, r.y + y);
            EXPECT_EQ(differing, 0);
            SDL_FreeSurface(cut);
        }
    SDL_FreeSurface(image);
}

}  // namespace resampling

/// A fade's black over the kept scene, against the blend each channel should get.
TEST(FadeBlendTest, BlackOverEveryPixelDarkensEachChannelAloneAndLeavesTheFrameOpaque) {
    // Every channel value sits in every lane of a four-pixel step and in the leftover pixels of a row.
    for (const int width : {1, 3, 4, 13, 259}) {
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, width, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < src->h; ++y)
            for (int x = 0; x < width; ++x) {
                const auto c = static_cast<Uint32>(y + x) & 0xFF;
                static_cast<Uint32*>(src->pixels)[y * src->pitch / 4 + x] =
                    (static_cast<Uint32>(x * 37) & 0xFF) << 24 | c << 16 | ((c * 7) & 0xFF) << 8 | (255 - c);
            }
        // Within the rounding the blend has always had: a level and a half.
        for (const int alpha : {1, 2, 64, 127, 128, 200, 254}) {
            SCOPED_TRACE(std::to_string(width) + " wide, alpha " + std::to_string(alpha));
            const SDL_Color black{0, 0, 0, static_cast<Uint8>(alpha)};
            SDL_Surface* over = SDL_CreateRGBSurfaceWithFormat(0, width, 256, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* filled = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
            desktop::pixels::fillOver(over, src, black);
            desktop::pixels::fill(filled, {0, 0, width, 256}, {0, 0, width, 256}, black);
            int wrong = 0, apart = 0;
            for (int y = 0; y < src->h; ++y)
                for (int x = 0; x < width; ++x) {
                    const Uint32 s = resampling::texel(src, x, y), d = resampling::texel(over, x, y);
                    apart += d != resampling::texel(filled, x, y);
                    bool ok = d >> 24 == 0xFF;
                    for (const int shift : {0, 8, 16}) {
                        const double kept = ((s >> shift) & 0xFF) * (255.0 - alpha) / 255.0;
                        ok = ok && std::abs(static_cast<double>((d >> shift) & 0xFF) - kept) < 1.5;
                    }
                    wrong += !ok;
                }
            EXPECT_EQ(wrong, 0);
            // The kept scene's fade and the fade drawn under an overlay give the same frame.
            EXPECT_EQ(apart, 0);
            SDL_FreeSurface(over);
            SDL_FreeSurface(filled);
        }
        SDL_FreeSurface(src);
    }
}

}  // namespace
