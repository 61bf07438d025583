// Betting, bet stacks and the balance label of the one-hand table.
#include <cmath>
#include <string>

#include "OneHandConstants.h"
#include "let_it_ride/LetItRide1HandGameplayScene.h"
#include "shell/GameManager.h"
#include "table_kit/TableKit.h"

using namespace engine;
using namespace one_hand;

bool LetItRide1HandGameplayScene::bettingMayOpen() const {
    return !isLeaving() && phase() == table_kit::RoundPhase::betting && !isDealQueued() && !videoShowing;
}

void LetItRide1HandGameplayScene::endPreviousRound() {
    if (rebetOffered) {
        rebetOffered = false;
        takeAwayCards();
        mainBet = threeCardBonusBet = 0;
        rebetButton->setEnabled(false);
        dealButton->setEnabled(false);
        rebetButton->runAction(sequence(
            moveTo(0.3, {rebetButton->getPositionX(), kButtonsHiddenY * visibleSize.height}), hide()));
        bettingAreasMenu->setLocalZOrder(kAreasMenuZ);
        dealButton->setVisible(true);
        slideButton(dealButton, constants.playButtons.shownY);
    } else if (clearTableOnNextBet) {
        takeAwayCards();
        mainBet = threeCardBonusBet = 0;
        rebetButton->setEnabled(false);
        rebetButton->setVisible(false);
        dealButton->setVisible(true);
        clearTableOnNextBet = false;
    }
    determineAvailablePlayButtons();
}

void LetItRide1HandGameplayScene::bettingAreaTouched(MenuItem* sender) {
    if (!sender || !bettingMayOpen()) return;
    const int tag = sender->getTag();
    // Every area ends the last round first, the Bonus too: so a Bonus coin placed now can never be
    // charged again or dropped by a REBET of the old bets.
    endPreviousRound();

    if (tag >= kCircleAreaTag) {
        if (selectedArea != kCircleAreaTag) {
            for (MenuItem* circle : circleAreas) circle->setColor(kSelected);
            threeCardBonusArea->setColor(kWhite);
            selectedArea = kCircleAreaTag;
        } else if (mainBet > 0) {
            roundCoins.refundStake(3 * mainBet);
            mainBet = 0;
            clearBetting(3);
        } else {
            for (MenuItem* circle : circleAreas) circle->setColor(kWhite);
            selectedArea = table_kit::noBettingArea;
        }
    } else if (tag == kThreeCardBonusAreaTag) {
        if (selectedArea != kThreeCardBonusAreaTag) {
            for (MenuItem* circle : circleAreas) circle->setColor(kWhite);
            threeCardBonusArea->setColor(kSelected);
            selectedArea = kThreeCardBonusAreaTag;
        } else if (threeCardBonusBet > 0) {
            roundCoins.refundStake(threeCardBonusBet);
            threeCardBonusBet = 0;
            clearBetting(2);
        } else {
            threeCardBonusArea->setColor(kWhite);
            selectedArea = table_kit::noBettingArea;
        }
    } else if (tag == kBonusAreaTag) {
        if (!bonusBet) {
            if (roundCoins.placeStake(lir::kBonusStake)) {
                bonusBet = true;
                selectedArea = kBonusAreaTag;
                arrangeCoins();
                bonusArea->setColor(kWhite);
            } else {
                table_kit::playRefusedSound();
            }
        } else {
            bonusBet = false;
            roundCoins.refundStake(lir::kBonusStake);
            clearBetting(1);
            bonusArea->setColor(kBonusOff);
        }
        threeCardBonusArea->setColor(kWhite);
        for (MenuItem* circle : circleAreas) circle->setColor(kWhite);
    }
    updateChipBetting();
}

