// The round: DEAL, the deal sequence, the two decision rounds, the community cards and the clearing.
#include "LetItRideConstants.h"
#include "let_it_ride/LetItRideGameplayScene.h"
#include "shell/GameManager.h"
#include "table_kit/TableKit.h"

using namespace lir3;
using engine::Vec2;

namespace {
// Tag of the clearing sequence on the layer, so a deal can finish it early.
constexpr int kClearingActionTag = 0x4C52;
}  // namespace

void LetItRideGameplayScene::menuDealCards(engine::MenuItem*) { dealCardsFunc(); }

void LetItRideGameplayScene::waitToDealCards(float) { dealCardsFunc(); }

void LetItRideGameplayScene::dealCardsFunc() {
    if (leaving || roundUnderWay) return;
    if (firstActiveHand() > 2) {
        // Nothing to deal (a REBET of bets that no longer stand): reopen betting.
        rebetPending = false;
        activateBettingAreas();
        updateChipBetting();
        determineAvailablePlayButtons();
        return;
    }
    if (clearingTable) {
        stopActionByTag(kClearingActionTag);
        newCards();
    }
    roundUnderWay = true;
    roundCoins.commitStakes();

    gameManager->setNumberOfGamesPlayed(gameManager->getNumberOfGamesPlayed() + 1);
    gameManager->saveUserDefaults();
    deActivateBettingAreas();
    disableAllChipButtons();
    removeBonusChips();
    for (int h = 0; h < 3; ++h) fiveCardResult[h] = threeCardResult[h] = 0;

    const float H = visibleSize.height;
    dealButton->setEnabled(false);
    dealButton->setColor(kGreyed);
    dealButton->runAction(engine::moveTo(kButtonMove, {dealButton->getPositionX(), -0.3f * H}));
    rebetButton->setEnabled(false);
    rebetButton->setColor(kGreyed);
    rebetButton->stopAllActions();
    rebetButton->setPosition(0.85f * visibleSize.width, -0.3f * H);

    for (int& n : cardsDealt) n = 0;
    for (int h = 0; h < 3; ++h) {
        for (int d = 0; d <= 2; ++d) bettingAreas[h][d]->setColor(kWhite);
        bettingAreas[h][kThreeCardSlot]->setColor(kWhite);
    }
    selectedArea = noBettingArea;
    for (int h = 0; h < 3; ++h)
        for (int s = 0; s < 6; ++s) lastBets[h][s] = bets[h][s];
    scheduleStep(&LetItRideGameplayScene::dealCards2, "dealCards2", kDealDelay);
}

void LetItRideGameplayScene::dealCards2(float) {
    cardsOnTable = true;
    rebetPending = false;
    for (int h = 0; h < 3; ++h) {
        totalReturned[h] = regularWinnings[h] = bonusWinnings[h] = bonus3CardWinnings[h] = 0;
        settlements[h] = lir::HandSettlement{};
    }
    using Step = void (LetItRideGameplayScene::*)();
    static constexpr Step moves[3] = {&LetItRideGameplayScene::movePlayerCardHand1,
                                      &LetItRideGameplayScene::movePlayerCardHand2,
                                      &LetItRideGameplayScene::movePlayerCardHand3};
    std::vector<engine::ActionPtr> steps;
    auto add = [&](Step fn) {
        steps.push_back(engine::callFunc([this, fn] { (this->*fn)(); }));
        steps.push_back(engine::delayTime(kDealStep));
    };
    for (int round = 0; round < 3; ++round) {
        for (int h = 0; h < 3; ++h)
            if (isActiveHand(h)) add(moves[h]);
        if (round == 0) add(&LetItRideGameplayScene::moveDealerCard1);
        if (round == 1) add(&LetItRideGameplayScene::moveDealerCard2);
    }
    steps.push_back(engine::callFunc([this] { displayMenuPullOrLetItRide(); }));
    runAction(engine::sequenceOf(std::move(steps)));
}

// ---------------------------------------------------------------- card flights and draws

void LetItRideGameplayScene::movePlayerCard(int hand) {
    const int k = std::min(cardsDealt[hand], 2);
    engine::Sprite* card = playerCardSprites[hand][k];
    const float w = playerCardSprites[0][0]->getContentSize().width * 0.7f * cardScale;
    const float o = (k - 1) * w;
    const Flight& f = kHandFlights[static_cast<size_t>(hand)];
    const float W = visibleSize.width, H = visibleSize.height;
    static constexpr void (LetItRideGameplayScene::*faces[3])() = {
        &LetItRideGameplayScene::showFaceCard_Hand1, &LetItRideGameplayScene::showFaceCard_Hand2,
        &LetItRideGameplayScene::showFaceCard_Hand3};
    const auto face = faces[hand];
    table_kit::dealCard(
        card, {f.first.x * W + o, f.first.y * H}, {f.second.x * W + o, f.second.y * H},
        [this, face] { (this->*face)(); }, kCardFlightSeconds, kCardSettleSeconds);
}

