/*
 * Tests application start-up: how the frame size picks layout, scale and asset folders, what is
 * stored and requested on launch, and how a failing settings store is reported. Most tests share
 * the Launch fixture, which prepares the assets, installs a view of the wanted size and then runs
 * the real launch call. Anything a launch should find, such as a stored balance or a settings path
 * that cannot be written, has to be set before launchAt. Time moves only when a test runs the
 * director, so scenes and notices are checked after a stated number of seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "app/AppDelegate.h"
#include "app/SaveNotice.h"
#include "support/Assets.h"
#include "support/ShellTest.h"

using namespace testsupport;

namespace {

struct FrameCase {
    float w, h;
    bool tablet;
    float scaleYofGame;
    float contentScale;
    std::vector<std::string> folders;
};

const FrameCase kFrames[] = {
    {1024, 768, true, 1.0f, 1.0f, {"Tablet", "iPhone"}},
    {2048, 1536, true, 2.0f, 0.5f, {"Tablet", "iPhone"}},
    {1280, 800, false, 1.25f, 0.8f, {"iPhone", "Tablet"}},
    {1920, 1080, false, 1.6875f, 0.5926f, {"iPhone", "Tablet"}},
    {960, 640, false, 1.0f, 1.0f, {"iPhone", "Tablet"}},  // exactly 3:2 is a phone
};

}  // namespace

class Launch : public ShellTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, because the assets are written below the resource root it
        // prepares.
        ShellTest::SetUp();
        writeExpectedAssets(resourceRoot());
    }
    void launchAt(float w, float h) {
        engine::Director::instance().setView(std::make_unique<engine::View>("device", engine::Size(w, h)));
        // A failed ASSERT in a helper leaves only the helper, so the calling test still runs on to
        // its own checks.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
    AppDelegate app;
};

class LaunchFrames : public Launch, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(LaunchFrames, theFrameChoosesLayoutScaleAndFolders) {
    const FrameCase& c = GetParam();
    launchAt(c.w, c.h);
    GameManager* gm = GameManager::sharedGameManager();
    engine::Director& d = engine::Director::instance();
    EXPECT_EQ(gm->getWideBanner(), c.tablet);
    EXPECT_NEAR(gm->getScaleYofGame(), c.scaleYofGame, 1e-4);
    EXPECT_NEAR(d.getContentScaleFactor(), c.contentScale, 1e-4);
    EXPECT_EQ(engine::Files::instance().getSearchPaths(), c.folders);
    EXPECT_EQ(app.getSearchPaths(), c.folders);
    EXPECT_EQ(d.getView()->getDesignResolutionSize(), engine::Size(c.w, c.h));
    // The log line stands for the tablet branch, so a phone frame must not produce it at all.
    EXPECT_EQ(countLogged("QMLOG setBannerHeight True"), c.tablet ? 1 : 0);
    EXPECT_NEAR(d.getAnimationInterval(), 1.0 / 60.0, 1e-12);

    const AppDelegate::Layout layout = AppDelegate::layoutFor({c.w, c.h});
    EXPECT_EQ(layout.tablet, c.tablet);
    EXPECT_EQ(layout.layoutHeight, c.tablet ? 768.f : 640.f);

    d.runFor(0.6);  // the title menu fades in
    ASSERT_NE(d.getRunningScene(), nullptr);
    EXPECT_EQ(d.getRunningScene()->getTag(), sceneMainMenu1);
}

INSTANTIATE_TEST_SUITE_P(Frames, LaunchFrames, ::testing::ValuesIn(kFrames), [](const auto& info) {
    // Test names may hold only letters, digits and underscores. The casts to int give 1024x768,
    // where a float would bring in a decimal point.
    return std::to_string(static_cast<int>(info.param.w)) + "x" +
           std::to_string(static_cast<int>(info.param.h));
});

TEST(LaunchLayout, aFrameWithoutAreaFallsBackToTheDefaultFrameAndLogs) {
    engine::setLogEcho(false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One frame for each way of having no usable area: zero width, zero height, both, negative,
    // not a number and infinite. Comparisons with NaN are false, so a plain test for a size of
    // zero or less would let it through.
    const engine::Size bad[] = {{0, 768}, {1024, 0}, {0, 0}, {-1024, 768}, {nan, 768}, {1024, INFINITY}};
    for (engine::Size frame : bad) {
        // Clearing inside the loop makes the count below belong to this frame alone.
        engine::clearLog();
        const AppDelegate::Layout layout = AppDelegate::layoutFor(frame);
        EXPECT_EQ(layout.frame, AppDelegate::kDefaultFrame);
        EXPECT_TRUE(std::isfinite(layout.contentScaleFactor));
        EXPECT_TRUE(std::isfinite(layout.scaleYofGame));
        EXPECT_EQ(engine::logLines().size(), 1u);
    }
}

TEST_F(Launch, aZeroHeightFrameLaunchesWithTheDefaultLayout) {
    launchAt(1024, 0);
    // The unusable size is replaced in the view itself and not just in the computed layout. The
    // scale of 1 and the wide banner match what the 1024 x 768 case expects.
    EXPECT_EQ(engine::Director::instance().getView()->getFrameSize(), AppDelegate::kDefaultFrame);
    EXPECT_EQ(engine::Director::instance().getContentScaleFactor(), 1.f);
    EXPECT_TRUE(GameManager::sharedGameManager()->getWideBanner());
}

TEST_F(Launch, withoutAViewLaunchCreatesOne) {
    // Guards the premise: if the fixture had left a view behind, the test would pass without
    // launch creating one.
    ASSERT_EQ(engine::Director::instance().getView(), nullptr);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(engine::Director::instance().getView(), nullptr);
    EXPECT_EQ(engine::Director::instance().getView()->getTitle(), AppDelegate::kWindowTitle);
}

TEST_F(Launch, launchRegistersTheTestDeviceAndWarmsTheAdCaches) {
    launchAt(1280, 800);
    EXPECT_EQ(plugins::AdMob::testDevices(), "5c48ad90ca3e3dd13eff2d865ba78ce8");
    const auto& admob = plugins::AdMob::cachedRequests();
    // Further requests may follow, so only the first two and their order are fixed. The size is
    // asserted because indexing a shorter list would be undefined.
    ASSERT_GE(admob.size(), 2u);
    EXPECT_EQ(admob[0], "video");
    EXPECT_EQ(admob[1], "bannerSmall");
    const auto& cb = plugins::Chartboost::cachedRequests();
    ASSERT_GE(cb.size(), 2u);
    EXPECT_EQ(cb[0], plugins::Chartboost::kLocationDefault);
    EXPECT_EQ(cb[1], plugins::Chartboost::kLocationLevelComplete);
}

TEST_F(Launch, aConfiguredTestDeviceReplacesTheDefault) {
    GameManager::sharedGameManager()->setAdTestDevices("0123456789abcdef0123456789abcdef");
    launchAt(1024, 768);
    EXPECT_EQ(plugins::AdMob::testDevices(), "0123456789abcdef0123456789abcdef");
}

TEST_F(Launch, theStoredBalanceIsInPlaceBeforeTheFirstScreen) {
    // A first launch leaves this flag true and writes 120 coins, as the new-install test below
    // shows. Setting it beforehand makes the store look used, so the 4321 coins are expected to
    // survive.
    engine::Settings::instance().setBool("firstRun", true);
    engine::Settings::instance().setInt("NUMBER_OF_COINS", 4321);
    launchAt(1024, 768);
    EXPECT_EQ(GameManager::sharedGameManager()->getNumberOfCoins(), 4321);
}

TEST_F(Launch, goingAwayAndBackMarksTheFreeCoinTimerAndTouchesNothingElse) {
    launchAt(1024, 768);
    GameManager* gm = GameManager::sharedGameManager();
    gm->setNumberOfCoins(999);  // not saved
    const bool sound = gm->getSoundEffectsOn();
    app.applicationDidEnterBackground();
    EXPECT_TRUE(gm->getUpdateFreeCoinTimer());
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    EXPECT_TRUE(gm->getUpdateFreeCoinTimer());
    EXPECT_EQ(gm->getSoundEffectsOn(), sound);
    // The 120 is the new-install balance. Finding it here shows that going away and coming back
    // did not write the unsaved 999.
    EXPECT_EQ(engine::Settings::instance().getInt("NUMBER_OF_COINS"), 120);
}

TEST_F(Launch, aFirstLaunchLeavesTheNewInstallSettingsOnDisk) {
    launchAt(1920, 1080);
    // Opening the file again makes the checks below read what was written, not what launch left in
    // memory.
    engine::Settings::instance().open(settingsFile());
    auto& s = engine::Settings::instance();
    EXPECT_TRUE(s.getBool("firstRun"));
    EXPECT_EQ(s.getInt("NUMBER_OF_COINS"), 120);
    EXPECT_EQ(s.getInt("COINS_BACKUP"), 100);
    EXPECT_EQ(s.getInt("DAILY_MULTIPLE"), 10);
    EXPECT_FALSE(s.hasKey("averageUsed"));
}

namespace {
// Looks the notice up in the scene running now, so a fresh call is needed after each scene change.
// Null means no scene or no notice.
engine::Node* saveNotice() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene ? scene->getChildByTag(app::kSaveNoticeTag) : nullptr;
}
}  // namespace

TEST_F(Launch, aStoreThatWritesShowsNoSaveNotice) {
    launchAt(1280, 800);
    engine::Director::instance().runFor(2.0);
    EXPECT_EQ(saveNotice(), nullptr);
}

TEST_F(Launch, aStoreThatCannotWriteTellsThePlayerUntilATapClosesTheNotice) {
    // A data folder below a file: nothing can be written there, not even by root.
    { std::ofstream(dir() / "blocker") << "a file"; }
    // The path leads through a regular file, so its folders cannot be created. It has to be opened
    // before the launch, whose first save then fails.
    engine::Settings::instance().open((dir() / "blocker" / "data" / "settings.json").string());
    launchAt(1280, 800);
    engine::Director& d = engine::Director::instance();
    d.runFor(1.0);
    ASSERT_NE(saveNotice(), nullptr);
    EXPECT_TRUE(saveNotice()->getChildByTag(1)->isVisible());
    // Not closed yet: the next screen shows it too.
    GameManager* gm = GameManager::sharedGameManager();
    gm->runScene(sceneGameSelection);
    d.runFor(1.0);
    ASSERT_NE(saveNotice(), nullptr);
    // This is the panel of the second screen's notice. The tap hides it without destroying it, so
    // the pointer can still be read after the tap.
    engine::Node* panel = saveNotice()->getChildByTag(1);
    const engine::Size size = panel->getContentSize();
    d.tap(panel->convertToWorldSpace({0.5f * size.width, 0.5f * size.height}));
    d.runFor(0.5);
    EXPECT_FALSE(panel->isVisible());
    // Closed for the rest of the run, though every save still fails.
    gm->setNumberOfCoins(777);
    gm->saveUserDefaults();
    gm->runScene(sceneMainMenu1);
    d.runFor(1.0);
    // Shows that the notice is gone because it was closed and not because saving began to work.
    // The balance of 777 lives on in memory across the scene change.
    EXPECT_TRUE(engine::Settings::instance().writeFailed());
    EXPECT_EQ(saveNotice(), nullptr);
    EXPECT_EQ(GameManager::sharedGameManager()->getNumberOfCoins(), 777);
}

TEST(AppDelegateContext, asksForEightBitColourAndAlphaWith24BitDepthAnd8BitStencil) {
    AppDelegate app;
    const engine::GLContextAttributes a = app.glContextAttributes();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
}
