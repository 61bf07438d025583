/*
 * Drives the shell's screens through simulated taps and clock ticks, and checks where things
 * stand, which scene follows and what is saved, logged or sent to the ad and game services.
 * Screens builds the common state without running a launch: assets, a 1024 x 768 view, the scene
 * list and an empty log. A typical test sets flags on the game manager, shows a scene, taps,
 * advances the clock past an animation or transition and then looks at the result. Flags have to
 * be set before show, since the scenes read them while being built. Waiting times sit just before
 * or just after a known moment, so a change to an animation's length moves them too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/AppDelegate.h"
#include "app/SceneList.h"
#include "shell/GameSelectionScene.h"
#include "shell/HelloWorld.h"
#include "shell/MainMenuScene1.h"
#include "shell/MainMenuScene1BJ.h"
#include "shell/MainMenuScene2.h"
#include "shell/OtherGames.h"
#include "shell/Quenmoor.h"
#include "support/Assets.h"
#include "support/ShellTest.h"

using namespace testsupport;
using engine::Vec2;

namespace {

Vec2 centreOf(const engine::Node* n) {
    const engine::Size s = n->getContentSize();
    // The middle is taken in the node's own space and then converted, so parents, scale and
    // scrolling are included. The result can be passed straight to tap.
    return n->convertToWorldSpace({0.5f * s.width, 0.5f * s.height});
}

// Compares the node's position within its parent, not on the screen. The assertion on null returns
// before the node is used, but the calling test continues.
void expectAt(const engine::Node* n, Vec2 p, const char* what) {
    ASSERT_NE(n, nullptr) << what;
    EXPECT_NEAR(n->getPositionX(), p.x, 0.5) << what;
    EXPECT_NEAR(n->getPositionY(), p.y, 0.5) << what;
}

}  // namespace

/// A launched-looking app at 1024 x 768 with every listed asset present.
class Screens : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        writeExpectedAssets(resourceRoot());
        engine::Director::instance().setView(std::make_unique<engine::View>("test", engine::Size(w, h)));
        app::installSceneList();
        gm = GameManager::sharedGameManager();
        // Comes last so that log counts start at zero for the test and leave out what the set-up
        // wrote.
        engine::clearLog();
    }

    /// Runs scene `n` at once, as the first scene.
    engine::Scene* show(int n) {
        engine::Scene* s = app::createSceneFor(n);
        engine::Director::instance().runWithScene(s);
        return s;
    }
    engine::Scene* running() const { return engine::Director::instance().getRunningScene(); }
    // The -1 for no running scene cannot be mistaken for a screen, since the scene list builds
    // none for that number.
    int runningTag() const { return running() ? running()->getTag() : -1; }

    /// Ticks of 1/120 s until `seconds` more have passed.
    static void advance(double seconds) {
        // Rounds to whole ticks, so the time that really passes can differ by up to 1/240 s. For
        // example 0.63 s is 75.6 ticks and becomes 76, or 0.6333 s. Tests with tight margins have
        // to allow for that.
        const int ticks = static_cast<int>(std::lround(seconds * 120));
        for (int i = 0; i < ticks; ++i) engine::Director::instance().tick(1.0 / 120);
    }
    static int playedCount(const std::string& file) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. Files played since the audio engine's
        // list began are counted, however many scenes have run.
        for (const auto& p : engine::Audio::instance().played()) n += p.file == file;
        return n;
    }

    const float w = 1024, h = 768;
    GameManager* gm = nullptr;
    AppDelegate app;  // the application object, for opened links
};

// ---------------------------------------------------------------- title menu

class TitleMenu : public Screens {
  protected:
    MainMenuScene1* menu() { return layerOf<MainMenuScene1>(running()); }
};

TEST_F(TitleMenu, aTapDealsTheButtonsInOneEveryThirtyFiveHundredthsFromTheTopRight) {
    gm->setShowUpdate(false);
    gm->setToday(kToday);  // no bonus today: the fourth button is Store
    show(sceneMainMenu1);
    MainMenuScene1* m = menu();
    ASSERT_NE(m, nullptr);
    // Buttons wait beyond the top right corner, outside the 1024 x 768 view, until they are dealt
    // in.
    const Vec2 away(1.2f * w, 1.2f * h);
    expectAt(m->getPlayItem(), away, "play waits");
    EXPECT_EQ(m->getPlayItem()->getRotation(), -180.f);

    engine::Director::instance().tap({0.1f * w, 0.1f * h});
    // Absolute times from the tap: each button starts 0.35 s after the one before, reaches its
    // first point 0.35 s later and rests 0.05 s after that.
    struct Step {
        double start;
        engine::MenuItem* item;
        float restY;
    };
    // Only the row height differs between buttons. Starts are 0.35 s apart while a button needs
    // 0.40 s to come to rest, so each one is still settling when the next sets off.
    const Step steps[] = {{0.35, m->getPlayItem(), 0.8f},
                          {0.70, m->getOtherGamesItem(), 0.6f},
                          {1.05, m->getLeaderboardItem(), 0.4f},
                          {1.40, m->getStoreItem(), 0.2f}};
    struct Check {
        double at;
        const Step* step;
        int phase;  // 0 waiting, 1 at the first point, 2 at rest
    };
    std::vector<Check> checks;
    for (const Step& s : steps)
        for (int phase = 0; phase < 3; ++phase)
            checks.push_back({s.start + (phase == 0 ? -0.01 : phase == 1 ? 0.36 : 0.42), &s, phase});
    // The buttons' checks overlap in time and the clock cannot run backwards. Play rests at 0.77
    // s, but the next button must be seen waiting at 0.69 s, so the checks are run by time and not
    // by button.
    std::sort(checks.begin(), checks.end(), [](const Check& a, const Check& b) { return a.at < b.at; });
    double now = 0;
    for (const Check& c : checks) {
        // Steps of 1/240 s, finer than those of advance, because the checks lie as little as 0.02
        // s apart. It stops before passing the check time, and the 1e-9 keeps rounding from
        // costing a tick. The first check at 0.34 s is reached after 81 ticks, at 0.3375 s.
        for (; now + 1.0 / 240 <= c.at + 1e-9; now += 1.0 / 240) engine::Director::instance().tick(1.0 / 240);
        const engine::MenuItem* item = c.step->item;
        if (c.phase == 0) {
            expectAt(item, away, "not dealt yet");
        } else if (c.phase == 1) {
            // A button starts on the frame after its call-back, so allow that frame.
            EXPECT_NEAR(item->getPositionX(), 0.805f * w, 0.005f * w) << c.at;
            EXPECT_NEAR(item->getPositionY(), (c.step->restY + 0.005f) * h, 0.005f * h) << c.at;
            EXPECT_NEAR(item->getRotation(), 0.f, 0.01f) << c.at;  // upright after 0.3 s
        } else {
            expectAt(item, {0.82f * w, c.step->restY * h}, "at rest");
        }
    }
    EXPECT_EQ(m->getDailyBonusItem(), nullptr);
    // One deal sound per button. The taps made by other tests must not raise this number.
    EXPECT_EQ(playedCount("sound/deal.mp3"), 4);

    expectAt(m->getTitleSprite(), {0.32f * w, 0.5f * h}, "title");
    EXPECT_NEAR(m->getTitleCoolSprite()->getScale(), 0.75f, 1e-4);
    // The two title pictures have changed places by now: the first is fully transparent and the
    // second fully opaque.
    EXPECT_EQ(m->getTitleSprite()->getOpacity(), 0);
    EXPECT_EQ(m->getTitleCoolSprite()->getOpacity(), 255);
}

TEST_F(TitleMenu, onABonusDayTheFourthButtonIsDailyBonusAndStoreStaysAway) {
    gm->setShowUpdate(false);
    show(sceneMainMenu1);
    MainMenuScene1* m = menu();
    // The date is left as the fixture set it, which makes a bonus due. Asserting that here stops
    // the test early if this default changes.
    ASSERT_TRUE(m->isDailyBonusShown());
    engine::Director::instance().tap({0.1f * w, 0.1f * h});
    // The fourth button starts at 1.40 s and rests by 1.82 s, so 1.85 s is just enough.
    advance(1.85);
    expectAt(m->getDailyBonusItem(), {0.82f * w, 0.2f * h}, "daily bonus");
    expectAt(m->getStoreItem(), {1.2f * w, 1.2f * h}, "store");
    ASSERT_NE(m->getStoreItem()->getParent(), nullptr);  // in the menu, out of sight
}

TEST_F(TitleMenu, theFirstTapSubmitsTheScoresOnceAndLaterTapsChangeNothing) {
    gm->setShowUpdate(false);
    gm->setNumberOfCoins(640);
    gm->setLargestSingleWin(75);
    show(sceneMainMenu1);
    engine::Director::instance().tap({0.1f * w, 0.1f * h});
    // The second tap falls before the first button starts at 0.35 s, and the third comes after the
    // last one has come to rest. Neither may submit scores or deal again.
    advance(0.2);
    engine::Director::instance().tap({0.1f * w, 0.1f * h});
    advance(2.0);
    engine::Director::instance().tap({0.1f * w, 0.1f * h});
    const auto& scores = plugins::GameService::submittedScores();
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].leaderboard, "coin_balance");
    EXPECT_EQ(scores[0].score, 640);
    EXPECT_EQ(scores[1].leaderboard, "single_win");
    EXPECT_EQ(scores[1].score, 75);
    EXPECT_EQ(playedCount("sound/deal.mp3"), 4);
    expectAt(menu()->getPlayItem(), {0.82f * w, 0.8f * h}, "play stays");
}

TEST_F(TitleMenu, theUpdateNoticePagesThroughThreeTextsThenHidesWithoutSaving) {
    show(sceneMainMenu1);
    MainMenuScene1* m = menu();
    ASSERT_NE(m->getUpdateItem(), nullptr);
    ASSERT_NE(m->getUpdateLabel(), nullptr);
    EXPECT_EQ(m->getUpdateLabel()->getString(), LanguageManager::getString("UPDATE_TEXT1"));
    const Vec2 notice = centreOf(m->getUpdateItem());
    engine::Director::instance().tap(notice);
    EXPECT_EQ(m->getUpdateLabel()->getString(), LanguageManager::getString("UPDATE_TEXT2"));
    engine::Director::instance().tap(notice);
    EXPECT_EQ(m->getUpdateLabel()->getString(), LanguageManager::getString("UPDATE_TEXT3"));
    engine::Director::instance().tap(notice);
    EXPECT_FALSE(m->getUpdateItem()->isVisible());
    // The three taps on the notice were used up by it, so the menu still waits for the tap that
    // deals the buttons.
    EXPECT_TRUE(m->isWaitingForFirstTouch());
    // The flag changes in memory while the stored value stays true until something saves. The
    // settled menu test below covers that save.
    EXPECT_FALSE(gm->getShowUpdate());
    EXPECT_TRUE(engine::Settings::instance().getBool("SHOW_UPDATE"));  // the next save writes it
    EXPECT_EQ(playedCount("sound/MenuSound1.wav"), 3);
}

// A language that writes the notice long: each page starts from the notice's size and shrinks until
// its text fits the box; a short page after a long one is drawn at the full size again.
TEST_F(TitleMenu, eachUpdateNoticePageShrinksUntilItFitsAndAShortPageGrowsBack) {
    std::string words;
    // Eighty words make a text of 400 characters, meant to be far too long for the notice box at
    // full size.
    for (int i = 0; i < 80; ++i) words += "Wort ";
    std::ofstream(resourceRoot() / "en.json")
        << R"({"FONT": "fonts/arial.ttf", "UPDATE_TEXT1": ")" << words
        << R"(", "UPDATE_TEXT2": "kurz", "UPDATE_TEXT3": ")" << words << R"("})";
    // The language file has just been replaced, so the loaded strings have to be dropped before
    // the scene is built and reads them.
    LanguageManager::resetForTests();
    show(sceneMainMenu1);
    MainMenuScene1* m = menu();
    engine::Label* label = m->getUpdateLabel();
    ASSERT_NE(label, nullptr);
    const engine::Size box = label->getDimensions();
    // The unshrunk font size is one twentieth of the notice's height.
    const float fullSize = 0.05f * m->getUpdateItem()->getContentSize().height;
    const Vec2 notice = centreOf(m->getUpdateItem());
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_LE(label->getTextExtent().height, box.height);
        EXPECT_LE(label->getTextExtent().width, box.width);
        if (page == 2) {
            // The short page follows a shrunken one. If shrinking carried on from the last size
            // instead of starting afresh, this page would stay small.
            EXPECT_FLOAT_EQ(label->getFontSize(), fullSize);
        } else {
            EXPECT_LT(label->getFontSize(), fullSize);
        }
        // The tap turns to the next page. After the third page it hides the notice, and the loop
        // ends there.
        engine::Director::instance().tap(notice);
    }
}

TEST_F(TitleMenu, aTapBesideTheNoticeStartsTheDealAndTheNoticeStays) {
    show(sceneMainMenu1);
    MainMenuScene1* m = menu();
    // The point lies in the lower left corner, outside the notice. It therefore counts as the
    // menu's first touch, and the notice keeps its first page.
    engine::Director::instance().tap({5, 5});
    EXPECT_FALSE(m->isWaitingForFirstTouch());
    advance(2.0);
    EXPECT_TRUE(m->getUpdateItem()->isVisible());
    EXPECT_EQ(m->getUpdateStep(), 0);
}

TEST_F(TitleMenu, theButtonsLeadToTheirScreens) {
    struct Case {
        engine::MenuItem* (MainMenuScene1::*item)() const;
        int scene;
    };
    gm->setShowUpdate(false);
    // Daily Bonus can be tapped because the date is left alone and a bonus is due, as in the bonus
    // day test. Each pass shows a fresh menu, since the tap before it has left the screen.
    for (Case c : {Case{&MainMenuScene1::getPlayItem, sceneGameSelection},
                   Case{&MainMenuScene1::getLeaderboardItem, sceneLeaderboard},
                   Case{&MainMenuScene1::getDailyBonusItem, sceneDailyBonus}}) {
        show(sceneMainMenu1);
        engine::Director::instance().tap({0.1f * w, 0.1f * h});
        // Long enough for the fourth button to come to rest at 1.82 s, so that centreOf gives a
        // settled position. The 0.6 s after the tap covers the scene change.
        advance(1.9);
        engine::Director::instance().tap(centreOf((menu()->*c.item)()));
        advance(0.6);
        EXPECT_EQ(runningTag(), c.scene);
    }
}

TEST_F(TitleMenu, otherGamesOpensTheStoreSearchAndStays) {
    gm->setShowUpdate(false);
    show(sceneMainMenu1);
    engine::Director::instance().tap({0.1f * w, 0.1f * h});
    advance(1.9);
    engine::Director::instance().tap(centreOf(menu()->getOtherGamesItem()));
    advance(0.6);
    // The button opens a link instead of a scene, so the menu must still be running after the time
    // a scene change would take.
    EXPECT_EQ(runningTag(), sceneMainMenu1);
    ASSERT_EQ(app.openedURLs().size(), 1u);
    EXPECT_EQ(app.openedURLs()[0], MainMenuScene1::kStoreSearchURL);
}

TEST_F(TitleMenu, theBannerPollStopsAtTheFirstAvailableAnswerAndShowsNoBanner) {
    const std::string poll = "QMLOG MainMenuScene1 - showBannerAd";
    plugins::AdMob::setFillAvailable(false);
    // The banner is requested again after each change of availability, so that the poll has a new
    // answer to find.
    gm->cacheAdMobBanner();
    show(sceneMainMenu1);
    advance(2.0);
    EXPECT_GE(countLogged(poll), 3);
    EXPECT_TRUE(menu()->isScheduled("showBannerAd"));

    plugins::AdMob::setFillAvailable(true);
    gm->cacheAdMobBanner();
    advance(1.0);
    EXPECT_FALSE(menu()->isScheduled("showBannerAd"));
    const int polls = countLogged(poll);
    advance(2.0);
    // The same count after two more seconds confirms that polling has really stopped. An available
    // banner only ends the poll here; this menu does not show it.
    EXPECT_EQ(countLogged(poll), polls);
    EXPECT_TRUE(plugins::AdMob::shownRequests().empty());
}

TEST_F(TitleMenu, theTitleMenuAsksTheGameServiceToSignIn) {
    show(sceneMainMenu1);
    advance(0.5);
    // The cast turns the menu pointer into its listener base, so that both sides of the comparison
    // have the same type.
    EXPECT_EQ(plugins::GameService::getListener(), static_cast<plugins::GameServiceListener*>(menu()));
    EXPECT_TRUE(plugins::GameService::isSignedIn());
}

// ---------------------------------------------------------------- settled title menu

TEST_F(Screens, theSettledMenuSavesWhatEarlierScreensLeftUnsaved) {
    gm->setShowFinger(false);
    gm->setShowUpdate(false);
    show(sceneMainMenu2);
    // The fallback of true is the opposite of the expected value, so a key that was never written
    // cannot pass as saved.
    EXPECT_FALSE(engine::Settings::instance().getBool("SHOW_FINGER", true));
    EXPECT_FALSE(engine::Settings::instance().getBool("SHOW_UPDATE", true));
}

TEST_F(Screens, theSettledMenuShowsDailyBonusOrStoreInTheFourthPlace) {
    for (bool due : {true, false}) {
        // A day of 0 makes the bonus due, and kToday makes it already taken.
        gm->setToday(due ? 0 : kToday);
        show(sceneMainMenu2);
        auto* m = layerOf<MainMenuScene2>(running());
        ASSERT_NE(m, nullptr);
        engine::MenuItem* shown = due ? m->getDailyBonusItem() : m->getStoreItem();
        engine::MenuItem* hidden = due ? m->getStoreItem() : m->getDailyBonusItem();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getParent(), m->getMainMenu());
        // Unlike the first title menu, which keeps Store in the menu but out of sight, this one
        // does not create the button it leaves out.
        EXPECT_EQ(hidden, nullptr);
        expectAt(shown, {0.8f * w, 0.2f * h}, "fourth");
        expectAt(m->getPlayItem(), {0.8f * w, 0.8f * h}, "play");
        EXPECT_EQ(m->getMainMenu()->getChildren().size(), 4u);
    }
}

// ---------------------------------------------------------------- chooser

class Chooser : public Screens {
  protected:
    GameSelectionScene* chooser() { return layerOf<GameSelectionScene>(running()); }

    /// Scrolls the strip so the tile is on screen, then taps it.
    void tapTile(int scene) {
        GameSelectionScene* c = chooser();
        engine::ScrollView* strip = c->getTileStrip();
        engine::MenuItem* tile = c->tileForScene(scene);
        ASSERT_NE(tile, nullptr);
        const float inner = strip->getInnerContainerSize().width;
        const float tileMid = tile->getPositionX() + 0.5f * tile->getContentSize().width * tile->getScale();
        // The strip can move by its inner width less one screen, and the wanted offset puts the
        // tile's middle at mid-screen. With an inner width of 2024 and a middle at 1012 that is
        // (1012 - 512) / 1000, or 50 percent. Tiles near either end would need a value outside 0
        // to 100 and are clamped, so they end up off centre.
        const float percent = std::clamp((tileMid - 0.5f * w) / (inner - w) * 100.f, 0.f, 100.f);
        strip->scrollToPercentHorizontal(percent, 0.1f, false);
        // The scroll takes 0.1 s, so the tile has come to a stop before its position on screen is
        // read.
        advance(0.2);
        const Vec2 at = centreOf(tile);
        ASSERT_GT(at.x, 0);
        ASSERT_LT(at.x, w);
        engine::Director::instance().tap(at);
    }
};

TEST_F(Chooser, playThenEachTileLandsOnItsTable) {
    gm->setShowUpdate(false);
    // Without this the first visit would run the swipe demonstration, during which some tiles do
    // not answer taps.
    gm->setShowFinger(false);
    for (const auto& tile : GameSelectionScene::kTiles) {
        show(sceneMainMenu1);
        engine::Director::instance().tap({0.1f * w, 0.1f * h});
        advance(1.9);
        engine::Director::instance().tap(centreOf(layerOf<MainMenuScene1>(running())->getPlayItem()));
        advance(0.6);
        ASSERT_EQ(runningTag(), sceneGameSelection);
        tapTile(tile.scene);
        advance(0.4);
        EXPECT_EQ(runningTag(), tile.scene) << tile.image;
    }
}

TEST_F(Chooser, theBackButtonLeadsToTheSettledTitleMenu) {
    gm->setShowFinger(false);
    show(sceneGameSelection);
    engine::Director::instance().tap(centreOf(chooser()->getBackItem()));
    advance(0.6);
    EXPECT_EQ(runningTag(), sceneMainMenu2);
    EXPECT_EQ(playedCount("sound/MenuSound1.wav"), 1);
}

TEST_F(Chooser, tilesStandInARowHalfTheScreenHighATenthOfATileApart) {
    gm->setShowFinger(false);
    show(sceneGameSelection);
    GameSelectionScene* c = chooser();
    const engine::MenuItem* previous = nullptr;
    for (const auto& tile : GameSelectionScene::kTiles) {
        const engine::MenuItem* t = c->tileForScene(tile.scene);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getTag(), tile.scene);
        EXPECT_NEAR(t->getContentSize().height * t->getScale(), 0.5f * h, 0.01);
        // The first tile starts at 0.02 of the width, 20.48 here. Each later one starts 1.1 scaled
        // widths after the one before, the extra tenth being the gap.
        const float expectedX = previous ? previous->getPositionX() +
                                               previous->getContentSize().width * previous->getScale() * 1.1f
                                         : 0.02f * w;
        EXPECT_NEAR(t->getPositionX(), expectedX, 0.01);
        previous = t;
    }
    // The strip ends a tenth of a tile beyond the last tile, the same gap as between tiles.
    EXPECT_NEAR(c->getTileStrip()->getInnerContainerSize().width,
                previous->getPositionX() + previous->getContentSize().width * previous->getScale() * 1.1f,
                0.01);
}

TEST_F(Chooser, theFirstVisitDemonstratesTheSwipeWithFourTilesAsleepForThreeSeconds) {
    // The finger flag is left at its default, and that is what starts the demonstration.
    show(sceneGameSelection);
    GameSelectionScene* c = chooser();
    ASSERT_NE(c->getFingerSprite(), nullptr);
    EXPECT_FALSE(gm->getShowFinger());
    EXPECT_TRUE(engine::Settings::instance().getBool("SHOW_FINGER"));  // not saved here
    for (int scene : {9, 11, 12, 14}) EXPECT_FALSE(c->tileForScene(scene)->isEnabled()) << scene;
    for (int scene : {13, 15}) EXPECT_TRUE(c->tileForScene(scene)->isEnabled()) << scene;

    // A tap on a sleeping tile must do nothing. Half a second would be enough for the scene change
    // to show.
    engine::Director::instance().tap(centreOf(c->tileForScene(9)));
    advance(0.5);
    EXPECT_EQ(runningTag(), sceneGameSelection);

    advance(2.6);  // 3.1 s after the screen was built
    for (int scene : {9, 11, 12, 14}) EXPECT_TRUE(c->tileForScene(scene)->isEnabled()) << scene;
    advance(0.8);
    // About 3.9 s after the start the demonstration has scrolled the strip to about 30 percent.
    EXPECT_NEAR(c->getTileStrip()->getScrolledPercentHorizontal(), 30.f, 1.f);
    advance(2.5);  // the finger's 6.3 s are over
    // At 6.4 s the finger waits beyond the left edge of the screen.
    expectAt(c->getFingerSprite(), {-0.3f * w, 0.25f * h}, "finger leaves");
}

TEST_F(Chooser, everyVisitSubmitsBothScores) {
    gm->setShowFinger(false);
    show(sceneGameSelection);
    show(sceneGameSelection);
    const auto& scores = plugins::GameService::submittedScores();
    // Two visits with two scores each. Entries 2 and 3 belong to the second visit and show that it
    // submits again.
    ASSERT_EQ(scores.size(), 4u);
    EXPECT_EQ(scores[2].leaderboard, "coin_balance");
    EXPECT_EQ(scores[3].leaderboard, "single_win");
}

TEST_F(Chooser, theBalanceReadsWithThousandsSeparatorsAndShrinksForLongAmounts) {
    struct Case {
        int coins;
        const char* text;
        float scale;
    };
    gm->setShowFinger(false);
    for (Case c :
         {Case{999, "999", 1.f}, Case{1000, "1,000", 1.f}, Case{12345, "12,345", 1.f},
          Case{99999, "99,999", 1.f}, Case{100000, "100,000", 0.9f}, Case{1000000, "1,000,000", 0.8f},
          Case{12345678, "12,345,678", 0.8f}, Case{1000000000, "1,000,000,000", 0.8f},
          Case{INT32_MAX, "2,147,483,647", 0.8f}, Case{-4500, "-4500", 1.f}}) {
        gm->setNumberOfCoins(c.coins);
        show(sceneGameSelection);
        engine::Label* label = chooser()->getBalanceLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_FLOAT_EQ(label->getScale(), c.scale) << c.coins;
    }
}

// ---------------------------------------------------------------- splash

class Splash : public Screens, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(Splash, thePictureFillsTheScreenAndTheOneHandTableFollowsAfterOnePointTwoFiveSeconds) {
    const engine::Size frame = GetParam();
    // Replaces the 1024 x 768 view of the fixture, so this test must measure with frame and not
    // with w and h.
    engine::Director::instance().setView(std::make_unique<engine::View>("test", frame));
    show(sceneSplash);
    auto* splash = layerOf<Quenmoor>(running());
    ASSERT_NE(splash, nullptr);
    ASSERT_FALSE(splash->getChildren().empty());
    const engine::Rect box = splash->getChildren()[0]->getBoundingBox();
    EXPECT_NEAR(box.minX(), 0, 0.5);
    EXPECT_NEAR(box.minY(), 0, 0.5);
    EXPECT_NEAR(box.maxX(), frame.width, 0.5);
    EXPECT_NEAR(box.maxY(), frame.height, 0.5);

    advance(0.6);
    // A tap on the picture must not cut the wait short, which the checks at 1.23 s confirm.
    engine::Director::instance().tap({0.5f * frame.width, 0.5f * frame.height});
    advance(0.63);  // 1.23 s
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    EXPECT_EQ(runningTag(), sceneSplash);
    // Rounding to ticks gives 153 in all, or 1.275 s, just past the 1.25 s at which the change
    // begins.
    advance(0.04);
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    advance(0.3);
    EXPECT_EQ(runningTag(), sceneLetItRide1Hand);
    advance(3.0);
    // The space after the 1 keeps scene numbers such as 10 from matching. Waiting three more
    // seconds would show a timer that fires again.
    EXPECT_EQ(countLogged("QMLOG GameManager - runScene 1 "), 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, Splash, ::testing::Values(engine::Size(1024, 768), engine::Size(1920, 1080)),
                         [](const auto& info) {
                             // Names the cases by position, so a new frame size needs a name of
                             // its own here; test names within a suite must be unique.
                             return info.index == 0 ? std::string("fourByThree")
                                                    : std::string("sixteenByNine");
                         });

// ---------------------------------------------------------------- other games

TEST_F(Screens, otherGamesRowsSevenTilesAndClosingRaisesBothFlags) {
    show(sceneOtherGames);
    auto* og = layerOf<OtherGames>(running());
    ASSERT_NE(og, nullptr);
    float expectedX = 0.03f * w;
    for (int i = 0; i < 7; ++i) {
        engine::MenuItem* t = og->getTile(i);
        ASSERT_NE(t, nullptr) << i;
        EXPECT_NEAR(t->getContentSize().height * t->getScaleY(), 0.6f * h, 0.01);
        EXPECT_NEAR(t->getPositionX(), expectedX, 0.01);
        // The gap between tiles equals the left margin, 0.03 of the width. The running sum uses
        // each tile's scaled width, so tiles of different widths still line up.
        expectedX += t->getContentSize().width * t->getScaleX() + 0.03f * w;
    }
    // Calls the handler directly instead of tapping, so the tile does not have to be on screen.
    og->menuGoGame3(og->getTile(2));
    ASSERT_EQ(app.openedURLs().size(), 1u);
    EXPECT_EQ(app.openedURLs()[0], OtherGames::kTiles[2].storeLink);

    og->menuGoClose(nullptr);
    // Closing a second time must be harmless: the scale checked below is still 0.96.
    og->menuGoClose(nullptr);
    advance(0.4);
    EXPECT_TRUE(gm->getHideFilter());
    EXPECT_TRUE(gm->getHideGames());
    advance(1.0);
    EXPECT_NEAR(og->getScale(), 0.96f, 1e-4);
    // Closing raises the two flags but does not change the scene by itself.
    EXPECT_EQ(runningTag(), sceneOtherGames);
}

// ---------------------------------------------------------------- Three Card Poker title menus

TEST_F(Screens, theThreeCardPokerTitleDealsThreeButtonsAlongTheBottom) {
    gm->setToday(kToday);
    show(sceneMainMenu1BJ);
    auto* m = layerOf<MainMenuScene1BJ>(running());
    ASSERT_NE(m, nullptr);
    engine::Director::instance().tap({0.5f * w, 0.5f * h});
    // The third button is due at 1.45 s: it starts at 1.05 s and needs 0.40 s. The checks at about
    // 1.44 s and 1.46 s close in on that moment from both sides.
    advance(1.44);
    EXPECT_GT(std::abs(m->getStoreItem()->getPositionY() - 0.14f * h), 0.5f);
    advance(0.02);
    expectAt(m->getPlayItem(), {0.25f * w, 0.14f * h}, "play");
    expectAt(m->getOtherGamesItem(), {0.5f * w, 0.14f * h}, "other games");
    expectAt(m->getStoreItem(), {0.75f * w, 0.14f * h}, "store");
    // The title has shrunk to nothing by the time the buttons are in place.
    EXPECT_NEAR(m->getTitleSprite()->getScale(), 0.f, 1e-4);
    engine::Director::instance().tap(centreOf(m->getPlayItem()));
    advance(0.4);
    EXPECT_EQ(runningTag(), sceneThreeCardPoker);
}

TEST_F(Screens, theSettledThreeCardPokerTitleShowsExactlyThreeButtons) {
    for (bool due : {true, false}) {
        gm->setToday(due ? 0 : kToday);
        show(sceneMainMenu2BJ);
        auto* m = layerOf<MainMenuScene2BJ>(running());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->getMainMenu()->getChildren().size(), 3u);
        // Exactly one of Store and Daily Bonus is created, so the button that does not fit the day
        // must be null.
        EXPECT_EQ(due ? m->getStoreItem() : m->getDailyBonusItem(), nullptr);
    }
}

// ---------------------------------------------------------------- scene list

TEST_F(Screens, everySceneNumberWithAScreenBuildsOneTaggedWithItsNumber) {
    for (int n = -1; n <= 21; ++n) {
        engine::Scene* s = app::createSceneFor(n);
        // Scenes exist for 0 to 19 except 10 and 16. The loop also tries one number below the
        // range and two above it, where null is expected.
        const bool expected = n >= 0 && n <= 19 && n != 10 && n != 16;
        EXPECT_EQ(s != nullptr, expected) << n;
        if (!s) continue;
        EXPECT_EQ(s->getTag(), n);
        EXPECT_FALSE(s->getChildren().empty()) << n;
    }
    // These scenes were built without being run, so the pool is drained here to let go of them
    // within the test.
    engine::AutoreleasePool::instance().drain();
}

TEST_F(Screens, aScreenWhoseArtIsMissingStillBuildsAndLogs) {
    std::filesystem::remove_all(resourceRoot());
    // The folder itself is put back, so the screens face missing files and not a missing resource
    // root.
    std::filesystem::create_directories(resourceRoot());
    for (int n : {0, 1, 2, 3, 8, 17, 18}) {
        // Cleared for each screen, so that every one of them has to log its own missing art.
        engine::clearLog();
        show(n);
        advance(0.1);
        EXPECT_EQ(runningTag(), n);
        EXPECT_FALSE(engine::logLines().empty());
    }
}

// ---------------------------------------------------------------- template scene

TEST_F(Screens, theTemplateShowsNoAdUntilABannerIsAvailableThenOneAfterOnePointFiveSeconds) {
    plugins::AdMob::setFillAvailable(false);
    gm->cacheAdMobBanner();
    engine::Director::instance().runWithScene(HelloWorld::createScene());
    advance(3.0);
    // Both ad services are checked, since an ad from either one would break the rule.
    EXPECT_TRUE(plugins::AdMob::shownRequests().empty());
    EXPECT_TRUE(plugins::Chartboost::shownRequests().empty());

    plugins::AdMob::setFillAvailable(true);
    gm->cacheAdMobBanner();
    advance(0.6);  // the next poll answers yes
    // By now a poll has found the banner, but the 1.5 s delay is still running, so the count has
    // to be zero.
    const std::size_t before =
        plugins::AdMob::shownRequests().size() + plugins::Chartboost::shownRequests().size();
    EXPECT_EQ(before, 0u);
    advance(1.6);
    // Adding both services together leaves open which one supplies the ad and still demands
    // exactly one.
    EXPECT_EQ(plugins::AdMob::shownRequests().size() + plugins::Chartboost::shownRequests().size(), 1u);
    advance(5.0);
    // Five more seconds show that the ad is not requested over and over.
    EXPECT_EQ(plugins::AdMob::shownRequests().size() + plugins::Chartboost::shownRequests().size(), 1u);
}