void LetItRideGameplayScene::moveCommunityCard(int index) {
    const Flight& f = kCommunityFlights[static_cast<size_t>(index)];
    const float W = visibleSize.width, H = visibleSize.height;
    table_kit::dealCard(
        communityCardSprites[index], {f.first.x * W, f.first.y * H}, {f.second.x * W, f.second.y * H},
        [this, index] { showCommunityFace(index); }, kCardFlightSeconds, kCardSettleSeconds);
}

void LetItRideGameplayScene::movePlayerCardHand1() { movePlayerCard(0); }
void LetItRideGameplayScene::movePlayerCardHand2() { movePlayerCard(1); }
void LetItRideGameplayScene::movePlayerCardHand3() { movePlayerCard(2); }
void LetItRideGameplayScene::moveDealerCard1() { moveCommunityCard(0); }
void LetItRideGameplayScene::moveDealerCard2() { moveCommunityCard(1); }

void LetItRideGameplayScene::showFaceCard(int hand) {
    const int k = cardsDealt[hand];
    if (k > 2) return;
    const PlayingCard card = table_kit::drawCard(deck);
    cardSuits[hand][k] = card.suit;
    cardValues[hand][k] = card.faceValue;
    playerCards[hand][k] = card;
    table_kit::putCardFace(playerCardSprites[hand][k], card.image, true);
    ++cardsDealt[hand];
    engine::log("QMLOG LetItRideGameplayScene hand %d card %d %s", hand + 1, k + 1, card.image.c_str());
}

void LetItRideGameplayScene::showCommunityFace(int index) {
    const PlayingCard card = table_kit::drawCard(deck);
    communitySuits[index] = card.suit;
    communityValues[index] = card.faceValue;
    communityCards[index] = card;
    table_kit::putCardFace(communityCardSprites[index], card.image, false);
    engine::log("QMLOG LetItRideGameplayScene community card %d dealt face down", index + 1);
}

void LetItRideGameplayScene::showFaceCard_Hand1() { showFaceCard(0); }
void LetItRideGameplayScene::showFaceCard_Hand2() { showFaceCard(1); }
void LetItRideGameplayScene::showFaceCard_Hand3() { showFaceCard(2); }
void LetItRideGameplayScene::showFaceCard_DealerCard1() { showCommunityFace(0); }
void LetItRideGameplayScene::showFaceCard_DealerCard2() { showCommunityFace(1); }

void LetItRideGameplayScene::playDealCardSound() { table_kit::playDealCardSound(); }
void LetItRideGameplayScene::playFlipCardSound() { table_kit::playFlipCardSound(); }

// ---------------------------------------------------------------- decisions

void LetItRideGameplayScene::displayMenuPullOrLetItRide() {
    bettingAreasMenu->setLocalZOrder(kAreasMenuZ);
    for (engine::MenuItem* b : {letItRideButton, pullButton}) {
        b->runAction(engine::moveTo(kDecisionMove, {b->getPositionX(), 0.01f * visibleSize.height}));
        b->setVisible(true);
    }
    currentHand = firstActiveHand();
    scheduleStep(&LetItRideGameplayScene::growHand, "growHand", kGrowDelay);
}

void LetItRideGameplayScene::growHand(float) {
    bettingAreasMenu->setLocalZOrder(kAreasMenuZ);
    disableAllChipButtons();
    if (currentHand > 2) {
        for (int h = 0; h < 3; ++h)
            if (handHasCards(h)) setFaceColor(h, kGreyed);
        if (firstCommunityRevealed) {
            reveal2ndDealerCard();
        } else {
            reveal1rsdDealerCard();
            firstCommunityRevealed = true;
            bettingAreasMenu->setLocalZOrder(kAreasMenuZ);
        }
        return;
    }
    letItRideButton->setEnabled(true);
    pullButton->setEnabled(true);
    for (engine::Sprite* card : playerCardSprites[currentHand]) card->runAction(engine::scaleTo(0.2, 1.0f));
    for (int h = 0; h < 3; ++h)
        if (handHasCards(h)) setFaceColor(h, h == currentHand ? kWhite : kGreyed);
}