void LetItRide1HandGameplayScene::menuGoPlaceBet(MenuItem* sender) {
    if (!sender || !bettingMayOpen() || selectedArea == table_kit::noBettingArea) return;
    const int v = table_kit::chipValueForTag(sender->getTag());
    if (v <= 0) return;
    if (selectedArea == kCircleAreaTag) {
        if (!roundCoins.placeStake(3 * int64_t{v})) return;
        mainBet += v;
    } else if (selectedArea == kThreeCardBonusAreaTag) {
        if (!roundCoins.placeStake(v)) return;
        threeCardBonusBet += v;
    } else {
        return;
    }
    arrangeCoins();
    updateChipBetting();
    updateCoinBalanceStatic();
}

void LetItRide1HandGameplayScene::onRebet() {
    if (!rebetOffered || !bettingMayOpen()) return;
    const int64_t cost = 3 * lastMainBet + lastThreeCardBonusBet + (lastBonusBet ? lir::kBonusStake : 0);
    if (!roundCoins.placeStake(cost)) {
        table_kit::playRefusedSound();
        return;
    }
    rebetOffered = false;
    queueDeal();
    rebetButton->setEnabled(false);
    deActivateBettingAreas();
    mainBet = lastMainBet;
    bonusBet = lastBonusBet;
    threeCardBonusBet = lastThreeCardBonusBet;
    circleBets = {lastMainBet, lastMainBet, lastMainBet};
    if (bonusBet) {
        bonusArea->setColor(kWhite);
        selectedArea = kBonusAreaTag;
        arrangeCoins();
    } else {
        bonusArea->setColor(kBonusOff);
    }
    if (threeCardBonusBet > 0) {
        selectedArea = kThreeCardBonusAreaTag;
        arrangeCoins();
    }
    selectedArea = kCircleAreaTag;
    arrangeCoins();
    selectedArea = table_kit::noBettingArea;
    updateCoinBalanceStatic();
    takeAwayCards();
    schedule([this](float dt) { waitToDealCards(dt); }, "waitToDealCards", 2.f);
}

void LetItRide1HandGameplayScene::determineAvailableCoins() {
    if (selectedArea == table_kit::noBettingArea || !bettingMayOpen()) {
        disableAllChipButtons();
        return;
    }
    if (selectedArea == kCircleAreaTag) {
        // A chip costs three times its value; the 1 chip only adds to a main bet of 5 or more.
        table_kit::enableChips(chipButtons, {3, 0, mainBet <= lir::kMinActiveMainBet ? 5 : 1});
    } else {
        table_kit::enableChips(chipButtons, {1, 0, 1});
    }
}

void LetItRide1HandGameplayScene::updateChipBetting() { determineAvailableCoins(); }

void LetItRide1HandGameplayScene::disableAllChipButtons() { table_kit::disableAllChips(chipButtons); }

void LetItRide1HandGameplayScene::deActivateChipBetting() { table_kit::disableAllChips(chipButtons); }

void LetItRide1HandGameplayScene::activateBettingAreas() {
    if (!bettingMayOpen()) return;
    for (MenuItem* area : {bonusArea, threeCardBonusArea, circleAreas[0], circleAreas[1], circleAreas[2]})
        area->setEnabled(true);
    bonusArea->setColor(bonusBet ? kWhite : kBonusOff);
}

void LetItRide1HandGameplayScene::deActivateBettingAreas() {
    for (MenuItem* area : {bonusArea, threeCardBonusArea, circleAreas[0], circleAreas[1], circleAreas[2]})
        if (area) area->setEnabled(false);
}

table_kit::StackLayout LetItRide1HandGameplayScene::circleLayout(int circle) const {
    const float step = table_kit::chipStackStep(chipButtons);
    const float baseY = std::floor(0.49f * circleAreas[0]->getContentSize().height);
    const float x = (circle == 0 ? 0.48f : 0.46f) * circleAreas[circle]->getContentSize().width;
    return table_kit::uniformStackLayout(x, baseY, step);
}

