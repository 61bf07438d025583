/*
 * Pays the daily bonus: the player taps DEAL, a video runs, and its closing turns over one random
 * card whose value is paid in coins. init builds the screen and asks both ad networks for a video;
 * determineShowAd then opens DEAL or puts the download offer first. showAd records in videoShown_
 * which network was chosen, and only a closing that matches it leads through videoClosed to
 * dealCard. From there award_ and coins_ bring the coins to the balance, while menuGoBack and the
 * destructor pay what is still in the air.
 */
#include "bonus/DailyBonusScene.h"

#include "ScreenParts.h"
#include "bonus/BonusRules.h"
#include "screen_kit/CardFace.h"
#include "screen_kit/Fallbacks.h"
#include "shell/CardText.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"

using namespace engine;

namespace {

constexpr int kBannerZ = 10;
constexpr int kDealPanelZ = 11;
constexpr int kCoinWinningsLabelZ = 11;  // one step under the panel, hidden behind it until it floats
constexpr int kTopControlsZ = 12;
constexpr int kOfferZ = 15;
using screen_kit::kVideoPlacement;
// Fractions of the deal panel: on one of 400 by 600 the card rests at (200, 378) and is lifted to
// (198, 381).
constexpr Vec2 kCardRest{0.5f, 0.63f};
constexpr Vec2 kCardLift{0.495f, 0.635f};
// The card's turn takes four steps of 0.1 s; the coins take off 0.5 s after it.
constexpr float kTurnSeconds = 0.4f;
constexpr float kFlightDelayAfterTurn = 0.5f;

// The offer is considered four times in eleven, then comes from Chartboost eight times in eleven; a
// video without it comes from Chartboost first seven times in eleven.
constexpr screen_kit::VideoOfferStyle kOfferStyle{.considerAtMost = 3,
                                                  .chartboostOfferBelow = 8,
                                                  .chartboostVideoBelow = 7,
                                                  .position = {0.5f, 0.45f},
                                                  .menuZ = kOfferZ,
                                                  .menuTag = DailyBonusScene::kOfferMenuTag,
                                                  .textKey = "DOWNLOAD",
                                                  .fontSize = 0.95f * 0.033f};

screen_kit::AwardStyle awardStyle() {
    screen_kit::AwardStyle style;
    // The coins land on the left part of the panel.
    style.coinFlight.targetX = 0.07f;
    style.coinFlight.targetY = 0.51f;
    return style;
}

}  // namespace

DailyBonusScene::DailyBonusScene()
    : bonus::LoggedAdMobListener("QMLOG DailyBonusScene "),
      offer_(kOfferStyle),
      award_(*this, coins_, awardStyle()) {}

Scene* DailyBonusScene::createScene() { return shell::createSceneWith<DailyBonusScene>(); }

DailyBonusScene* DailyBonusScene::create() { return shell::createScreen<DailyBonusScene>(); }

DailyBonusScene::~DailyBonusScene() {
    plugins::Chartboost::removeListener(this);
    plugins::AdMob::removeListener(this);
    // A bonus still in the air is the player's: paid as its landing would.
    if (coins_.awardInFlight() > 0) coins_.leaveTable();
}

bool DailyBonusScene::init() {
    if (!Layer::init()) return false;
    const Director& director = Director::instance();
    visibleSize = director.getVisibleSize();
    visibleOrigin = director.getVisibleOrigin();
    gameManager = GameManager::sharedGameManager();
    award_.setHooks({[this] { showCoinWinningsLabelSmall(); }, {}});
    bonus::detail::loadAtlases({"chipsAtlasBJ.plist", "Multihand_Template.plist", "Multihand_Game.plist",
                                "playingCardsAtlas.plist"});
    plugins::Chartboost::setListener(this);
    plugins::AdMob::setListener(this);
    // Requested this early so that a video has time to load before DEAL is tapped.
    plugins::Chartboost::cache(plugins::Chartboost::kLocationDefault);
    plugins::AdMob::cache(kVideoPlacement);

    Sprite* background = bonus::detail::addFullScreenFrame(this, "bj_background.png", 0);
    bonus::detail::addTopBanner(this, "bj_db-top.png", background, kBannerZ);

    loadMenuBack();
    loadMenuCoinsStatus();
    loadMenuDeal();
    // DEAL is built disabled and stays so for these 0.75 s, until determineShowAd has settled
    // whether the offer comes first.
    scheduleOnce([this](float dt) { determineShowAd(dt); }, "determineShowAd", 0.75f);
    return true;
}

