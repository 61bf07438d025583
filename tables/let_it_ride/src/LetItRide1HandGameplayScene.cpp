#include "let_it_ride/LetItRide1HandGameplayScene.h"

#include <cstdio>

#include "OneHandConstants.h"
#include "screen_kit/PanelText.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"
#include "table_kit/TableKit.h"

using namespace engine;
using namespace one_hand;

Scene* LetItRide1HandGameplayScene::createScene() {
    return shell::createSceneWith<LetItRide1HandGameplayScene>();
}

LetItRide1HandGameplayScene* LetItRide1HandGameplayScene::create() {
    return shell::createScreen<LetItRide1HandGameplayScene>();
}

LetItRide1HandGameplayScene::LetItRide1HandGameplayScene()
    : LetItRideTable(one_hand::tableConstants(), one_hand::tableLayout()),
      offer(kOfferStyle),
      storeOverlay(*this, {kStoreDimmerZ, kStoreOverlayZ, kStoreOverlayTag}) {
    // The one hand is always the hand in turn.
    currentHand = 0;
}

int64_t LetItRide1HandGameplayScene::coinsOffBalance() const {
    return roundCoins.undealtStakes() + roundCoins.roundStakes() + roundCoins.heldReturns() +
           roundCoins.awardInFlight();
}

// ---------------------------------------------------------------------------------------------
// init

void LetItRide1HandGameplayScene::loadTable() {
    // The award's last coin lands into this table's timer and button, not the tenth-game count-up.
    award.setHooks({[this] { awardLanded(); }, nullptr});
    initClassVariables();
    loadMenuFreeCoins();
    loadMenuBetting();
    loadMenuBettingAreas();
    loadMenuPullBackOrLetItRide();
    loadLabels();
    loadPlayingCards();
    loadWinningHandAnims();
    selectedArea = table_kit::noBettingArea;
    schedule([this](float dt) { determineShowAd(dt); }, "determineShowAd", kFirstOfferDelay);
}

void LetItRide1HandGameplayScene::openBetting() {
    clearWagers();
    determineAvailableCoins();
    activateBettingAreas();
    // The countdown ticks once the instructions are out of the way (it may already).
    if (!freeCoins.ready())
        schedule([this](float dt) { updateFreeCoinCounter(dt); }, "updateFreeCoinCounter", 1.f);
}

void LetItRide1HandGameplayScene::initClassVariables() {
    coinsToAward = 0;
    plugins::Chartboost::cache("Static");
    initiateFreeCoinStuff();
}

void LetItRide1HandGameplayScene::loadMenuFreeCoins() {
    freeCoinsMenu = screen_kit::menuAt(this, 7, kFreeCoinsMenuTag);
    freeCoinsButton = SpriteMenuItem::create(Sprite::createWithSpriteFrameName("reminder_bet.png"),
                                             Sprite::createWithSpriteFrameName("reminder_bet.png"),
                                             [this](MenuItem* item) { menuGoFreeCoins(item); });
    const bool running = freeCoins.secondsLeft() > 0;
    if (running) schedule([this](float dt) { updateFreeCoinCounter(dt); }, "updateFreeCoinCounter", 1.f);
    if (!freeCoinsButton) {
        log("QMLOG LetItRide1HandGameplayScene - the free-coins button is missing");
        return;
    }
    const Size ps = balancePanel->getContentSize();
    const Vec2 pp = balancePanel->getPosition();
    const Size bs = freeCoinsButton->getContentSize();
    freeCoinsButton->setAnchorPoint({0.5f, 0.5f});
    freeCoinsButton->setPosition(pp.x + 0.45f * ps.width, pp.y - 1.3f * ps.height - 0.35f * bs.height);
    freeCoinsButton->setScale(0.7f);
    freeCoinsMenu->addItem(freeCoinsButton, 0, screen_kit::kItemTag);

    const std::string text = running ? lir::countdownText(freeCoins.secondsLeft()) : "Collect\nNow";
    freeCoinsLabel =
        screen_kit::addPanelText(freeCoinsButton, text, LanguageManager::getString("FONT"), 0.25f * bs.height,
                                 {0.8f * bs.width, 0.8f * bs.height}, {0.5f * bs.width, 0.5f * bs.height}, 5);
    // The button answers only once the first offer is decided (determineShowAd): until then it
    // does not claim that the coins can be collected.
    if (!running) showFreeCoinsAnswering(false);
}

void LetItRide1HandGameplayScene::showFreeCoinsAnswering(bool answering) {
    if (freeCoinsButton)
        freeCoinsButton->setColor(answering ? screen_kit::kWhite : screen_kit::kGreyedButton);
    if (freeCoinsLabel) freeCoinsLabel->setVisible(answering);
}

void LetItRide1HandGameplayScene::loadMenuBettingAreas() {
    const float W = visibleSize.width, H = visibleSize.height;
    loadAreasMenu();
    auto makeArea = [&](const AreaArt& art, int slot, Color3B colour) {
        MenuItem* item = addArea(0, slot, art.normal, art.selected);
        item->setPosition(art.position.x * W, art.position.y * H);
        item->setColor(colour);
    };
    makeArea(kBonusAreaArt, lir::kBonusSlot, kBonusOff);
    makeArea(kThreeCardBonusAreaArt, lir::kThreeCardSlot, kWhite);
    for (int i = 0; i < 3; ++i) makeArea(kCircleAreaArt[i], i, kWhite);
}

