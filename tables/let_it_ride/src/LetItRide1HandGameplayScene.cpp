#include "let_it_ride/LetItRide1HandGameplayScene.h"

#include <cstdio>

#include "OneHandConstants.h"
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

LetItRide1HandGameplayScene::LetItRide1HandGameplayScene() : TableScreen(one_hand::tableConstants()) {}

int64_t LetItRide1HandGameplayScene::now() const { return Clock::now(); }

int64_t LetItRide1HandGameplayScene::coinsOffBalance() const {
    return roundCoins.undealtStakes() + roundCoins.roundStakes() + roundCoins.heldReturns() +
           roundCoins.awardInFlight();
}

std::string LetItRide1HandGameplayScene::countdownText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const int64_t hours = seconds / 3600;
    const int64_t minutes = (seconds - 3600 * hours) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds % 60));
    return text;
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
    if (!freeCoinsReady)
        schedule([this](float dt) { updateFreeCoinCounter(dt); }, "updateFreeCoinCounter", 1.f);
}

void LetItRide1HandGameplayScene::initClassVariables() {
    secondsUntilFreeCoins = freeCoinsPeriod;
    coinsToAward = 0;
    freeCoinsReady = freeCoinsOfferActive = false;
    plugins::Chartboost::cache("Static");
    initiateFreeCoinStuff();
}

void LetItRide1HandGameplayScene::loadMenuFreeCoins() {
    freeCoinsMenu = table_kit::menuAt(this, 7, kFreeCoinsMenuTag);
    freeCoinsButton = SpriteMenuItem::create(Sprite::createWithSpriteFrameName("reminder_bet.png"),
                                             Sprite::createWithSpriteFrameName("reminder_bet.png"),
                                             [this](MenuItem* item) { menuGoFreeCoins(item); });
    const bool running = secondsUntilFreeCoins > 0;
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
    freeCoinsMenu->addItem(freeCoinsButton, 0, table_kit::kItemTag);

    const std::string text = running ? countdownText(secondsUntilFreeCoins) : "Collect\nNow";
    freeCoinsLabel =
        Label::createWithSystemFont(text, LanguageManager::getString("FONT"), 0.25f * bs.height,
                                    {0.8f * bs.width, 0.8f * bs.height}, HAlign::Center, VAlign::Center);
    if (freeCoinsLabel) {
        freeCoinsLabel->setColor(kPanelText);
        freeCoinsLabel->setAnchorPoint({0.5f, 0.5f});
        freeCoinsLabel->setPosition(0.5f * bs.width, 0.5f * bs.height);
        freeCoinsButton->addChild(freeCoinsLabel, 5);
    }
    // The button answers only once the first offer is decided (determineShowAd): until then it
    // does not claim that the coins can be collected.
    if (!running) showFreeCoinsAnswering(false);
}

void LetItRide1HandGameplayScene::showFreeCoinsAnswering(bool answering) {
    if (freeCoinsButton) freeCoinsButton->setColor(answering ? table_kit::kWhite : table_kit::kGreyedButton);
    if (freeCoinsLabel) freeCoinsLabel->setVisible(answering);
}

void LetItRide1HandGameplayScene::loadMenuBetting() {
    chipsMenu = table_kit::loadChipButtons(this, visibleSize, constants.chipRow, chipButtons,
                                           [this](MenuItem* item) { menuGoPlaceBet(item); });
    chipsMenu->setTag(kChipsMenuTag);
}

void LetItRide1HandGameplayScene::loadMenuBettingAreas() {
    const float W = visibleSize.width, H = visibleSize.height;
    bettingAreasMenu = Menu::create();
    bettingAreasMenu->setPosition(0, 0);
    addChild(bettingAreasMenu, kAreasMenuZ, kBettingAreasMenuTag);
    auto makeArea = [&](const AreaArt& art, Color3B colour) -> MenuItem* {
        // An empty area stands in for missing art and keeps every stack and label in place.
        MenuItem* item = table_kit::frameItem(art.normal, art.selected,
                                              [this](MenuItem* sender) { bettingAreaTouched(sender); });
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition(art.position.x * W, art.position.y * H);
        item->setColor(colour);
        item->setEnabled(false);
        bettingAreasMenu->addItem(item, kAreaItemZ, art.tag);
        return item;
    };
    bonusArea = makeArea(kBonusAreaArt, kBonusOff);
    threeCardBonusArea = makeArea(kThreeCardBonusAreaArt, kWhite);
    for (int i = 0; i < 3; ++i) circleAreas[i] = makeArea(kCircleAreaArt[i], kWhite);
}

void LetItRide1HandGameplayScene::loadMenuPullBackOrLetItRide() {
    table_kit::DecisionButtonsStyle style;
    style.menuTag = kDecisionMenuTag;
    const table_kit::DecisionButtons p =
        table_kit::buildDecisionButtons(this, visibleSize, style, "LET_IT_RIDE", "PULL",
                                        [this](MenuItem* item) { letItRideOrPullBackTouched(item); });
    decisionMenu = p.menu;
    letItRideButton = p.first;
    pullButton = p.second;
}

