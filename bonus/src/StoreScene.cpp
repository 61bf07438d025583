/*
 * Builds the full-screen store on top of CoinScreen. init() settles first whether a share is
 * offered, then draws the background and the banner, because the banner's scaled height decides
 * where the column's first section starts. The balance panel and the back button go above both,
 * and leaving the screen deals with a pending reward before the settings are saved.
 */
#include "bonus/StoreScene.h"

#include <algorithm>

#include "ScreenParts.h"
#include "bonus/BonusRules.h"
#include "screen_kit/Fallbacks.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

using namespace engine;

namespace {
// The column spans nearly the whole height; its top passes under the banner.
constexpr float kViewHeight = 0.98f;
constexpr float kViewTop = 0.98f;
constexpr int kBannerZ = 10;
constexpr int kTopControlsZ = 12;
}  // namespace

StoreScene::StoreScene() : CoinScreen({1.0f, kViewHeight, kViewTop}) {}

Scene* StoreScene::createScene() { return shell::createSceneWith<StoreScene>(); }

StoreScene* StoreScene::create() { return shell::createScreen<StoreScene>(); }

bool StoreScene::init() {
    if (!Layer::init()) return false;
    GameManager* gm = GameManager::sharedGameManager();
    // visibleSize is used below but not assigned in this method, so this call stays ahead of its
    // first use.
    initCoinScreen(bonus::shareOffered(GameManager::localDay(), gm->getLastShareDay(), gm->getLastShareDate(),
                                       gm->getTotalShares()));
    log("QMLOG StoreScene 1");
    const float h = visibleSize.height;

    Sprite* background = bonus::detail::addFullScreenFrame(this, "bj_background.png", 0);
    Sprite* banner = bonus::detail::addTopBanner(this, "bj_store-top.png", background, kBannerZ);
    log("QMLOG StoreScene 2");

    // The section starts below the banner, which lies over the top of the column.
    const float bannerBottom = banner->getScaleY() * banner->getContentSize().height;
    // The column's view begins 0.02 h below the screen's top, so that much of the banner does not
    // count. With h = 800 and a banner 160 high the offset is 160 - 16 + 16 = 160; a banner
    // shorter than 16 leaves just the 16 of spacing.
    loadScrollView(std::max(0.f, bannerBottom - (1.f - kViewTop) * h) + 0.02f * h);
    log("QMLOG StoreScene 3");

    const bonus::detail::BalancePanel panel =
        bonus::detail::loadBalancePanel(this, visibleSize, kTopControlsZ, kBalancePanelTag);
    balancePanel = panel.panel;
    balanceLabel = panel.label;
    const bonus::detail::BackButton back = bonus::detail::loadBackButton(
        this, visibleSize, kTopControlsZ, kBackMenuTag, [this](MenuItem* item) { menuGoBack(item); });
    backMenu = back.menu;
    backButton = back.button;
    log("QMLOG StoreScene 4");
    return true;
}

void StoreScene::updateCoinsStatus() { bonus::detail::updateCoinsStatus(balanceLabel); }

void StoreScene::menuGoBack(MenuItem*) {
    // The fade runs 0.5 s; a second tap meanwhile would ask for a second title menu.
    if (leaving_) return;
    leaving_ = true;
    // Comes before saveUserDefaults(), so what it changes in the settings is part of the save.
    if (isRewardPending()) addFBCoins(0);
    plugins::AdMob::cache("video");
    gameManager->saveUserDefaults();
    gameManager->playSoundEffect("sound/MenuSound1.wav");
    gameManager->runScene(sceneMainMenu2);
}
