// The round as the screen plays it back: DEAL, the deal sequence, the two decision rounds, the
// community cards and the clearing. Every card is known from DEAL on; the flights only show them.
#include "LetItRideConstants.h"
#include "let_it_ride/LetItRideGameplayScene.h"
#include "shell/GameManager.h"

using namespace lir3;

void LetItRideGameplayScene::menuDealCards(engine::MenuItem*) { dealCardsFunc(); }

void LetItRideGameplayScene::waitToDealCards(float) { dealCardsFunc(); }

void LetItRideGameplayScene::dealCardsFunc() {
    // A REBET of bets that no longer stand deals nothing: betting reopens.
    if (!requestDeal()) onPhaseChanged();
}

bool LetItRideGameplayScene::hasDealtBet() const {
    // Only bets of the round being set up can be dealt: last round's bets still stand until the
    // next round begins.
    if (cardsOnTable) return false;
    for (int h = 0; h < 3; ++h)
        if (bets[h][0] > lir::kMinActiveMainBet) return true;
    return false;
}

std::vector<int32_t> LetItRideGameplayScene::dealRound(shell::Shoe& shoe) {
    lir::RoundStakes stakes{};
    for (int h = 0; h < 3; ++h) stakes[h] = {bets[h][0], bets[h][kBonusSlot] > 0, bets[h][kThreeCardSlot]};
    round = lir::Round::deal(lir::kThreeHandRound, stakes, shoe);
    cardsLeft = shoe.size();
    return round.toWords();
}

void LetItRideGameplayScene::onDeal() {
    deActivateBettingAreas();
    disableAllChipButtons();
    removeBonusChips();
    shown = {};
    for (int& n : cardsDealt) n = 0;
    for (int h = 0; h < 3; ++h) {
        for (int d = 0; d <= 2; ++d) bettingAreas[h][d]->setColor(kWhite);
        bettingAreas[h][kThreeCardSlot]->setColor(kWhite);
    }
    selectedArea = noBettingArea;
    std::copy(&bets[0][0], &bets[0][0] + 18, &lastBets[0][0]);
    scheduleStep(&LetItRideGameplayScene::dealCards2, "dealCards2", kDealDelay);
}

void LetItRideGameplayScene::dealCards2(float) {
    cardsOnTable = true;
    // The cards leave the shoe in the order the rules drew them, one every 0.4 s.
    std::vector<engine::ActionPtr> steps;
    for (const lir::DealtCard& card : round.dealOrder()) {
        steps.push_back(engine::callFunc([this, card] {
            if (card.hand < 0)
                moveCommunityCard(card.card);
            else
                movePlayerCard(card.hand);
        }));
        steps.push_back(engine::delayTime(kDealStep));
    }
    steps.push_back(engine::callFunc([this] { displayMenuPullOrLetItRide(); }));
    runAction(engine::sequenceOf(std::move(steps)));
}

// ---------------------------------------------------------------- card flights and faces

void LetItRideGameplayScene::movePlayerCard(int hand) {
    const int k = std::min(cardsDealt[hand], 2);
    const float w = playerCardSprites[0][0]->getContentSize().width * 0.7f * cardScale;
    const float o = static_cast<float>(k - 1) * w;
    const Flight& f = kHandFlights[static_cast<size_t>(hand)];
    const float W = visibleSize.width, H = visibleSize.height;
    table_kit::dealCard(
        playerCardSprites[hand][k], {f.first.x * W + o, f.first.y * H}, {f.second.x * W + o, f.second.y * H},
        [this, hand] { showFaceCard(hand); }, kCardFlightSeconds, kCardSettleSeconds);
}

void LetItRideGameplayScene::moveCommunityCard(int index) {
    const Flight& f = kCommunityFlights[static_cast<size_t>(index)];
    const float W = visibleSize.width, H = visibleSize.height;
    table_kit::dealCard(
        communityCardSprites[index], {f.first.x * W, f.first.y * H}, {f.second.x * W, f.second.y * H},
        [this, index] { showCommunityFace(index); }, kCardFlightSeconds, kCardSettleSeconds);
}

void LetItRideGameplayScene::showFaceCard(int hand) {
    const int k = cardsDealt[hand];
    if (k > 2) return;
    const PlayingCard& card = round.playerCard(hand, k);
    table_kit::putCardFace(playerCardSprites[hand][k], card.image, true);
    ++cardsDealt[hand];
    engine::log("QMLOG LetItRideGameplayScene hand %d card %d %s", hand + 1, k + 1, card.image.c_str());
}

void LetItRideGameplayScene::showCommunityFace(int index) {
    const PlayingCard& card = round.communityCard(index);
    table_kit::putCardFace(communityCardSprites[index], card.image, false);
    engine::log("QMLOG LetItRideGameplayScene community card %d dealt face down", index + 1);
}