void LetItRide1HandGameplayScene::loadLabels() {
    const float size = 0.5f * circleAreas[0]->getContentSize().width;
    for (int i = 0; i < 3; ++i)
        circleBetLabels[i] = table_kit::addBetLabel(circleAreas[i], size, kBetLabelTag);
    bonusLabel = table_kit::addBetLabel(bonusArea, size, kBetLabelTag);
    threeCardBonusLabel = table_kit::addBetLabel(threeCardBonusArea, size, kBetLabelTag);
}

void LetItRide1HandGameplayScene::loadPlayingCards() {
    const Vec2 shoe = table_kit::shoePoint(visibleSize);
    for (int i = 0; i < 5; ++i) {
        Sprite* card = table_kit::frameSprite("lir_gp-card.png");
        card->setAnchorPoint({0.5f, 0.5f});
        card->setPosition(shoe);
        addChild(card, kCardZ, kFirstPlayerCardTag + i);
        if (i < 3)
            playerCardSprites[i] = card;
        else
            dealerCardSprites[i - 3] = card;
    }
}

// ---------------------------------------------------------------------------------------------
// the round

void LetItRide1HandGameplayScene::menuDealCards(MenuItem*) {
    if (bettingMayOpen() && !rebetOffered) dealCardsFunc();
}

void LetItRide1HandGameplayScene::waitToDealCards(float) {
    unschedule("waitToDealCards");
    dealCardsFunc();
}

void LetItRide1HandGameplayScene::dealCardsFunc() {
    // During the clearing the base holds the deal until the cards are back at the shoe.
    requestDeal();
}

std::vector<int32_t> LetItRide1HandGameplayScene::dealRound(shell::Shoe& shoe) {
    round =
        lir::Round::deal(lir::kOneHandRound, {lir::HandStake{mainBet, bonusBet, threeCardBonusBet}}, shoe);
    cardsLeft = shoe.size();
    return round.toWords();
}

void LetItRide1HandGameplayScene::onDeal() {
    removeBonusChips();
    clearTableOnNextBet = false;
    for (MenuItem* circle : circleAreas) circle->setColor(kWhite);
    threeCardBonusArea->setColor(kWhite);
    selectedArea = table_kit::noBettingArea;
    circleBets = {mainBet, mainBet, mainBet};
    shown = {};
    // The five flights overlap: cards leave the shoe 0.4 s apart, the buttons come at 2.0 s.
    std::vector<ActionPtr> steps;
    for (int i = 0; i < 5; ++i) {
        steps.push_back(callFunc([this, i] { moveCard(i); }));
        steps.push_back(delayTime(kDealGap));
    }
    steps.push_back(callFunc([this] { displayMenuPullOrLetItRide(); }));
    runAction(sequenceOf(std::move(steps)));
}

void LetItRide1HandGameplayScene::moveCard(int index) {
    const float W = visibleSize.width, H = visibleSize.height;
    const CardFlight& f = kCardFlights[static_cast<std::size_t>(index)];
    table_kit::dealCard(
        getCardSprite(index), {f.mid.x * W, f.mid.y * H}, {f.end.x * W, f.end.y * H},
        [this, index] { showFaceCard(index); }, kCardLegSeconds, kCardLegSeconds);
}

void LetItRide1HandGameplayScene::movePlayerCard1() { moveCard(0); }
void LetItRide1HandGameplayScene::movePlayerCard2() { moveCard(1); }
void LetItRide1HandGameplayScene::movePlayerCard3() { moveCard(2); }
void LetItRide1HandGameplayScene::moveDealerCard1() { moveCard(3); }
void LetItRide1HandGameplayScene::moveDealerCard2() { moveCard(4); }

void LetItRide1HandGameplayScene::showFaceCard(int index) {
    // The round dealt player cards 1..3, then the dealer cards, which arrive face down.
    const PlayingCard& card = round.dealOrder()[static_cast<std::size_t>(index)].value;
    table_kit::putCardFace(getCardSprite(index), card.image, index < 3);
}

void LetItRide1HandGameplayScene::showFaceCard_PlayerCard1() { showFaceCard(0); }
void LetItRide1HandGameplayScene::showFaceCard_PlayerCard2() { showFaceCard(1); }
void LetItRide1HandGameplayScene::showFaceCard_PlayerCard3() { showFaceCard(2); }
void LetItRide1HandGameplayScene::showFaceCard_DealerCard1() { showFaceCard(3); }
void LetItRide1HandGameplayScene::showFaceCard_DealerCard2() { showFaceCard(4); }
void LetItRide1HandGameplayScene::playDealCardSound() { table_kit::playDealCardSound(); }
void LetItRide1HandGameplayScene::playFlipCardSound() { table_kit::playFlipCardSound(); }

