// The free-coins video and its timer, the download-bonus panel, the coin-screen overlay and the
// plug-in call-backs of the one-hand table.
#include "OneHandConstants.h"
#include "bonus/StoreSceneLIR1Hand.h"
#include "let_it_ride/LetItRide1HandGameplayScene.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "table_kit/TableKit.h"

using namespace engine;
using namespace one_hand;

using screen_kit::kVideoPlacement;

namespace {
// Runs the cycle of the free-coins button. A counter ticks each second until the wait is over, ads
// are cached, and half a second later the offer is armed; a tap then leads to a video, directly or
// by way of the download panel. Closing the video starts the coin flight, and awardLanded credits
// the coins and frees the button. videoShowing and award.inFlight() tell the methods that a video
// or an award is under way, and a request that ends without coins goes through finishVideoRequest.
// The coin screen borrows the ad call-backs while open and must hand them back.
constexpr const char* kCollectNow = "Collect\nNow";
}  // namespace

// ---------------------------------------------------------------------------------------------
// timer

void LetItRide1HandGameplayScene::initiateFreeCoinStuff() {
    // The wait counts from the last video on record, not from this call, so onVideoClosed records
    // the new time before awardLanded comes here.
    freeCoins.start(static_cast<int64_t>(gameManager->getLastWatchedVideo()), Clock::now());
}

void LetItRide1HandGameplayScene::updateFreeCoinCounter(float) {
    // Until tick reports the end of the wait, only the countdown text changes and the one-second
    // timer keeps running. The second argument tells it that a video or a coin flight is in
    // progress.
    if (!freeCoins.tick(Clock::now(), videoShowing || award.inFlight())) {
        if (freeCoinsLabel) freeCoinsLabel->setString(lir::countdownText(freeCoins.secondsLeft()));
        return;
    }
    // The counter stops here; showCoinWinningsLabel schedules it again after an offered video has
    // paid out.
    unschedule("updateFreeCoinCounter");
    plugins::Chartboost::cache(plugins::Chartboost::kLocationDefault);
    plugins::AdMob::cache(kVideoPlacement);
    // Scheduled before the check for label and button, so the offer is armed even when either is
    // missing.
    schedule([this](float dt) { determineShowAd(dt); }, "determineShowAd", 0.5f);
    if (!freeCoinsLabel || !freeCoinsButton) return;
    freeCoinsLabel->setString(kCollectNow);
    // Ends a blink that is still running, so that two do not overlap on the label.
    freeCoinsLabel->stopAllActions();
    freeCoinsLabel->runAction(
        repeat(sequence(delayTime(0.6), callFuncN([this](Node* n) { setWhiteOnSprite(n, 0); }),
                        delayTime(0.6), callFuncN([this](Node* n) { setNonWhiteOnSprite(n, 0); })),
               5));
    // The factors multiply to 1 (1.1 / 1.05 * 1.05 / 1.1), so the button is back at its own size
    // after each pass and does not grow over the five. A pass lasts 1.2 seconds, the same as one
    // blink of the label.
    freeCoinsButton->runAction(repeat(sequence(delayTime(0.6), scaleBy(0.2, 1.1f), scaleBy(0.1, 1.f / 1.05f),
                                               scaleBy(0.1, 1.05f), scaleBy(0.2, 1.f / 1.1f)),
                                      5));
}

void LetItRide1HandGameplayScene::determineShowAd(float) {
    // Removes its own timer, so the offer is decided once per wait rather than every half second.
    unschedule("determineShowAd");
    plugins::AdMob::cache(kVideoPlacement);
    freeCoins.arm();
    showFreeCoinsAnswering(true);
    const LocalTime date = Clock::localTime();
    // The argument is false only for month numbers up to 2 in years before 2018: month 5 of 2017
    // gives true, as does any month of 2018.
    if (offer.decide(!(date.month <= 2 && date.year < 2018))) loadMenuDownloadGame();
}

void LetItRide1HandGameplayScene::menuGoFreeCoins(MenuItem*) {
    // The coin screen lies over the table and listens to the ads while it is open.
    const lir::FreeCoinsOffer::Tap answer = freeCoins.tap(storeOverlay.isOpen());
    if (answer == lir::FreeCoinsOffer::Tap::refused) screen_kit::playRefusedSound();
    if (answer != lir::FreeCoinsOffer::Tap::video) return;
    // Stays disabled until finishVideoRequest or awardLanded enables it again, so one request is
    // handled at a time.
    if (freeCoinsButton) freeCoinsButton->setEnabled(false);
    if (offer.shown())
        showDownloadGame();
    else
        showAd();
}

void LetItRide1HandGameplayScene::showAd() {
    // The deal button, chips and areas are locked before the video is asked for, so no bet can
    // change behind it.
    if (dealButton) dealButton->setEnabled(false);
    disableAllChipButtons();
    deActivateBettingAreas();
    if (offer.showVideo() != screen_kit::VideoSource::none) {
        // Set only when a source took the request. With none, this method closes the request
        // itself.
        videoShowing = true;
        return;
    }
    screen_kit::playRefusedSound();
    plugins::AdMob::cache(kVideoPlacement);
    finishVideoRequest();
}

void LetItRide1HandGameplayScene::finishVideoRequest() {
    videoShowing = false;
    // While coins are still flying the request stays open and the button disabled; awardLanded
    // releases both when they land.
    if (!award.inFlight()) {
        freeCoins.dropRequest();
        if (freeCoinsButton) freeCoinsButton->setEnabled(true);
    }
    onPhaseChanged();
}