void LetItRideGameplayScene::menuLetItRideOrPullBackTouched(engine::MenuItem* sender) {
    if (leaving || !roundUnderWay || currentHand > 2 || !sender) return;
    letItRideButton->setEnabled(false);
    pullButton->setEnabled(false);
    if (sender->getTag() == kLetItRideTag) {
        scheduleStep(&LetItRideGameplayScene::shrinkHand, "shrinkHand", kLetItRideShrinkDelay);
        return;
    }
    const int h = currentHand;
    bettingAreasMenu->setLocalZOrder(kAreasMenuOverCardsZ);
    const std::optional<int> slot = lir::slotToPullBack({bets[h][0], bets[h][1], bets[h][2]});
    if (slot && roundCoins.returnRoundStake(bets[h][*slot])) {
        bets[h][*slot] = 0;
        pulledSlot = *slot;
        updateCoinBalance();
        const float c = chipStep();
        table_kit::ChipStack& stack = betStacks[h][*slot];
        stack.slideTo(kPullBackX[static_cast<size_t>(h)] * visibleSize.width,
                      -0.8f * visibleSize.height + c * static_cast<float>(stack.count()), c, kButtonMove);
        static constexpr void (LetItRideGameplayScene::*removals[3])(float) = {
            &LetItRideGameplayScene::removePulledChips1, &LetItRideGameplayScene::removePulledChips2,
            &LetItRideGameplayScene::removePulledChips3};
        static constexpr const char* keys[3] = {"removePulledChips1", "removePulledChips2",
                                                "removePulledChips3"};
        scheduleStep(removals[h], keys[h], kRemovePulledDelay);
    } else {
        updateCoinBalance();
    }
    scheduleStep(&LetItRideGameplayScene::shrinkHand, "shrinkHand", kPullBackShrinkDelay);
}

void LetItRideGameplayScene::removePulledChips(int hand) {
    if (pulledSlot < 1 || pulledSlot > 2) return;
    clearStack(hand, pulledSlot);
}

void LetItRideGameplayScene::removePulledChips1(float) { removePulledChips(0); }
void LetItRideGameplayScene::removePulledChips2(float) { removePulledChips(1); }
void LetItRideGameplayScene::removePulledChips3(float) { removePulledChips(2); }

void LetItRideGameplayScene::shrinkHand(float) {
    for (int h = 0; h < 3; ++h)
        if (handHasCards(h)) setFaceColor(h, kGreyed);
    letItRideButton->setEnabled(false);
    pullButton->setEnabled(false);
    if (currentHand <= 2)
        for (engine::Sprite* card : playerCardSprites[currentHand])
            card->runAction(engine::scaleTo(0.2, cardScale));
    currentHand = nextActiveHand(currentHand);
    scheduleStep(&LetItRideGameplayScene::growHand, "growHand", kGrowDelay);
}

// ---------------------------------------------------------------- the community cards

void LetItRideGameplayScene::reveal1rsdDealerCard() {
    const Flight& t = kCommunityTurns[0];
    const float W = visibleSize.width, H = visibleSize.height;
    table_kit::turnCard(communityCardSprites[0], {t.first.x * W, t.first.y * H},
                        {t.second.x * W, t.second.y * H}, [this] { revealCard1(); });
    currentHand = firstActiveHand();
    scheduleStep(&LetItRideGameplayScene::growHand, "growHand", kGrowDelay);
}

void LetItRideGameplayScene::revealCard1() {
    playFlipCardSound();
    table_kit::showCardFace(communityCardSprites[0]);
    // The decision buttons open with the highlighted hand (growHand), not before: a tap in
    // between would decide the same hand twice.
}

void LetItRideGameplayScene::reveal2ndDealerCard() {
    const Flight& t = kCommunityTurns[1];
    const float W = visibleSize.width, H = visibleSize.height;
    table_kit::turnCard(communityCardSprites[1], {t.first.x * W, t.first.y * H},
                        {t.second.x * W, t.second.y * H}, [this] { revealCard2(); });
    for (engine::MenuItem* b : {letItRideButton, pullButton})
        b->runAction(engine::moveTo(kDecisionMove, {b->getPositionX(), -0.2f * visibleSize.height}));
}

void LetItRideGameplayScene::revealCard2() {
    playFlipCardSound();
    table_kit::showCardFace(communityCardSprites[1]);
    firstCommunityRevealed = false;
    // Every card is known: the rules settle the round now and its returns are held as pending
    // credit; the steps that follow only show them.
    settleRound();
    static constexpr void (LetItRideGameplayScene::*starts[3])(float) = {
        &LetItRideGameplayScene::didWeWinHand1, &LetItRideGameplayScene::didWeWinHand2,
        &LetItRideGameplayScene::didWeWinHand3};
    static constexpr const char* keys[3] = {"didWeWinHand1", "didWeWinHand2", "didWeWinHand3"};
    const int first = firstActiveHand();
    if (first <= 2)
        scheduleStep(starts[first], keys[first], kSettleFirstDelay);
    else
        clearPreviousGameForNewGame();
}

