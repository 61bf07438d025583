// The app's own screens drawn offscreen with the build's placeholder art, checked from the pixels.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/Engine.h"
#include "shell/GameManager.h"
#include "support/LaunchedApp.h"
#include "support/ShellTest.h"

namespace engine {
// Test names and messages show a frame as "1280x800".
inline void PrintTo(const Size& s, std::ostream* os) {
    *os << static_cast<int>(s.width) << "x" << static_cast<int>(s.height);
}
}  // namespace engine

namespace {

namespace fs = std::filesystem;

// Canvas pixels, so x1 - x0 is the width, and a pixel at x1 or y1 is already outside.
struct PixelRect {
    int x0, y0, x1, y1;  // half-open, y down
};

// Each test runs once per frame size, against an app launched for that test alone. A test calls
// shoot() first and hands that copy to expectDrawnInItsBounds(), which redraws the canvas without
// the node and compares the two.
class ShellScreensTest : public ::testing::TestWithParam<engine::Size> {
  protected:
    void SetUp() override {
        frame_ = GetParam();
        app_.emplace(testsupport::currentTestFolderName("desktop_sdl_shell_"), frame_);
        // Borrowed from app_. A fatal failure here or below makes gtest skip the test body, so
        // tests use canvas_ without checking it.
        canvas_ = app_->canvasOrNull();
        ASSERT_NE(canvas_, nullptr);
        ASSERT_TRUE(app_->launched());
    }

    void TearDown() override {
        canvas_ = nullptr;
        app_.reset();
    }

    /// Draws and keeps a copy of the picture in the build folder for people to look at.
    std::vector<SDL_Color> shoot(const std::string& name) {
        canvas_->draw(engine::Director::instance());
        const fs::path out = fs::path(HT_BINARY_DIR) / "screenshots";
        std::error_code ec;
        // The error code overload reports failure without throwing, so a missing folder shows up
        // as a failed save below.
        fs::create_directories(out, ec);
        const std::string size = std::to_string(static_cast<int>(frame_.width)) + "x" +
                                 std::to_string(static_cast<int>(frame_.height));
        // EXPECT rather than ASSERT because gtest's fatal assertions need a function returning
        // void.
        EXPECT_TRUE(canvas_->savePng((out / (name + "_" + size + ".png")).string()));
        std::vector<SDL_Color> px;
        px.reserve(static_cast<std::size_t>(canvas_->width() * canvas_->height()));
        // Row by row, so pixel (x, y) lands at y * width + x, the index expectDrawnInItsBounds()
        // reads.
        for (int y = 0; y < canvas_->height(); ++y)
            for (int x = 0; x < canvas_->width(); ++x) px.push_back(canvas_->pixel(x, y));
        return px;
    }

    /// Not blank: no single colour covers more than 90 % of the screen, and there is some variety.
    static void expectNotBlank(const std::vector<SDL_Color>& px) {
        std::map<uint32_t, std::size_t> counts;
        // Packs the colour as 0xRRGGBB and leaves alpha out: 255, 128, 0 becomes 0xFF8000.
        for (const SDL_Color& c : px) ++counts[(uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b];
        std::size_t top = 0;
        for (const auto& [colour, n] : counts) top = std::max(top, n);
        // At 1280x800 there are 1,024,000 pixels, so the commonest colour must cover fewer than
        // 921,600. An empty picture fails too, as 0 is not less than 0.
        EXPECT_LT(static_cast<double>(top), 0.9 * static_cast<double>(px.size()));
        EXPECT_GT(counts.size(), 50u);
    }

    /// The node's content box on the canvas.
    PixelRect boundsOf(const engine::Node* n) const {
        const engine::AffineTransform t = n->nodeToWorldTransform();
        const engine::Size s = n->getContentSize();
        // All four corners are needed because rotation or a negative scale can make any of them
        // the extreme one.
        const engine::Vec2 corners[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}),
                                         t.apply({s.width, s.height})};
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const auto& c : corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        const engine::Size visible = engine::Director::instance().getVisibleSize();
        const float kx = static_cast<float>(canvas_->width()) / visible.width;
        const float ky = static_cast<float>(canvas_->height()) / visible.height;
        // World y points up and canvas y down, so the top edge y1 gives the smaller row. With a
        // canvas 800 high and ky 1, a node from y 100 to 200 covers rows 600 up to but not
        // including 701. The + 1 keeps a partly covered last pixel inside the half-open box.
        return {static_cast<int>(x0 * kx), static_cast<int>(static_cast<float>(canvas_->height()) - y1 * ky),
                static_cast<int>(x1 * kx) + 1,
                static_cast<int>(static_cast<float>(canvas_->height()) - y0 * ky) + 1};
    }