void LetItRideGameplayScene::movePlayerCardHand1() { movePlayerCard(0); }
void LetItRideGameplayScene::movePlayerCardHand2() { movePlayerCard(1); }
void LetItRideGameplayScene::movePlayerCardHand3() { movePlayerCard(2); }
void LetItRideGameplayScene::moveDealerCard1() { moveCommunityCard(0); }
void LetItRideGameplayScene::moveDealerCard2() { moveCommunityCard(1); }
void LetItRideGameplayScene::showFaceCard_Hand1() { showFaceCard(0); }
void LetItRideGameplayScene::showFaceCard_Hand2() { showFaceCard(1); }
void LetItRideGameplayScene::showFaceCard_Hand3() { showFaceCard(2); }
void LetItRideGameplayScene::showFaceCard_DealerCard1() { showCommunityFace(0); }
void LetItRideGameplayScene::showFaceCard_DealerCard2() { showCommunityFace(1); }
void LetItRideGameplayScene::playDealCardSound() { table_kit::playDealCardSound(); }
void LetItRideGameplayScene::playFlipCardSound() { table_kit::playFlipCardSound(); }

// ---------------------------------------------------------------- decisions

void LetItRideGameplayScene::displayMenuPullOrLetItRide() {
    enterPhase(table_kit::RoundPhase::deciding);
    bettingAreasMenu->setLocalZOrder(kAreasMenuZ);
    for (engine::MenuItem* b : {letItRideButton, pullButton}) {
        b->runAction(engine::moveTo(kDecisionMove, {b->getPositionX(), 0.01f * visibleSize.height}));
        b->setVisible(true);
    }
    currentHand = firstDealtHand();
    scheduleStep(&LetItRideGameplayScene::growHand, "growHand", kGrowDelay);
}

void LetItRideGameplayScene::growHand(float) {
    bettingAreasMenu->setLocalZOrder(kAreasMenuZ);
    disableAllChipButtons();
    if (currentHand > 2) {
        for (int h = 0; h < 3; ++h)
            if (cardsDealt[h] > 0) setFaceColor(h, kGreyed);
        if (firstCommunityRevealed) {
            reveal2ndDealerCard();
        } else {
            reveal1rsdDealerCard();
            firstCommunityRevealed = true;
        }
        return;
    }
    // The buttons open with the highlighted hand, not before: a tap in between would decide the
    // same hand twice.
    letItRideButton->setEnabled(true);
    pullButton->setEnabled(true);
    for (engine::Sprite* card : playerCardSprites[currentHand]) card->runAction(engine::scaleTo(0.2, 1.0f));
    for (int h = 0; h < 3; ++h)
        if (cardsDealt[h] > 0) setFaceColor(h, h == currentHand ? kWhite : kGreyed);
}

void LetItRideGameplayScene::menuLetItRideOrPullBackTouched(engine::MenuItem* sender) {
    if (isLeaving() || phase() != table_kit::RoundPhase::deciding || !sender ||
        !letItRideButton->isEnabled() || round.openHand() != currentHand)
        return;
    letItRideButton->setEnabled(false);
    pullButton->setEnabled(false);
    const int h = currentHand;
    if (sender->getTag() == kLetItRideTag) {
        round.decide(lir::Decision::letItRide);
        recordRound(true);
        scheduleStep(&LetItRideGameplayScene::shrinkHand, "shrinkHand", kLetItRideShrinkDelay);
        return;
    }
    bettingAreasMenu->setLocalZOrder(kAreasMenuOverCardsZ);
    const lir::PullBack pulled = round.decide(lir::Decision::pullBack);
    if (pulled.slot && roundCoins.returnRoundStake(pulled.coins)) {
        bets[h][*pulled.slot] = 0;
        pulledSlot = *pulled.slot;
        const float c = chipStep();
        table_kit::ChipStack& stack = betStacks[h][pulledSlot];
        stack.slideTo(kPullBackX[static_cast<size_t>(h)] * visibleSize.width,
                      -0.8f * visibleSize.height + c * static_cast<float>(stack.count()), c, kButtonMove);
        static constexpr void (LetItRideGameplayScene::*removals[3])(float) = {
            &LetItRideGameplayScene::removePulledChips1, &LetItRideGameplayScene::removePulledChips2,
            &LetItRideGameplayScene::removePulledChips3};
        static constexpr const char* keys[3] = {"removePulledChips1", "removePulledChips2",
                                                "removePulledChips3"};
        scheduleStep(removals[h], keys[h], kRemovePulledDelay);
    }
    // The balance with the pulled coins and the decision are saved together: a round finished at
    // the next launch must not pull the same circle back twice.
    recordRound(false);
    updateCoinBalance();
    scheduleStep(&LetItRideGameplayScene::shrinkHand, "shrinkHand", kPullBackShrinkDelay);
}

