// The free-coins video and its timer, the download-bonus panel, the coin-screen overlay, the
// instructions pull-out, the payouts panel and the plug-in call-backs of the one-hand table.
#include "OneHandConstants.h"
#include "bonus/StoreSceneLIR1Hand.h"
#include "let_it_ride/LetItRide1HandGameplayScene.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "table_kit/TableKit.h"

using namespace engine;
using namespace one_hand;

namespace {
constexpr const char* kVideoPlacement = "video";
constexpr const char* kCollectNow = "Collect\nNow";
}  // namespace

// ---------------------------------------------------------------------------------------------
// timer

void LetItRide1HandGameplayScene::initiateFreeCoinStuff() {
    videoRequested = false;
    const bool due = freeCoinsClock.start(static_cast<int64_t>(gameManager->getLastWatchedVideo()), now());
    secondsUntilFreeCoins = due ? 0 : freeCoinsClock.secondsLeft(now());
    if (due) freeCoinsReady = true;
}

void LetItRide1HandGameplayScene::updateFreeCoinCounter(float) {
    secondsUntilFreeCoins = freeCoinsClock.secondsLeft(now());
    if (secondsUntilFreeCoins >= 1) {
        if (freeCoinsLabel) freeCoinsLabel->setString(lir::countdownText(secondsUntilFreeCoins));
        return;
    }
    secondsUntilFreeCoins = 0;
    unschedule("updateFreeCoinCounter");
    // A video already on its way keeps its request, so its award is not lost.
    if (!videoShowing && !award.inFlight()) videoRequested = false;
    freeCoinsReady = true;
    plugins::Chartboost::cache(plugins::Chartboost::kLocationDefault);
    plugins::AdMob::cache(kVideoPlacement);
    schedule([this](float dt) { determineShowAd(dt); }, "determineShowAd", 0.5f);
    if (!freeCoinsLabel || !freeCoinsButton) return;
    freeCoinsLabel->setString(kCollectNow);
    freeCoinsLabel->stopAllActions();
    freeCoinsLabel->runAction(
        repeat(sequence(delayTime(0.6), callFuncN([this](Node* n) { setWhiteOnSprite(n, 0); }),
                        delayTime(0.6), callFuncN([this](Node* n) { setNonWhiteOnSprite(n, 0); })),
               5));
    freeCoinsButton->runAction(repeat(sequence(delayTime(0.6), scaleBy(0.2, 1.1f), scaleBy(0.1, 1.f / 1.05f),
                                               scaleBy(0.1, 1.05f), scaleBy(0.2, 1.f / 1.1f)),
                                      5));
}

void LetItRide1HandGameplayScene::determineShowAd(float) {
    unschedule("determineShowAd");
    plugins::AdMob::cache(kVideoPlacement);
    freeCoinsOfferActive = true;
    showFreeCoinsAnswering(true);
    downloadOfferShown = downloadOfferClicked = downloadViaChartboost = false;

    const LocalTime date = Clock::localTime();
    if (date.month <= 2 && date.year < 2018) return;
    if (Random::intRange(0, 10) > 5) return;
    const int r = Random::intRange(0, 10);
    const bool allowed = gameManager->getDisplayBonusDownload();
    if (r < 7 && allowed && plugins::Chartboost::isAvailable(plugins::Chartboost::kLocationDefault)) {
        downloadViaChartboost = true;
        downloadOfferShown = true;
    } else if (allowed && plugins::AdMob::isAvailable(kVideoPlacement)) {
        downloadOfferShown = true;
    }
    if (downloadOfferShown) loadMenuDownloadGame();
}

void LetItRide1HandGameplayScene::menuGoFreeCoins(MenuItem*) {
    // The coin screen lies over the table and listens to the ads while it is open.
    if (!freeCoinsOfferActive || overlayOpen || videoRequested) return;
    if (secondsUntilFreeCoins >= 1) {
        table_kit::playRefusedSound();
        return;
    }
    videoRequested = true;
    if (freeCoinsButton) freeCoinsButton->setEnabled(false);
    if (downloadOfferShown)
        showDownloadGame();
    else
        showAd();
}

