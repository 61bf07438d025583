/*
 * Checks the coin overlay that sits on top of a running table scene, and at the end that three
 * bonus screens can be built. The fixture adds the overlay's scene to a table scene; the tests
 * then call the button handlers directly and move time with advance(). Results are read from
 * GameManager, the settings store, the recorded sounds and the plug-ins' listeners. The overlay
 * asks to be closed by a flag, so tests that need it gone remove its scene and drain the
 * autorelease pool themselves.
 */
#include <gtest/gtest.h>

#include "bonus/DailyBonusScene.h"
#include "bonus/LeaderboardScene.h"
#include "bonus/StoreScene.h"
#include "bonus/StoreSceneLIR1Hand.h"
#include "shell/Coins.h"
#include "support/Assets.h"
#include "support/ShellTest.h"

using namespace testsupport;

namespace {

/// Stands in for the application object, which records opened links.
class NoApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
};

StoreSceneLIR1Hand* overlayOf(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* o = dynamic_cast<StoreSceneLIR1Hand*>(child)) return o;
    return nullptr;
}

}  // namespace

class Overlay : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        writeExpectedAssets(resourceRoot());
        engine::Director::instance().setView(std::make_unique<engine::View>("test", engine::Size(1024, 768)));
        gm = GameManager::sharedGameManager();
        table = engine::Scene::create();
        engine::Director::instance().runWithScene(table);
        overlayScene = StoreSceneLIR1Hand::createScene();
        table->addChild(overlayScene, 300, 1200);  // as the one-hand table holds it
        overlay = overlayOf(overlayScene);
        ASSERT_NE(overlay, nullptr);
    }
    static void advance(double seconds) {
        // Rounds to whole ticks of 1/120 s: 0.25 gives 30 and 0.26 gives 31, together about 0.508
        // s, just past the half second the growth takes.
        const int ticks = static_cast<int>(seconds * 120 + 0.5);
        for (int i = 0; i < ticks; ++i) engine::Director::instance().tick(1.0 / 120);
    }
    GameManager* gm = nullptr;
    engine::Scene* table = nullptr;
    engine::Scene* overlayScene = nullptr;
    StoreSceneLIR1Hand* overlay = nullptr;
    NoApp app;
};

TEST_F(Overlay, itGrowsFromATenthToFullSizeInHalfASecond) {
    EXPECT_NEAR(overlay->getScale(), 0.1f, 1e-4);
    advance(0.25);
    EXPECT_GT(overlay->getScale(), 0.1f);
    EXPECT_LT(overlay->getScale(), 1.f);
    advance(0.26);
    EXPECT_NEAR(overlay->getScale(), 1.f, 1e-4);
}

TEST_F(Overlay, itListensToBothPlugInsUntilItIsDestroyed) {
    EXPECT_EQ(plugins::AdMob::getListener(), static_cast<plugins::AdMobListener*>(overlay));
    EXPECT_EQ(plugins::Facebook::getListener(), static_cast<plugins::FacebookListener*>(overlay));
    // The removal drops the table's hold and the drain releases what the pool still holds; only
    // then can the destructor give up the listener slots.
    overlayScene->removeFromParentAndCleanup(true);
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(plugins::AdMob::getListener(), nullptr);
    EXPECT_EQ(plugins::Facebook::getListener(), nullptr);
}

TEST_F(Overlay, closeAsksTheTableWithTheTapSoundAndRemovesNothing) {
    overlay->menuGoBack(overlay->getCloseButton());
    EXPECT_TRUE(gm->getHideStore());
    ASSERT_EQ(engine::Audio::instance().played().size(), 1u);
    EXPECT_EQ(engine::Audio::instance().played()[0].file, "sound/MenuSound1.wav");
    EXPECT_EQ(overlayScene->getParent(), table);
}