void LetItRideGameplayScene::removePulledChips(int hand) {
    if (pulledSlot < 1 || pulledSlot > 2) return;
    betStacks[hand][pulledSlot].clear();
}

void LetItRideGameplayScene::removePulledChips1(float) { removePulledChips(0); }
void LetItRideGameplayScene::removePulledChips2(float) { removePulledChips(1); }
void LetItRideGameplayScene::removePulledChips3(float) { removePulledChips(2); }

void LetItRideGameplayScene::shrinkHand(float) {
    for (int h = 0; h < 3; ++h)
        if (cardsDealt[h] > 0) setFaceColor(h, kGreyed);
    letItRideButton->setEnabled(false);
    pullButton->setEnabled(false);
    if (currentHand <= 2)
        for (engine::Sprite* card : playerCardSprites[currentHand])
            card->runAction(engine::scaleTo(0.2, cardScale));
    currentHand = nextDealtHand(currentHand);
    scheduleStep(&LetItRideGameplayScene::growHand, "growHand", kGrowDelay);
}

// ---------------------------------------------------------------- the community cards

void LetItRideGameplayScene::reveal1rsdDealerCard() {
    const Flight& t = kCommunityTurns[0];
    const float W = visibleSize.width, H = visibleSize.height;
    table_kit::turnCard(communityCardSprites[0], {t.first.x * W, t.first.y * H},
                        {t.second.x * W, t.second.y * H}, [this] { revealCard1(); });
    currentHand = firstDealtHand();
    scheduleStep(&LetItRideGameplayScene::growHand, "growHand", kGrowDelay);
}

void LetItRideGameplayScene::revealCard1() {
    playFlipCardSound();
    table_kit::showCardFace(communityCardSprites[0]);
}

void LetItRideGameplayScene::reveal2ndDealerCard() {
    enterPhase(table_kit::RoundPhase::revealing);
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
    // The returns the rules settled are held (and saved) now; the steps that follow only show them.
    settleRound(round.settlement().totalReturned);
    static constexpr void (LetItRideGameplayScene::*starts[3])(float) = {
        &LetItRideGameplayScene::didWeWinHand1, &LetItRideGameplayScene::didWeWinHand2,
        &LetItRideGameplayScene::didWeWinHand3};
    static constexpr const char* keys[3] = {"didWeWinHand1", "didWeWinHand2", "didWeWinHand3"};
    const int first = firstDealtHand();
    if (first <= 2)
        scheduleStep(starts[first], keys[first], kSettleFirstDelay);
    else
        clearPreviousGameForNewGame();
}

// ---------------------------------------------------------------- DEAL's state and the clearing

void LetItRideGameplayScene::onPhaseChanged() {
    activateBettingAreas();
    determineAvailableCoins();
    determineAvailablePlayButtons();
}

void LetItRideGameplayScene::takeAwayCardsFunc() {
    cardsOnTable = false;
    beginClearing();
    bettingAreasMenu->setLocalZOrder(kAreasMenuZ);
    using Step = void (LetItRideGameplayScene::*)();
    static constexpr Step takes[3] = {&LetItRideGameplayScene::takeAwayPlayerCards_Hand1,
                                      &LetItRideGameplayScene::takeAwayPlayerCards_Hand2,
                                      &LetItRideGameplayScene::takeAwayPlayerCards_Hand3};
    std::vector<engine::ActionPtr> steps;
    auto add = [&](Step fn) { steps.push_back(engine::callFunc([this, fn] { (this->*fn)(); })); };
    for (int h = 0; h < 3; ++h)
        if (cardsDealt[h] > 0) {
            add(takes[h]);
            steps.push_back(engine::delayTime(kClearStep));
        }
    add(&LetItRideGameplayScene::takeAwayDealerCards);
    steps.push_back(engine::delayTime(kClearStep));
    steps.push_back(engine::delayTime(kClearStep));
    add(&LetItRideGameplayScene::newCards);
    runAction(engine::sequenceOf(std::move(steps)));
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
    const engine::Vec2 shoe = table_kit::shoePoint(visibleSize);
    for (int h = 0; h < 3; ++h) {
        cardsDealt[h] = 0;
        for (engine::Sprite* card : playerCardSprites[h]) {
            card->stopAllActions();
            table_kit::returnCardToShoe(card, shoe);
            if (h != 1) card->setRotation(0);
        }
    }
    for (engine::Sprite* card : communityCardSprites) {
        card->stopAllActions();
        table_kit::returnCardToShoe(card, shoe);
    }
    endClearing();
}