void LetItRide1HandGameplayScene::showAd() {
    if (dealButton) dealButton->setEnabled(false);
    disableAllChipButtons();
    deActivateBettingAreas();

    bool shown = false;
    auto showChartboost = [&] {
        plugins::Chartboost::show(plugins::Chartboost::kLocationDefault);
        shown = true;
    };
    auto showAdMob = [&] {
        plugins::AdMob::show(kVideoPlacement);
        shown = true;
    };
    if (!downloadOfferShown) {
        gameManager->setDisplayBonusDownload(true);
        const int r = Random::intRange(0, 10);
        if (r < 5) {
            plugins::Chartboost::cache(plugins::Chartboost::kLocationDefault);
            if (plugins::Chartboost::isAvailable(plugins::Chartboost::kLocationDefault))
                showChartboost();
            else if (plugins::AdMob::isAvailable(kVideoPlacement))
                showAdMob();
        } else if (plugins::AdMob::isAvailable(kVideoPlacement)) {
            showAdMob();
        }
    } else if (downloadViaChartboost &&
               plugins::Chartboost::isAvailable(plugins::Chartboost::kLocationDefault)) {
        showChartboost();
    } else if (plugins::AdMob::isAvailable(kVideoPlacement)) {
        showAdMob();
    }

    if (shown) {
        videoShowing = true;
        return;
    }
    table_kit::playRefusedSound();
    plugins::AdMob::cache(kVideoPlacement);
    finishVideoRequest();
}

void LetItRide1HandGameplayScene::finishVideoRequest() {
    videoShowing = false;
    if (!award.inFlight()) {
        videoRequested = false;
        if (freeCoinsButton) freeCoinsButton->setEnabled(true);
    }
    onPhaseChanged();
}

void LetItRide1HandGameplayScene::onVideoClosed(bool chartboost) {
    videoShowing = false;
    if (!award.inFlight()) {
        std::optional<lir::VideoReward> reward;
        if (freeCoinsReady && videoRequested) {
            reward = lir::offeredVideoReward(downloadOfferClicked);
            if (freeCoinsLabel) freeCoinsLabel->setString(downloadOfferClicked ? "Enjoy\nBonus!" : "Enjoy!");
            gameManager->setLastWatchedVideo();
        } else {
            reward = lir::unofferedVideoReward(Random::intRange(0, 10),
                                               gameManager->getValueBetweenInterAds(), chartboost);
        }
        if (reward) coinsToAward = reward->coins;
        // Held as pending credit from now on, so the award survives the app ending mid-flight.
        if (!reward || !award.start(coinsToAward, reward->flights, 0.25f)) finishVideoRequest();
    }
    if (chartboost) {
        gameManager->saveUserDefaults();
        plugins::Chartboost::cache("Static");
        log("QMLOG LetItRide1HandGameplayScene - Chartboost video closed");
    } else {
        plugins::AdMob::cache(kVideoPlacement);
        gameManager->saveUserDefaults();
    }
    onPhaseChanged();
}

void LetItRide1HandGameplayScene::awardLanded() {
    if (freeCoinsReady && videoRequested) {
        initiateFreeCoinStuff();
        freeCoinsReady = false;
        showCoinWinningsLabel();
    } else {
        // The label shows the credited balance in plain digits before the count-up.
        awardCoins();
        updateCoinsStatus();
        award.beginCountUp();
    }
    videoRequested = false;
    if (freeCoinsButton) freeCoinsButton->setEnabled(true);
    onPhaseChanged();
}

// ---------------------------------------------------------------------------------------------
// plug-in call-backs

