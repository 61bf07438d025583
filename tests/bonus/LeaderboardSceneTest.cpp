// The statistics screen: the numbers GameManager holds, a button per row to the game service, back.
#include "BonusFixture.h"

using namespace bonustest;

namespace {

// Checks that the screen's labels and buttons agree with what GameManager holds and what the
// plug-ins record; screen() looks the layer up at each call, so it has to follow open().
class Statistics : public BonusTest {
  protected:
    LeaderboardScene* screen() const { return runningLayer<LeaderboardScene>(); }
};

TEST_F(Statistics, theRowsShowTheStoredBalanceLargestWinAndEachGamesTotalWithThousandsGroups) {
    gm->setNumberOfCoins(1234567);
    gm->setLargestSingleWin(999);
    // Row 2 + g shows totals[g], because the balance and the largest win take rows 0 and 1; game
    // 2's 12345678 is thus expected in row 4 as "12,345,678".
    const int64_t totals[6] = {1000, 0, 12345678, 42, 99999, 100000};
    for (int g = 0; g < 6; ++g) gm->saveTotalWinnings(g, totals[g]);
    gm->saveUserDefaults();
    relaunch();  // read back from the store, as a later visit would
    // The manager is fetched again after the relaunch, and the scene factory set on it again,
    // before open() asks for a scene.
    gm = GameManager::sharedGameManager();
    gm->setSceneFactory(&sceneFor);

    open(sceneLeaderboard);
    LeaderboardScene* s = screen();
    ASSERT_NE(s, nullptr);
    const char* expected[8] = {"1,234,567", "999", "1,000", "0", "12,345,678", "42", "99,999", "100,000"};
    for (int row = 0; row < 8; ++row) {
        ASSERT_NE(s->getRowValue(row), nullptr) << row;
        EXPECT_EQ(s->getRowValue(row)->getString(), expected[row]) << row;
        EXPECT_EQ(s->getRowValue(row)->getScaleX(), 1.f) << "the row's number is not scaled";
        EXPECT_EQ(s->getRowTitle(row)->getString(),
                  LanguageManager::getString(LeaderboardScene::rows()[row].titleKey));
    }
    // The achievements row has a button but no number, so its value label is null.
    EXPECT_EQ(s->getRowValue(LeaderboardScene::kAchievementsRow), nullptr);
    EXPECT_EQ(s->getBalanceLabel()->getString(), "1,234,567");
    EXPECT_FLOAT_EQ(s->getBalanceLabel()->getScaleX(), 0.8f);
}

TEST_F(Statistics, eachButtonOpensItsLeaderboardAndTheLastTheAchievementsList) {
    open(sceneLeaderboard);
    LeaderboardScene* s = screen();
    ASSERT_NE(s, nullptr);
    const char* boards[8] = {"coin_balance",    "single_win",   "total_win_lir", "total_win_3card",
                             "total_win_4card", "total_win_bj", "total_win_rdp", "total_win_asp"};
    // Eight boards plus the achievements row make the nine presses behind the nine menu sounds
    // expected below.
    for (int row = 0; row < LeaderboardScene::kRows; ++row) ASSERT_TRUE(press(s->getRowButton(row))) << row;
    ASSERT_EQ(plugins::GameService::shownLeaderboards().size(), 8u);
    for (int row = 0; row < 8; ++row) EXPECT_EQ(plugins::GameService::shownLeaderboards()[row], boards[row]);
    EXPECT_EQ(plugins::GameService::achievementsShownCount(), 1);
    EXPECT_EQ(playedCount("sound/MenuSound1.wav"), 9);
}

TEST_F(Statistics, theListScrollsEveryRowIntoViewForAFingerTap) {
    open(sceneLeaderboard);
    LeaderboardScene* s = screen();
    engine::ScrollView* list = s->getScrollView();
    list->scrollToPercentVertical(100, 0.f);
    advance(0.1);
    engine::MenuItem* last = s->getRowButton(LeaderboardScene::kAchievementsRow);
    const engine::Size bs = last->getContentSize();
    // The middle of the button's own box, turned into world coordinates, is where a finger would
    // land.
    const engine::Vec2 centre = last->convertToWorldSpace({0.5f * bs.width, 0.5f * bs.height});
    EXPECT_TRUE(list->isPointInView(centre));
    EXPECT_GT(centre.y, 0.f);
    tap(last);
    EXPECT_EQ(plugins::GameService::achievementsShownCount(), 1);
}

TEST_F(Statistics, backSavesAndReturnsToTheTitleMenu) {
    open(sceneLeaderboard);
    gm->setLargestSingleWin(77);  // changed elsewhere without a save
    tap(screen()->getBackButton());
    // The store is read before any time passes, so the save has to happen in the tap itself and
    // not at the end of the scene change.
    EXPECT_EQ(storedInt("LARGEST_SINGLE"), 77);
    EXPECT_EQ(plugins::AdMob::cachedRequests().back(), "video");
    advance(0.6);
    EXPECT_EQ(runningSceneNumber(), sceneMainMenu2);
    EXPECT_EQ(plugins::AdMob::getListener(), nullptr);
}

TEST_F(Statistics, theTabletLoadsTheTabletAtlasAndThePhoneItsOwn) {
    for (bool tablet : {true, false}) {
        // Atlases cached by the tablet pass would still be found in the phone pass, where the -hd
        // one must be absent, so each pass starts with an empty cache and no open scene.
        engine::SpriteFrameCache::instance().removeAll();
        gm->setBannerHeight(tablet);
        sandbox_->clearScenes();
        open(sceneLeaderboard);
        EXPECT_EQ(engine::SpriteFrameCache::instance().hasAtlas("BJ_wrenfold_Template-hd.plist"), tablet);
        EXPECT_EQ(engine::SpriteFrameCache::instance().hasAtlas("BJ_wrenfold_Template-hd2.plist"), !tablet);
    }
}

}  // namespace