void DailyBonusScene::loadMenuBack() {
    const bonus::detail::BackButton back = bonus::detail::loadBackButton(
        this, visibleSize, kTopControlsZ, kBackMenuTag, [this](MenuItem* item) { menuGoBack(item); });
    backMenu = back.menu;
    backButton = back.button;
}

void DailyBonusScene::loadMenuCoinsStatus() {
    const bonus::detail::BalancePanel panel =
        bonus::detail::loadBalancePanel(this, visibleSize, kTopControlsZ, kBalancePanelTag);
    balancePanel = panel.panel;
    balanceLabel = panel.label;
    const float size = balanceLabel ? balanceLabel->getFontSize() : 12.f;
    coinWinningsLabel = screen_kit::buildAwardLabel(this, balancePanel, 0.95f * size, kCoinWinningsLabelZ);
    // Unseen until it floats out: a panel drawn with any transparency would show it through.
    if (coinWinningsLabel) coinWinningsLabel->setOpacity(0);
    award_.bind(visibleSize, balancePanel, balanceLabel, coinWinningsLabel);
    updateCoinsStatus();
}

void DailyBonusScene::updateCoinsStatus() { bonus::detail::updateCoinsStatus(balanceLabel); }

void DailyBonusScene::loadMenuDeal() {
    const float w = visibleSize.width, h = visibleSize.height;
    dealPanel = screen_kit::frameSprite("lir_gp-pullout_diamonds.png");
    dealPanel->setAnchorPoint({0.5f, 0.5f});
    dealPanel->setPosition(0.5f * w, 0.39f * h);
    bonus::detail::scaleToHeight(dealPanel, 0.78f * h);
    addChild(dealPanel, kDealPanelZ, kDealPanelTag);
    const Size ps = dealPanel->getContentSize();

    cardBack = screen_kit::frameSprite("lir_gp-card.png");
    cardBack->setAnchorPoint({0.5f, 0.5f});
    cardBack->setPosition(kCardRest.x * ps.width, kCardRest.y * ps.height);
    dealPanel->addChild(cardBack, 2, kCardBackTag);

    dealMenu = screen_kit::menuAt(dealPanel, 5, kDealMenuTag);
    dealButton =
        screen_kit::frameItem(LanguageManager::getString("DEAL1"), LanguageManager::getString("DEAL2"),
                              [this](MenuItem* item) { menuGoDeal(item); });
    dealButton->setAnchorPoint({0.5f, 0.5f});
    dealButton->setPosition(0.5f * ps.width, 0.31f * ps.height);
    dealButton->setEnabled(false);
    dealMenu->addItem(dealButton, 0, kItemTag);

    // The screen height serves when the frame has no size. The label stays hidden until
    // displayWinnings fills it.
    winningsLabel = screen_kit::fontLabel("0", 0.07f * (ps.height > 0 ? ps.height : h));
    if (winningsLabel) {
        winningsLabel->setColor({100, 13, 13});
        winningsLabel->setAnchorPoint({0.5f, 0.5f});
        winningsLabel->setPosition(0.5f * ps.width, 0.36f * ps.height);
        winningsLabel->setVisible(false);
        dealPanel->addChild(winningsLabel, 5, kWinningsLabelTag);
    }
}

// ---------------------------------------------------------------------------------------------
// the download-bonus offer and the video

void DailyBonusScene::determineShowAd(float) {
    unschedule("determineShowAd");
    // Opened first; loadMenuDownloadGame closes it again when the offer comes up, and
    // menuCloseDownload reopens it.
    dealButton->setEnabled(true);
    if (offer_.decide(bonus::downloadOfferSeason(GameManager::localDay()))) loadMenuDownloadGame();
}

void DailyBonusScene::loadMenuDownloadGame() {
    dealButton->setEnabled(false);
    offer_.loadPanel(
        this, visibleSize, [this](MenuItem* item) { menuCloseDownload(item); }, true);
}