void LetItRide1HandGameplayScene::adViewDidFailToReceiveAdWithError(const std::string& name,
                                                                    const std::string& message) {
    log("QMLOG LetItRide1HandGameplayScene - adViewDidFailToReceiveAdWithError %s %s", name.c_str(),
        message.c_str());
    // A video that was asked for but could not be shown must not leave the table locked.
    if (name == kVideoPlacement && videoShowing && !plugins::AdMob::isShowing() &&
        !plugins::Chartboost::isShowing())
        finishVideoRequest();
}

void LetItRide1HandGameplayScene::adViewWillDismissScreen(const std::string& name) {
    log("QMLOG LetItRide1HandGameplayScene - adViewWillDismissScreen %s", name.c_str());
    videoShowing = false;
    onPhaseChanged();
}

void LetItRide1HandGameplayScene::adViewWillLeaveApplication(const std::string& name) {
    log("QMLOG LetItRide1HandGameplayScene - adViewWillLeaveApplication %s", name.c_str());
    if (freeCoinsReady && downloadOfferShown) downloadOfferClicked = true;
}

void LetItRide1HandGameplayScene::onChartboostClick(const std::string& location) {
    TableScreen::onChartboostClick(location);
    if (downloadOfferShown) downloadOfferClicked = true;
}

void LetItRide1HandGameplayScene::onChartboostFailedToLoad(const std::string& location, int error) {
    TableScreen::onChartboostFailedToLoad(location, error);
    if (location == plugins::Chartboost::kLocationDefault && videoShowing && !plugins::AdMob::isShowing() &&
        !plugins::Chartboost::isShowing())
        finishVideoRequest();
}

// ---------------------------------------------------------------------------------------------
// download panel

void LetItRide1HandGameplayScene::loadMenuDownloadGame() {
    // One panel serves every offer; a later offer only hides it again.
    if (downloadMenu) {
        if (downloadPanel) {
            downloadPanel->stopAllActions();
            downloadPanel->setScale(0.8f);
            downloadPanel->setVisible(false);
            downloadPanel->setEnabled(false);
        }
        return;
    }
    downloadMenu = Menu::create();
    downloadMenu->setPosition(0.5f * visibleSize.width, 0.55f * visibleSize.height);
    addChild(downloadMenu, kDownloadMenuZ, kDownloadMenuTag);
    // Without its art the offer goes straight to the video.
    downloadPanel = table_kit::frameItem("lir_gp-pullout.png", "lir_gp-pullout.png",
                                         [this](MenuItem* item) { menuCloseDownload(item); });
    downloadPanel->setAnchorPoint({0.5f, 0.5f});
    downloadPanel->setScale(0.8f);
    downloadMenu->addItem(downloadPanel, 0, table_kit::kItemTag);
    const Size ps = downloadPanel->getContentSize();
    downloadBadge = Sprite::create("BonusDB.png");
    if (downloadBadge) {
        downloadBadge->setAnchorPoint({0.5f, 0.5f});
        downloadBadge->setPosition(0.5f * ps.width, 0.67f * ps.height);
        downloadPanel->addChild(downloadBadge, 3);
    }
    const std::string font =
        LanguageManager::getString("LANGUAGE") == "japanese" ? "fonts/japanese.ttf" : "fonts/arial.ttf";
    downloadLabel =
        Label::createWithSystemFont(LanguageManager::getString("DOWNLOAD_LIR_1"), font, 0.033f * ps.width,
                                    {0.68f * ps.width, 0.67f * ps.height}, HAlign::Center, VAlign::Center);
    if (downloadLabel) {
        downloadLabel->setColor(kPanelText);
        downloadLabel->setAnchorPoint({0.5f, 0.5f});
        downloadLabel->setPosition(0.5f * ps.width, 0.35f * ps.height);
        downloadPanel->addChild(downloadLabel, 2);
    }
    downloadPanel->setVisible(false);
    downloadPanel->setEnabled(false);
}