void LetItRide1HandGameplayScene::arrangeCoins() {
    const float step = table_kit::chipStackStep(chipButtons);
    if (selectedArea == kBonusAreaTag) {
        const Size s = bonusArea->getContentSize();
        bonusStack.build(bonusArea, lir::kBonusStake, kBonusStack,
                         table_kit::uniformStackLayout(0.5f * s.width, std::floor(0.49f * s.height), step));
        updateCoinBalanceStatic();
        selectedArea = table_kit::noBettingArea;
    } else if (selectedArea == kThreeCardBonusAreaTag) {
        const Size s = threeCardBonusArea->getContentSize();
        threeCardBonusStack.build(
            threeCardBonusArea, threeCardBonusBet, kThreeCardBonusStack,
            table_kit::uniformStackLayout(0.5f * s.width, std::floor(0.49f * s.height), step));
        displayBetLabel(2);
    } else if (selectedArea == kCircleAreaTag) {
        for (int i = 0; i < 3; ++i)
            circleStacks[i].build(circleAreas[i], mainBet, kCircleStacks[i], circleLayout(i));
        displayBetLabel(3);
    }
    playBettingSound();
    determineAvailablePlayButtons();
}

void LetItRide1HandGameplayScene::clearBetting(int area) {
    if (area == 1) {
        bonusStack.clear();
    } else if (area == 2) {
        threeCardBonusStack.clear();
    } else if (area == 3) {
        for (auto& stack : circleStacks) stack.clear();
    }
    updateCoinBalanceStatic();
    updateChipBetting();
    determineAvailablePlayButtons();
}

void LetItRide1HandGameplayScene::clearWagers() {
    if (isDealQueued()) return;
    bonusStack.clear();
    threeCardBonusStack.clear();
    for (auto& stack : circleStacks) stack.clear();
    for (int i = 0; i < 3; ++i) payoutStacks[i].clear();
}

void LetItRide1HandGameplayScene::displayBetLabel(int area) {
    if (area == 3) {
        displayRegular1Label();
        displayRegular2Label();
        displayRegular3Label();
    } else if (area == 2) {
        displayBonus3CardLabel();
    }
}

void LetItRide1HandGameplayScene::popBetLabel(Label* label, int64_t amount) {
    table_kit::popLabel(label, table_kit::dollarText(amount), constants.betLabelPop);
}
void LetItRide1HandGameplayScene::displayRegular1Label() { popBetLabel(circleBetLabels[0], mainBet); }
void LetItRide1HandGameplayScene::displayRegular2Label() { popBetLabel(circleBetLabels[1], mainBet); }
void LetItRide1HandGameplayScene::displayRegular3Label() { popBetLabel(circleBetLabels[2], mainBet); }
void LetItRide1HandGameplayScene::displayBonus3CardLabel() {
    popBetLabel(threeCardBonusLabel, threeCardBonusBet);
}

void LetItRide1HandGameplayScene::removeBonusChips() {
    if (!bonusBet || bonusStack.empty()) return;
    bonusStack.slideAllTo({0.f, 1.25f * visibleSize.height}, 0.3);
    schedule([this](float) { removeBonusChipHand1(); }, "removeBonusChipHand1", 0.3f);
}

void LetItRide1HandGameplayScene::removeBonusChipHand1() {
    unschedule("removeBonusChipHand1");
    clearBetting(1);
}

void LetItRide1HandGameplayScene::playBettingSound() { table_kit::playBettingSound(); }

// ---------------------------------------------------------------------------------------------
// balance

void LetItRide1HandGameplayScene::updateCoinBalanceStatic() { updateCoinBalance(); }

void LetItRide1HandGameplayScene::updateCoinsStatus() {
    if (balanceLabel) {
        balanceLabel->setString(std::to_string(gameManager->getNumberOfCoins()));
        table_kit::applyBalanceScale(balanceLabel, gameManager->getNumberOfCoins(), constants.balanceScales);
    }
    gameManager->saveUserDefaults();
}

void LetItRide1HandGameplayScene::showCoinWinningsLabel() {
    awardCoins();
    updateCoinsStatus();
    schedule([this](float dt) { updateFreeCoinCounter(dt); }, "updateFreeCoinCounter", 1.f);
    award.beginCountUp();
}

void LetItRide1HandGameplayScene::updateCoinBalance(float dt) { updateCoinBalanceSched(dt); }