void DailyBonusScene::menuCloseDownload(MenuItem*) {
    gameManager->playSoundEffect("sound/MenuSound1.wav");
    offer_.hidePanel();
    // DEAL opens again unless the video was asked for already.
    if (videoShown_ == screen_kit::VideoSource::none) dealButton->setEnabled(true);
}

void DailyBonusScene::menuGoDeal(MenuItem*) {
    gameManager->playSoundEffect("sound/MenuSound1.wav");
    showAd();
}

void DailyBonusScene::showAd() {
    dealButton->setVisible(false);
    dealButton->setEnabled(false);
    // Once a source is recorded no second video is started, and the close call-backs compare
    // against it to tell whose closing counts.
    if (videoShown_ == screen_kit::VideoSource::none) videoShown_ = offer_.showVideo();
}

void DailyBonusScene::videoClosed() {
    // One card per visit, even when a closing is reported twice. After Back a late closing must
    // not schedule a deal, since menuGoBack has already cleared the timers.
    if (cardDealt_ || leaving_) return;
    cardDealt_ = true;
    dealButton->setVisible(false);
    dealButton->setEnabled(false);
    scheduleOnce([this](float dt) { dealCard(dt); }, "dealCard", 0.25f);
}

// ---------------------------------------------------------------------------------------------
// the card and the coins

void DailyBonusScene::dealCard(float) {
    unschedule("dealCard");
    const bonus::CalendarDay today = GameManager::localDay();
    gameManager->setToday(today.mday);
    gameManager->setTodayDate(bonus::dateStamp(today));

    // A click trades the high cards for the tripling in dailyBonusAmount: up to 0.91 only five
    // bounds can be reached, so ranks run from 4 to 9, against 4 to 13 without it.
    const bonus::DrawRange range = bonus::dailyDrawRange(offer_.clicked());
    const int drawnRank = bonus::dailyCardRank(Random::realRange(range.lo, range.hi));
    suit = bonus::dailyCardSuit(Random::realRange(0.0, 1.0));
    // The face is attached now, but showFaceCardVisible reveals it only in the middle of the turn.
    faceCard = screen_kit::putCardFace(cardBack, shell::cardImageName(suit, drawnRank), false);
    // The picture needs the drawn rank, while this member keeps the counted value.
    // dailyBonusSumText passes it through countedValue once more, so the shown sum agrees with
    // amount only while that function leaves a counted value unchanged.
    rank = bonus::countedValue(drawnRank);
    // A counted 8 with a multiple of 5 makes 40, or 120 after a click. amount goes into the sum
    // text; payout, derived from it, is what is held and paid.
    amount = bonus::dailyBonusAmount(drawnRank, gameManager->getFreeCoinsMultiple(), offer_.clicked());
    payout = bonus::dailyPayout(amount);

    // The day and the held coins reach the store together: from here the bonus is the player's.
    award_.start(payout, bonus::dailyCoinsInFlight(payout), kTurnSeconds + kFlightDelayAfterTurn);

    const Size ps = dealPanel->getContentSize();
    // The card narrows to a tenth of its width and the face is swapped in there, where the change
    // hardly shows. Two moves and two scalings of 0.1 s make up kTurnSeconds, which also times the
    // coins, so a changed step needs that constant changed too. The sum appears after the turn,
    // though the award was started before it.
    cardBack->runAction(sequence(
        callFunc([this] { playSound(); }), moveTo(0.1, {kCardLift.x * ps.width, kCardLift.y * ps.height}),
        scaleTo(0.1, 0.1f, 1.f),  // edge-on
        callFunc([this] { showFaceCardVisible(); }), scaleTo(0.1, 1.f, 1.f),
        moveTo(0.1, {kCardRest.x * ps.width, kCardRest.y * ps.height}),
        callFunc([this] { displayWinnings(); }), callFunc([this] { setUpCoinWinnings(); })));
}

void DailyBonusScene::playSound() { gameManager->playSoundEffect("sound/deal.mp3"); }

void DailyBonusScene::showFaceCardVisible() { screen_kit::showCardFace(cardBack); }