void LetItRide1HandGameplayScene::showDownloadGame() {
    if (!downloadPanel) {
        showAd();
        return;
    }
    downloadPanel->stopAllActions();
    downloadPanel->setScale(0.8f);
    downloadPanel->setVisible(true);
    downloadPanel->setEnabled(true);
    downloadPanel->runAction(sequence(scaleBy(0.3, 1.2f), scaleBy(0.2, 1.f / 1.2f)));
}

void LetItRide1HandGameplayScene::menuCloseDownload(MenuItem*) {
    table_kit::playTapSound();
    if (downloadPanel) {
        downloadPanel->setVisible(false);
        downloadPanel->setEnabled(false);
    }
    showAd();
}

// ---------------------------------------------------------------------------------------------
// coin-screen overlay

bool LetItRide1HandGameplayScene::onBuyCoins() {
    // The coin screen would take over the ad call-backs of a video still on its way.
    if (overlayOpen || videoRequested || videoShowing) return true;
    if (buyCoinsButton) buyCoinsButton->setEnabled(false);
    loadStoreScene();
    Node* overlay = getChildByTag(kStoreOverlayTag);
    if (!overlay) {
        log("QMLOG LetItRide1HandGameplayScene - the coin screen could not be built");
        if (buyCoinsButton) buyCoinsButton->setEnabled(true);
        plugins::AdMob::setListener(this);
        return true;
    }
    overlayOpen = true;
    table_kit::playTapSound();
    if (storeDimmer) storeDimmer->setVisible(true);
    overlay->setVisible(true);
    schedule([this](float dt) { updateCheckCloseStore(dt); }, "updateCheckCloseStore", kStorePollInterval);
    return true;
}

void LetItRide1HandGameplayScene::loadStoreScene() {
    const float W = visibleSize.width, H = visibleSize.height;
    if (!storeDimmer) {
        // One dimmer serves every opening. It takes the touches the coin screen above it leaves,
        // so the table below cannot be played blind.
        storeDimmer = Sprite::create("ms-tintable_speck.jpg");
        if (!storeDimmer) storeDimmer = Sprite::createEmpty();
        storeDimmer->setAnchorPoint({0.5f, 0.5f});
        storeDimmer->setPosition(0.5f * W + visibleOrigin.x, 0.5f * H + visibleOrigin.y);
        const Size s = storeDimmer->getContentSize();
        if (s.width > 0 && s.height > 0) storeDimmer->setScale(W / s.width, H / s.height);
        storeDimmer->setColor(kBlack);
        storeDimmer->setOpacity(180);
        auto listener = std::make_unique<TouchListener>();
        listener->swallowTouches = true;
        Sprite* dimmer = storeDimmer;
        listener->onTouchBegan = [dimmer](Touch*) { return dimmer->isVisibleInTree(); };
        storeDimmer->addTouchListener(std::move(listener));
        addChild(storeDimmer, kStoreDimmerZ);
    }
    storeDimmer->setVisible(false);
    if (Scene* overlay = StoreSceneLIR1Hand::createScene()) {
        overlay->setVisible(false);
        addChild(overlay, kStoreOverlayZ, kStoreOverlayTag);
    }
}

void LetItRide1HandGameplayScene::updateCheckCloseStore(float) {
    if (!gameManager->getHideStore()) return;
    if (buyCoinsButton) buyCoinsButton->setEnabled(true);
    gameManager->setHideStore(false);
    unschedule("updateCheckCloseStore");
    if (storeDimmer) storeDimmer->setVisible(false);
    if (Node* overlay = getChildByTag(kStoreOverlayTag)) {
        overlay->setVisible(false);
        overlay->removeFromParentAndCleanup(true);
    }
    overlayOpen = false;
    // The coin screen took the ad call-backs while it was open; the table listens again.
    plugins::AdMob::setListener(this);
    plugins::Chartboost::setListener(this);
    updateCoinBalanceStatic();
}