void LetItRide1HandGameplayScene::onVideoClosed(bool chartboost) {
    videoShowing = false;
    // A close that arrives during a coin flight grants nothing, so one award cannot replace
    // another on its way.
    if (!award.inFlight()) {
        std::optional<lir::VideoReward> reward;
        if (freeCoins.isOfferedVideo()) {
            reward = lir::offeredVideoReward(offer.clicked());
            if (freeCoinsLabel) freeCoinsLabel->setString(offer.clicked() ? "Enjoy\nBonus!" : "Enjoy!");
            gameManager->setLastWatchedVideo();
        } else {
            // A video without an offer draws a number and may earn nothing. reward is then empty,
            // coinsToAward keeps its value and the request ends without a flight.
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
    // Only an offered video restarts the wait. The new wait is started first, because
    // showCoinWinningsLabel schedules the counter that reads it.
    if (freeCoins.isOfferedVideo()) {
        initiateFreeCoinStuff();
        freeCoins.collected();
        showCoinWinningsLabel();
    } else {
        // The label shows the credited balance in plain digits before the count-up.
        awardCoins();
        updateCoinsStatus();
        award.beginCountUp();
    }
    freeCoins.dropRequest();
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
    if (name == kVideoPlacement && videoShowing && !screen_kit::VideoOffer::videoOnScreen())
        finishVideoRequest();
}

void LetItRide1HandGameplayScene::adViewWillDismissScreen(const std::string& name) {
    log("QMLOG LetItRide1HandGameplayScene - adViewWillDismissScreen %s", name.c_str());
    // Only the video state ends here; the reward is settled in onVideoClosed.
    videoShowing = false;
    onPhaseChanged();
}

void LetItRide1HandGameplayScene::adViewWillLeaveApplication(const std::string& name) {
    log("QMLOG LetItRide1HandGameplayScene - adViewWillLeaveApplication %s", name.c_str());
    // A click counts only while the free-coins offer is ready. onVideoClosed later reads it to
    // choose the reward and the label text.
    if (freeCoins.ready()) offer.noteClick();
}

void LetItRide1HandGameplayScene::onChartboostClick(const std::string& location) {
    TableScreen::onChartboostClick(location);
    offer.noteClick();
}

void LetItRide1HandGameplayScene::onChartboostFailedToLoad(const std::string& location, int error) {
    TableScreen::onChartboostFailedToLoad(location, error);
    // Failures for other locations are ignored, as are those that come when the table is not
    // waiting or a video is already on screen; ending the request then would unlock the table too
    // early.
    if (location == plugins::Chartboost::kLocationDefault && videoShowing &&
        !screen_kit::VideoOffer::videoOnScreen())
        finishVideoRequest();
}

// ---------------------------------------------------------------------------------------------
// download panel

void LetItRide1HandGameplayScene::loadMenuDownloadGame() {
    // One panel serves every offer; a later offer only hides it again.
    offer.loadPanel(
        this, visibleSize, [this](MenuItem* item) { menuCloseDownload(item); }, false);
}

void LetItRide1HandGameplayScene::showDownloadGame() {
    // If no panel was loaded, the tap goes straight to the video, so an accepted request is not
    // left without an answer.
    if (offer.panel())
        offer.popPanel();
    else
        showAd();
}

void LetItRide1HandGameplayScene::menuCloseDownload(MenuItem*) {
    screen_kit::playTapSound();
    // Closing the panel does not cancel the request: the panel is hidden and the video follows.
    offer.hidePanel();
    showAd();
}

// ---------------------------------------------------------------------------------------------
// coin-screen overlay

bool LetItRide1HandGameplayScene::onBuyCoins() {
    // The coin screen would take over the ad call-backs of a video still on its way.
    if (storeOverlay.isOpen() || freeCoins.requested() || videoShowing) return true;
    // Disabled before loading, so a second tap cannot load the coin screen twice. It is enabled
    // again if opening fails, or else when the screen closes.
    if (buyCoinsButton) buyCoinsButton->setEnabled(false);
    loadStoreScene();
    if (!storeOverlay.open()) {
        log("QMLOG LetItRide1HandGameplayScene - the coin screen could not be built");
        if (buyCoinsButton) buyCoinsButton->setEnabled(true);
        // Loading may already have redirected the ad call-backs, so the table takes them back when
        // opening fails.
        plugins::AdMob::setListener(this);
        return true;
    }
    // The close request is polled every half second, so the table gets its call-backs back up to
    // that much later.
    schedule([this](float dt) { updateCheckCloseStore(dt); }, "updateCheckCloseStore", kStorePollInterval);
    return true;
}

void LetItRide1HandGameplayScene::loadStoreScene() { storeOverlay.load(); }

void LetItRide1HandGameplayScene::updateCheckCloseStore(float) {
    // Until the screen asks to be closed nothing happens and the poll goes on; the timer is
    // removed only after the close.
    if (!storeOverlay.closeIfAsked()) return;
    if (buyCoinsButton) buyCoinsButton->setEnabled(true);
    unschedule("updateCheckCloseStore");
    // The coin screen took the ad call-backs while it was open; the table listens again.
    plugins::AdMob::setListener(this);
    plugins::Chartboost::setListener(this);
    // The balance may have changed in the coin screen, so the label is refreshed on return.
    updateCoinBalanceStatic();
}