void DailyBonusScene::displayWinnings() {
    if (!winningsLabel) return;
    winningsLabel->setString(
        bonus::dailyBonusSumText(rank, gameManager->getFreeCoinsMultiple(), offer_.clicked(), amount));
    winningsLabel->setVisible(true);
}

// Despite the name no coins are started here: award_ launches them on the delay dealCard gave it.
void DailyBonusScene::setUpCoinWinnings() {
    plugins::AdMob::cache(kVideoPlacement);
    gameManager->saveUserDefaults();
}

// Reached through the hook set in init, so it has to call award_'s own method in turn for the
// label to appear; the average bet is cleared on the way.
void DailyBonusScene::showCoinWinningsLabelSmall() {
    gameManager->clearAverageBet();
    award_.showCoinWinningsLabelSmall();
}

void DailyBonusScene::menuGoBack(MenuItem*) {
    if (leaving_) return;
    // Set first: it stops a second tap and, through videoClosed, a closing that comes in during
    // the fade.
    leaving_ = true;
    gameManager->playSoundEffect("sound/MenuSound1.wav");
    // Settled before the timers and actions are stopped, because after that no landing can be
    // relied on to pay the coins or refresh the balance.
    if (coins_.awardInFlight() > 0) {
        coins_.leaveTable();
        award_.showBalance();
    }
    // Nothing of the visit goes on while the fade runs.
    stopAllActions();
    unscheduleAll();
    // The turn runs on the card, not on this layer, so stopAllActions above does not reach it; its
    // remaining steps would go on in a screen being left.
    if (cardBack) cardBack->stopAllActions();
    gameManager->runScene(sceneMainMenu2);
}

// ---------------------------------------------------------------------------------------------
// plug-in call-backs

void DailyBonusScene::onChartboostCached(const std::string&) {}
bool DailyBonusScene::onChartboostShouldDisplay(const std::string&) { return true; }
void DailyBonusScene::onChartboostDisplay(const std::string&) { logAdCallback("onChartboostDisplay"); }
void DailyBonusScene::onChartboostDismiss(const std::string&) { logAdCallback("onChartboostDismiss"); }

void DailyBonusScene::onChartboostClose(const std::string& location) {
    logAdCallback("onChartboostClose");
    plugins::Chartboost::cache(plugins::Chartboost::kLocationDefault);
    plugins::Chartboost::cache(plugins::Chartboost::kLocationLevelComplete);
    // Both locations are cached again after any closing, but the card waits for the default one,
    // and only when Chartboost was the chosen source.
    if (videoShown_ == screen_kit::VideoSource::chartboost &&
        location == plugins::Chartboost::kLocationDefault)
        videoClosed();
}

void DailyBonusScene::onChartboostClick(const std::string&) {
    logAdCallback("onChartboostClick");
    // dealCard asks offer_.clicked() when it draws, so a click has to be noted before then to
    // change the range and the amount.
    offer_.noteClick();
}

void DailyBonusScene::onChartboostReward(const std::string&, int) { logAdCallback("onChartboostReward"); }
void DailyBonusScene::onChartboostFailedToLoad(const std::string&, int) {
    logAdCallback("onChartboostFailedToLoad");
}
void DailyBonusScene::onChartboostFailToRecordClick(const std::string&, int) {
    logAdCallback("onChartboostFailToRecordClick");
}
void DailyBonusScene::onChartboostConfirmation() { logAdCallback("onChartboostConfirmation"); }
void DailyBonusScene::onChartboostCompleteStore() { logAdCallback("onChartboostCompleteStore"); }

void DailyBonusScene::adViewDidDismissScreen(const std::string& name) {
    logAdCallback("adViewDidDismissScreen");
    // The AdMob counterpart of the test in onChartboostClose: source and placement must both match
    // before the card is dealt.
    if (videoShown_ == screen_kit::VideoSource::admob && name == kVideoPlacement) videoClosed();
}

void DailyBonusScene::adViewWillLeaveApplication(const std::string&) {
    logAdCallback("adViewWillLeaveApplication");
    // Leaving the application through the ad is taken as the click that Chartboost reports
    // directly.
    offer_.noteClick();
}