void LetItRideGameplayScene::settleRound() {
    const std::array<lir::HandCard, 2> community{lir::handCard(communityCards[0]),
                                                 lir::handCard(communityCards[1])};
    int64_t returns = 0;
    for (int h = 0; h < 3; ++h) {
        if (!isActiveHand(h)) {
            settlements[h] = lir::HandSettlement{};
            continue;
        }
        lir::HandBets hb;
        hb.mainBet = lastBets[h][0];
        hb.circleBets = {bets[h][0], bets[h][1], bets[h][2]};
        hb.bonus = bets[h][kBonusSlot] > 0;
        hb.threeCardBonus = bets[h][kThreeCardSlot];
        const std::array<lir::HandCard, 3> player{lir::handCard(playerCards[h][0]),
                                                  lir::handCard(playerCards[h][1]),
                                                  lir::handCard(playerCards[h][2])};
        settlements[h] = lir::settleHand(player, community, hb);
        returns += settlements[h].totalReturned;
    }
    roundCoins.holdReturns(returns);
    roundSettled = true;
}

// ---------------------------------------------------------------- DEAL's state

void LetItRideGameplayScene::determineAvailablePlayButtons() {
    bool any = false;
    for (int h = 0; h < 3; ++h) any = any || isActiveHand(h);
    // Only bets of the round being set up can be dealt: not while a round runs, the old cards
    // clear, a REBET waits, or last round's bets still stand.
    const bool ok = any && !roundUnderWay && !clearingTable && !rebetPending && !cardsOnTable && !leaving;
    dealButton->setEnabled(ok);
    dealButton->setColor(ok ? kWhite : kGreyed);
}

// ---------------------------------------------------------------- clearing the table

void LetItRideGameplayScene::takeAwayCardsFunc() {
    cardsOnTable = false;
    clearingTable = true;
    deActivateBettingAreas();
    deActivateChipBetting();
    bettingAreasMenu->setLocalZOrder(kAreasMenuZ);
    using Step = void (LetItRideGameplayScene::*)();
    static constexpr Step takes[3] = {&LetItRideGameplayScene::takeAwayPlayerCards_Hand1,
                                      &LetItRideGameplayScene::takeAwayPlayerCards_Hand2,
                                      &LetItRideGameplayScene::takeAwayPlayerCards_Hand3};
    std::vector<engine::ActionPtr> steps;
    for (int h = 0; h < 3; ++h)
        if (wasActiveHand(h)) {
            const Step fn = takes[h];
            steps.push_back(engine::callFunc([this, fn] { (this->*fn)(); }));
            steps.push_back(engine::delayTime(kClearStep));
        }
    steps.push_back(engine::callFunc([this] { takeAwayDealerCards(); }));
    steps.push_back(engine::delayTime(kClearStep));
    steps.push_back(engine::delayTime(kClearStep));
    steps.push_back(engine::callFunc([this] { newCards(); }));
    engine::ActionPtr seq = engine::sequenceOf(std::move(steps));
    seq->setTag(kClearingActionTag);
    runAction(std::move(seq));
}

void LetItRideGameplayScene::takeAwayPlayerCards(int hand) {
    playFlipCardSound();
    table_kit::takeAwayCards(playerCardSprites[hand], visibleSize, 0.25);
}

void LetItRideGameplayScene::takeAwayPlayerCards_Hand1() { takeAwayPlayerCards(0); }
void LetItRideGameplayScene::takeAwayPlayerCards_Hand2() { takeAwayPlayerCards(1); }
void LetItRideGameplayScene::takeAwayPlayerCards_Hand3() { takeAwayPlayerCards(2); }

void LetItRideGameplayScene::takeAwayDealerCards() {
    playFlipCardSound();
    table_kit::takeAwayCards(communityCardSprites, visibleSize, 0.2);
}

void LetItRideGameplayScene::newCards() {
    // The deck was refilled when the round began; this is the visible part of the clearing.
    if (deck.size() != 52) {
        deck.clear();
        initDeckOfCards();
    }
    const Vec2 shoe = table_kit::shoePoint(visibleSize);
    for (int h = 0; h < 3; ++h)
        for (engine::Sprite* card : playerCardSprites[h]) {
            card->stopAllActions();
            table_kit::returnCardToShoe(card, shoe);
            if (h != 1) card->setRotation(0);
        }
    for (engine::Sprite* card : communityCardSprites) {
        card->stopAllActions();
        table_kit::returnCardToShoe(card, shoe);
    }
    clearingTable = false;
    bettingOpen = true;
    activateBettingAreas();
    updateChipBetting();
    determineAvailablePlayButtons();
}

void LetItRideGameplayScene::initDeckOfCards() {
    const std::vector<PlayingCard> fresh = table_kit::freshDeck();
    deck.insert(deck.end(), fresh.begin(), fresh.end());
}