    /// Draws with and without `n`: it changed most of its bounds and nothing outside them.
    void expectDrawnInItsBounds(engine::Node* n, const std::vector<SDL_Color>& with) {
        // A node already hidden would give two equal pictures, and the setVisible(true) below
        // would change its state.
        ASSERT_TRUE(n->isVisibleInTree());
        const PixelRect r = boundsOf(n);
        ASSERT_LT(r.x0, r.x1);
        ASSERT_LT(r.y0, r.y1);
        // No time may pass between the shoot() behind `with` and this draw, since anything else
        // that moved would count as a change outside the node. Visibility is restored before any
        // check can return early.
        n->setVisible(false);
        canvas_->draw(engine::Director::instance());
        n->setVisible(true);
        // Leaves a band around each edge uncounted, to absorb rounding and soft edges. With x0 at
        // 600, columns 598 to 601 are neither in nor out.
        const int margin = 2;
        std::size_t inside = 0, changedInside = 0, changedOutside = 0;
        for (int y = 0; y < canvas_->height(); ++y)
            for (int x = 0; x < canvas_->width(); ++x) {
                const SDL_Color a = with[static_cast<std::size_t>(y * canvas_->width() + x)];
                const SDL_Color b = canvas_->pixel(x, y);
                const bool changed = a.r != b.r || a.g != b.g || a.b != b.b;
                const bool in =
                    x >= r.x0 + margin && x < r.x1 - margin && y >= r.y0 + margin && y < r.y1 - margin;
                const bool out =
                    x < r.x0 - margin || x >= r.x1 + margin || y < r.y0 - margin || y >= r.y1 + margin;
                if (in) {
                    ++inside;
                    changedInside += changed;
                }
                if (out) changedOutside += changed;
            }
        // Fails for a node at most 4 pixels wide or high, or one wholly off the canvas.
        ASSERT_GT(inside, 0u);
        // A share well below 1 leaves room for transparent parts of the image and for pixels that
        // match what lies behind them.
        EXPECT_GT(static_cast<double>(changedInside), 0.3 * static_cast<double>(inside))
            << "the node drew little of its bounds " << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1;
        EXPECT_EQ(changedOutside, 0u);
    }

    /// The first visible sprite below `root` showing the frame or file.
    static engine::Sprite* findSprite(engine::Node* root, const std::string& name) {
        // A hidden node ends the search of its whole subtree. Ancestors of `root` are not checked,
        // which is why expectDrawnInItsBounds() asks isVisibleInTree().
        if (!root || !root->isVisible()) return nullptr;
        if (auto* s = dynamic_cast<engine::Sprite*>(root);
            s && (s->getFrameName() == name || s->getFileName() == name))
            return s;
        for (engine::Node* c : root->getChildren())
            if (engine::Sprite* found = findSprite(c, name)) return found;
        return nullptr;
    }

    engine::Size frame_;
    // Optional because the launch needs the frame size, which SetUp() reads from the test
    // parameter.
    std::optional<testsupport::LaunchedApp> app_;
    desktop::OffscreenCanvas* canvas_ = nullptr;
};

TEST_P(ShellScreensTest, TheTitleMenuShowsItsTitleOverTheBackground) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    // During a transition the picture might not show this scene alone.
    ASSERT_FALSE(engine::Director::instance().isInTransition());
    const auto px = shoot("title_menu");
    expectNotBlank(px);
    engine::Sprite* title = findSprite(scene, "vlt-title_multi.png");
    ASSERT_NE(title, nullptr);
    expectDrawnInItsBounds(title, px);
}

TEST_P(ShellScreensTest, TheChooserShowsItsBalancePanel) {
    GameManager::sharedGameManager()->runScene(17);
    // Gives the scene change time to finish, which the transition check below confirms.
    engine::Director::instance().runFor(1.0);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(engine::Director::instance().isInTransition());
    const auto px = shoot("chooser");
    expectNotBlank(px);
    engine::Sprite* panel = findSprite(scene, "lir_gp-total_amount.png");
    ASSERT_NE(panel, nullptr);
    expectDrawnInItsBounds(panel, px);
}

// Gtest allows only letters, digits and underscores in these names, so the sizes are cast to int:
// 1280x800, with no decimal point.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ShellScreensTest,
                         ::testing::Values(engine::Size(1280, 800), engine::Size(1024, 768)),
                         [](const ::testing::TestParamInfo<engine::Size>& p) {
                             return std::to_string(static_cast<int>(p.param.width)) + "x" +
                                    std::to_string(static_cast<int>(p.param.height));
                         });

}  // namespace
