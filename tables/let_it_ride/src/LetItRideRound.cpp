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

void LetItRideGameplayScene::onDeal() {
    deActivateBettingAreas();
    disableAllChipButtons();
    beginDeal();
    for (int& n : cardsDealt) n = 0;
    scheduleStep(&LetItRideGameplayScene::dealCards2, "dealCards2", kDealDelay);
}

void LetItRideGameplayScene::dealCards2(float) {
    cardsOnTable = true;
    // The cards leave the shoe in the order the rules drew them, one every 0.4 s.
    dealCards([this] { displayMenuPullOrLetItRide(); });
}

void LetItRideGameplayScene::movePlayerCardHand1() { movePlayerCard(0); }
void LetItRideGameplayScene::movePlayerCardHand2() { movePlayerCard(1); }
void LetItRideGameplayScene::movePlayerCardHand3() { movePlayerCard(2); }
void LetItRideGameplayScene::showFaceCard_Hand1() { showPlayerFace(0); }
void LetItRideGameplayScene::showFaceCard_Hand2() { showPlayerFace(1); }
void LetItRideGameplayScene::showFaceCard_Hand3() { showPlayerFace(2); }

// ---------------------------------------------------------------- decisions

void LetItRideGameplayScene::displayMenuPullOrLetItRide() {
    enterPhase(table_kit::RoundPhase::deciding);
    bettingAreasMenu->setLocalZOrder(layout.areasMenuZ);
    for (engine::MenuItem* b : {letItRideButton, pullButton}) {
        b->runAction(engine::moveTo(kDecisionMove, {b->getPositionX(), 0.01f * visibleSize.height}));
        b->setVisible(true);
    }
    currentHand = firstDealtHand();
    scheduleStep(&LetItRideGameplayScene::growHand, "growHand", kGrowDelay);
}

void LetItRideGameplayScene::growHand(float) {
    bettingAreasMenu->setLocalZOrder(layout.areasMenuZ);
    disableAllChipButtons();
    if (currentHand > 2) {
        for (int h = 0; h < 3; ++h)
            if (hasCards(h)) colourHand(h, kGreyed);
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
        if (hasCards(h)) colourHand(h, h == currentHand ? kWhite : kGreyed);
}

void LetItRideGameplayScene::menuLetItRideOrPullBackTouched(engine::MenuItem* sender) {
    if (isLeaving() || phase() != table_kit::RoundPhase::deciding || !sender ||
        !letItRideButton->isEnabled() || round.openHand() != currentHand)
        return;
    letItRideButton->setEnabled(false);
    pullButton->setEnabled(false);
    const int h = currentHand;
    if (sender->getTag() == kLetItRideTag) {
        decide(false);
        recordRound(true);
        scheduleStep(&LetItRideGameplayScene::shrinkHand, "shrinkHand", kLetItRideShrinkDelay);
        return;
    }
    bettingAreasMenu->setLocalZOrder(layout.areasOverCardsZ);
    if (const std::optional<int> pulled = decide(true)) {
        pulledSlot = *pulled;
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
        if (hasCards(h)) colourHand(h, kGreyed);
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
    turnCommunityCard(0, [this] { revealCard1(); });
    currentHand = firstDealtHand();
    scheduleStep(&LetItRideGameplayScene::growHand, "growHand", kGrowDelay);
}

void LetItRideGameplayScene::revealCard1() { showCommunityCard(0); }

void LetItRideGameplayScene::reveal2ndDealerCard() {
    enterPhase(table_kit::RoundPhase::revealing);
    turnCommunityCard(1, [this] { revealCard2(); });
    for (engine::MenuItem* b : {letItRideButton, pullButton})
        b->runAction(engine::moveTo(kDecisionMove, {b->getPositionX(), -0.2f * visibleSize.height}));
}

void LetItRideGameplayScene::revealCard2() {
    showCommunityCard(1);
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

void LetItRideGameplayScene::takeAwayCardsFunc() {
    cardsOnTable = false;
    clearCards();
}

void LetItRideGameplayScene::takeAwayPlayerCards_Hand1() { takeAwayPlayerCards(0); }
void LetItRideGameplayScene::takeAwayPlayerCards_Hand2() { takeAwayPlayerCards(1); }
void LetItRideGameplayScene::takeAwayPlayerCards_Hand3() { takeAwayPlayerCards(2); }
void LetItRideGameplayScene::takeAwayDealerCards() { takeAwayCommunityCards(); }