void LetItRide1HandGameplayScene::loadLabels() {
    const float size = 0.5f * areas[0][0]->getContentSize().width;
    for (int slot : {0, 1, 2, lir::kBonusSlot, lir::kThreeCardSlot}) addBetLabel(0, slot, size);
}

// ---------------------------------------------------------------------------------------------
// the round

void LetItRide1HandGameplayScene::menuDealCards(MenuItem*) {
    if (bettingIsOpen() && !rebetOffered) dealCardsFunc();
}

void LetItRide1HandGameplayScene::waitToDealCards(float) {
    unschedule("waitToDealCards");
    dealCardsFunc();
}

void LetItRide1HandGameplayScene::dealCardsFunc() {
    // During the clearing the base holds the deal until the cards are back at the shoe.
    requestDeal();
}

void LetItRide1HandGameplayScene::onDeal() {
    clearTableOnNextBet = false;
    beginDeal();
    // The five flights overlap: cards leave the shoe 0.4 s apart, the buttons come at 2.0 s.
    dealCards([this] { displayMenuPullOrLetItRide(); });
}

void LetItRide1HandGameplayScene::movePlayerCard1() { movePlayerCard(0); }
void LetItRide1HandGameplayScene::movePlayerCard2() { movePlayerCard(0); }
void LetItRide1HandGameplayScene::movePlayerCard3() { movePlayerCard(0); }
void LetItRide1HandGameplayScene::showFaceCard_PlayerCard1() { showPlayerFace(0); }
void LetItRide1HandGameplayScene::showFaceCard_PlayerCard2() { showPlayerFace(0); }
void LetItRide1HandGameplayScene::showFaceCard_PlayerCard3() { showPlayerFace(0); }

void LetItRide1HandGameplayScene::displayMenuPullOrLetItRide() {
    enterPhase(table_kit::RoundPhase::deciding);
    bettingAreasMenu->setLocalZOrder(layout.areasMenuZ);
    for (MenuItem* button : {pullButton, letItRideButton}) {
        slideButton(button, 0.01f);
        button->setEnabled(true);
        button->setVisible(true);
    }
}

void LetItRide1HandGameplayScene::letItRideOrPullBackTouched(MenuItem* sender) {
    // A video covers the table; the decision waits until it has closed.
    if (!sender || videoShowing || phase() != table_kit::RoundPhase::deciding || !round.openHand()) return;
    pullButton->setEnabled(false);
    letItRideButton->setEnabled(false);
    const bool first = firstDecision;
    // A pulled circle's chips slide off the bottom left and wait there until the reset clears them.
    decide(sender->getTag() == kPullTag);
    // The decision and the balance it changes are saved together.
    recordRound(false);
    updateCoinBalanceStatic();
    if (first) {
        reveal1rsdDealerCard();
        return;
    }
    // Nothing is left to decide: the buttons leave rather than stand idle while the round pays out.
    for (MenuItem* button : {pullButton, letItRideButton}) slideButton(button, kButtonsHiddenY);
    reveal2ndDealerCard();
}

void LetItRide1HandGameplayScene::reveal1rsdDealerCard() {
    turnCommunityCard(0, [this] { revealCard1(); });
}

void LetItRide1HandGameplayScene::reveal2ndDealerCard() {
    enterPhase(table_kit::RoundPhase::revealing);
    turnCommunityCard(1, [this] { revealCard2(); });
}

void LetItRide1HandGameplayScene::revealCard1() {
    showCommunityCard(0);
    firstDecision = false;
    pullButton->setEnabled(true);
    letItRideButton->setEnabled(true);
}

void LetItRide1HandGameplayScene::revealCard2() {
    showCommunityCard(1);
    firstDecision = false;
    // The rules settled the round with the last decision: its returns are held (and saved) now.
    settleRound(round.settlement().totalReturned);
    schedule([this](float dt) { didWeWin(dt); }, "didWeWin", kDidWeWinDelay);
}

void LetItRide1HandGameplayScene::takeAwayCards() {
    // A fresh round's state is set now; the clearing only animates, with betting locked.
    cardsLeft = 52;
    firstDecision = true;
    shown = {};
    clearWagers();
    for (Sprite* card : playerCardSprites[0]) card->setLocalZOrder(kClearingCardZ);
    deActivateChipBetting();
    deActivateBettingAreas();
    clearCards();
}

void LetItRide1HandGameplayScene::takeAwayPlayerCard1() { takeAwayPlayerCard(0, 0); }
void LetItRide1HandGameplayScene::takeAwayPlayerCard2() { takeAwayPlayerCard(0, 1); }
void LetItRide1HandGameplayScene::takeAwayPlayerCard3() { takeAwayPlayerCard(0, 2); }
void LetItRide1HandGameplayScene::takeAwayDealerCard1() { takeAwayCommunityCard(0); }
void LetItRide1HandGameplayScene::takeAwayDealerCard2() { takeAwayCommunityCard(1); }