void LetItRide1HandGameplayScene::displayMenuPullOrLetItRide() {
    enterPhase(table_kit::RoundPhase::deciding);
    bettingAreasMenu->setLocalZOrder(kAreasMenuZ);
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
    const lir::PullBack pulled =
        round.decide(sender->getTag() == kPullTag ? lir::Decision::pullBack : lir::Decision::letItRide);
    if (pulled.slot && roundCoins.returnRoundStake(pulled.coins)) {
        const int circle = *pulled.slot;
        circleBets[circle] = 0;
        const float c = table_kit::chipButtonHeight(chipButtons);
        const int m = circleStacks[circle].count();
        // Slides off the bottom left; the chips wait there until the reset clears the circles.
        circleStacks[circle].slideTo(-0.5f * visibleSize.width, -0.8f * visibleSize.height + 0.08f * c * m,
                                     0.08f * c, 0.3);
        bettingAreasMenu->setLocalZOrder(kAreasMenuOverCardsZ);
    }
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

void LetItRide1HandGameplayScene::revealDealerCard(int index) {
    const float W = visibleSize.width, H = visibleSize.height;
    const CardFlight& turn = kDealerTurns[static_cast<std::size_t>(index)];
    table_kit::turnCard(dealerCardSprites[index], {turn.mid.x * W, turn.mid.y * H},
                        {turn.end.x * W, turn.end.y * H},
                        [this, index] { index == 0 ? revealCard1() : revealCard2(); });
}

void LetItRide1HandGameplayScene::reveal1rsdDealerCard() { revealDealerCard(0); }

void LetItRide1HandGameplayScene::reveal2ndDealerCard() {
    enterPhase(table_kit::RoundPhase::revealing);
    revealDealerCard(1);
}

void LetItRide1HandGameplayScene::revealCard1() {
    playFlipCardSound();
    table_kit::showCardFace(dealerCardSprites[0]);
    firstDecision = false;
    pullButton->setEnabled(true);
    letItRideButton->setEnabled(true);
}

void LetItRide1HandGameplayScene::revealCard2() {
    playFlipCardSound();
    table_kit::showCardFace(dealerCardSprites[1]);
    firstDecision = false;
    // The rules settled the round with the last decision: its returns are held (and saved) now.
    settleRound(round.settlement().totalReturned);
    schedule([this](float dt) { didWeWin(dt); }, "didWeWin", kDidWeWinDelay);
}

void LetItRide1HandGameplayScene::onPhaseChanged() {
    if (!dealButton) return;
    activateBettingAreas();
    updateChipBetting();
    determineAvailablePlayButtons();
}

void LetItRide1HandGameplayScene::takeAwayCards() {
    // A fresh round's state is set now; the clearing only animates, with betting locked.
    beginClearing();
    cardsLeft = 52;
    firstDecision = true;
    shown = {};
    clearWagers();
    for (Sprite* card : playerCardSprites) card->setLocalZOrder(kClearingCardZ);
    deActivateChipBetting();
    deActivateBettingAreas();
    bettingAreasMenu->setLocalZOrder(kAreasMenuZ);
    runAction(sequence(callFunc([this] { takeAwayPlayerCard1(); }), delayTime(0.15),
                       callFunc([this] { takeAwayPlayerCard2(); }), delayTime(0.15),
                       callFunc([this] { takeAwayPlayerCard3(); }), delayTime(0.3),
                       callFunc([this] { takeAwayDealerCard1(); }), delayTime(0.15),
                       callFunc([this] { takeAwayDealerCard2(); }), delayTime(0.3), delayTime(0.3),
                       callFunc([this] { newCards(); })));
}

void LetItRide1HandGameplayScene::takeAwayCard(int index, double seconds) {
    playFlipCardSound();
    table_kit::takeAwayCard(getCardSprite(index), table_kit::takeAwayPoint(visibleSize), seconds);
}

void LetItRide1HandGameplayScene::takeAwayPlayerCard1() { takeAwayCard(0, 0.25); }
void LetItRide1HandGameplayScene::takeAwayPlayerCard2() { takeAwayCard(1, 0.25); }
void LetItRide1HandGameplayScene::takeAwayPlayerCard3() { takeAwayCard(2, 0.25); }
void LetItRide1HandGameplayScene::takeAwayDealerCard1() { takeAwayCard(3, 0.2); }
void LetItRide1HandGameplayScene::takeAwayDealerCard2() { takeAwayCard(4, 0.2); }

void LetItRide1HandGameplayScene::newCards() {
    const Vec2 shoe = table_kit::shoePoint(visibleSize);
    for (int i = 0; i < 5; ++i) {
        Node* card = getCardSprite(i);
        card->stopAllActions();
        table_kit::returnCardToShoe(card, shoe);
        card->setLocalZOrder(kCardZ);
    }
    endClearing();
}