TEST_F(Overlay, theLikeRewardPaysFiftyCoinsOneAndAHalfSecondsLaterAndBlocksCloseMeanwhile) {
    gm->setNumberOfCoins(200);
    ASSERT_NE(overlay->getLikeButton(), nullptr);
    overlay->menuGoBuyFREE(overlay->getLikeButton());
    ASSERT_EQ(app.openedURLs().size(), 1u);
    // One second in, the reward is still half a second away, so close must leave the flag unset.
    advance(1.0);
    overlay->menuGoBack(overlay->getCloseButton());
    EXPECT_FALSE(gm->getHideStore());
    EXPECT_EQ(gm->getNumberOfCoins(), 200);

    overlay->menuGoBuyFREE(overlay->getLikeButton());  // a second tap pays no second time
    // 1.0 s and 0.55 s make 186 ticks, or 1.55 s since the first tap, so exactly one reward of 50
    // has landed on the 200.
    advance(0.55);
    EXPECT_EQ(gm->getNumberOfCoins(), 250);
    EXPECT_FALSE(gm->getShowFacebook());
    EXPECT_EQ(engine::Settings::instance().getInt("NUMBER_OF_COINS"), 250);
    EXPECT_FALSE(engine::Settings::instance().getBool("SHOW_FB", true));
    // Long enough for a reward started by the second tap to land as well, if there were one.
    advance(2.0);
    EXPECT_EQ(gm->getNumberOfCoins(), 250);

    overlay->menuGoBack(overlay->getCloseButton());
    EXPECT_TRUE(gm->getHideStore());
}

TEST_F(Overlay, theRewardSaturatesAtTheTopOfTheBalance) {
    // Ten below the limit, a reward of 50 would overflow by 40; the balance stops at INT32_MAX
    // instead.
    gm->setNumberOfCoins(INT32_MAX - 10);
    overlay->menuGoBuyFREE(overlay->getLikeButton());
    advance(1.6);
    EXPECT_EQ(gm->getNumberOfCoins(), INT32_MAX);
}

TEST_F(Overlay, withTheLikeRewardTakenTheOverlayHasNoLikeRowAndClosesAtOnce) {
    gm->setShowFacebook(false);
    // The overlay from SetUp was built while the like reward was on offer, so the changed flag
    // needs a new one to show its effect.
    engine::Scene* again = StoreSceneLIR1Hand::createScene();
    table->addChild(again, 300, 1201);
    StoreSceneLIR1Hand* second = overlayOf(again);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getLikeButton(), nullptr);
    second->menuGoBack(second->getCloseButton());
    EXPECT_TRUE(gm->getHideStore());
}

TEST_F(Overlay, itNeverOffersAShareAndPaysNothingOnShareAnswersItDidNotAskFor) {
    EXPECT_FALSE(overlay->isShareShown());
    EXPECT_EQ(overlay->getShareButton(), nullptr);
    // The share flag is on, so the missing share button is the overlay's own rule and not the
    // flag's doing.
    ASSERT_TRUE(gm->getShareFB());
    gm->setNumberOfCoins(200);
    overlay->onSharedSuccess("");
    overlay->onSharedCancel();
    EXPECT_EQ(gm->getNumberOfCoins(), 200);
    EXPECT_EQ(gm->getTotalShares(), 0);
    EXPECT_EQ(gm->getLastShareDay(), 0);
}

TEST_F(Overlay, theLikeRewardIsHeldFromTheTapAndPaidIfTheOverlayGoesFirst) {
    gm->setNumberOfCoins(200);
    overlay->menuGoBuyFREE(overlay->getLikeButton());
    // The tap alone already stores the 50 as a pending credit and clears the offer flag; no time
    // has been advanced.
    EXPECT_EQ(engine::Settings::instance().getDouble("PENDING_CREDIT"), 50.0);
    EXPECT_FALSE(engine::Settings::instance().getBool("SHOW_FB", true));
    // No tick has run since the tap, so the payment comes from the overlay going away: 200 + 50 =
    // 250, and the pending credit falls back to 0.
    overlayScene->removeFromParentAndCleanup(true);
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(gm->getNumberOfCoins(), 250);
    EXPECT_EQ(engine::Settings::instance().getInt("NUMBER_OF_COINS"), 250);
    EXPECT_EQ(engine::Settings::instance().getDouble("PENDING_CREDIT"), 0.0);
}

class BonusScreens : public ShellTest {};

TEST_F(BonusScreens, eachOffersASceneHoldingItsLayer) {
    for (engine::Scene* s :
         {StoreScene::createScene(), DailyBonusScene::createScene(), LeaderboardScene::createScene()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getChildren().size(), 1u);
    }
    engine::AutoreleasePool::instance().drain();
}
