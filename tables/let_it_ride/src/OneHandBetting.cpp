// Betting, bet stacks and the balance label of the one-hand table.
#include <cmath>
#include <string>

#include "OneHandConstants.h"
#include "let_it_ride/LetItRide1HandGameplayScene.h"
#include "shell/GameManager.h"
#include "table_kit/TableKit.h"

using namespace engine;
using namespace one_hand;

// Turns taps on the betting areas into amounts in bets and keeps the chip stacks, bet labels and
// balance label in step with them. A tap first clears away the finished round; then it either
// places the fixed Bonus stake at once or selects the circles or the 3 Card Bonus for the chips
// that follow. selectedArea links the steps: arrangeCoins reads it to pick the stacks to rebuild,
// so it must be set before that call. The three circles share one amount, bets[0][0]. REBET skips
// the selection: it charges the old bets again, restacks them and schedules the next deal.
void LetItRide1HandGameplayScene::endPreviousRound() {
    // At most one branch runs, and each lowers its own flag. With both flags down the call only
    // refreshes the play buttons, so it can be made on every tap.
    if (rebetOffered) {
        rebetOffered = false;
        takeAwayCards();
        clearBets();
        rebetButton->setEnabled(false);
        dealButton->setEnabled(false);
        // The target lies below the screen: with a visible height of 800, -0.3 gives y = -240.
        // hide() comes last in the sequence so that the button stays visible while it slides out.
        rebetButton->runAction(sequence(
            moveTo(0.3, {rebetButton->getPositionX(), kButtonsHiddenY * visibleSize.height}), hide()));
        bettingAreasMenu->setLocalZOrder(layout.areasMenuZ);
        dealButton->setVisible(true);
        slideButton(dealButton, constants.playButtons.shownY);
    } else if (clearTableOnNextBet) {
        takeAwayCards();
        clearBets();
        rebetButton->setEnabled(false);
        rebetButton->setVisible(false);
        dealButton->setVisible(true);
        clearTableOnNextBet = false;
    }
    determineAvailablePlayButtons();
}

void LetItRide1HandGameplayScene::bettingAreaTouched(MenuItem* sender) {
    if (!sender || !bettingIsOpen()) return;
    const int tag = sender->getTag();
    // Every area ends the last round first, the Bonus too: so a Bonus coin placed now can never be
    // charged again or dropped by a REBET of the old bets.
    endPreviousRound();

    // A second tap on the selected circles or 3 Card Bonus takes its bet back, or else deselects it.
    auto select = [&](int area, int slot) {
        // The first tap only selects. A tap on the area already selected refunds its bet if there
        // is one; with no bet it drops the selection.
        if (selectedArea != area) {
            highlightArea(0, slot);
            selectedArea = area;
        } else if (bets[0][slot] > 0) {
            refundSlot(0, slot);
            clearBetting(area);
        } else {
            highlightArea(-1, -1);
            selectedArea = table_kit::noBettingArea;
        }
    };
    // The circles carry tags 3 to 5, but a tap on any of them selects the same tag and slot 0,
    // since they hold one common bet.
    if (tag >= kCircleAreaTag) {
        select(kCircleAreaTag, 0);
    } else if (tag == kThreeCardBonusAreaTag) {
        select(kThreeCardBonusAreaTag, lir::kThreeCardSlot);
    } else if (tag == kBonusAreaTag) {
        MenuItem* bonus = areas[0][lir::kBonusSlot];
        if (bets[0][lir::kBonusSlot] == 0) {
            // The amount is written to bets only after the stake was accepted, so a refused coin
            // leaves no bet behind.
            if (roundCoins.placeStake(lir::kBonusStake)) {
                bets[0][lir::kBonusSlot] = lir::kBonusStake;
                // arrangeCoins finds the Bonus stack through this value and then resets it, so the
                // Bonus does not stay selected for the chips.
                selectedArea = kBonusAreaTag;
                arrangeCoins();
                bonus->setColor(kWhite);
            } else {
                screen_kit::playRefusedSound();
            }
        } else {
            refundSlot(0, lir::kBonusSlot);
            clearBetting(1);
            bonus->setColor(kBonusOff);
        }
        highlightArea(-1, -1);
    }
    updateChipBetting();
}

void LetItRide1HandGameplayScene::menuGoPlaceBet(MenuItem* sender) { betChip(sender); }

void LetItRide1HandGameplayScene::onRebet() {
    // takeRebet stands last because the checks stop at the first failure: no coins are asked for
    // unless a rebet is on offer and betting is open.
    if (!rebetOffered || !bettingIsOpen() || !takeRebet(lastBetsTotal())) return;
    // Lowered at once, so a second tap during the two-second wait before the deal cannot charge
    // the bets again.
    rebetOffered = false;
    deActivateBettingAreas();
    const bool bonus = bets[0][lir::kBonusSlot] > 0;
    areas[0][lir::kBonusSlot]->setColor(bonus ? kWhite : kBonusOff);
    if (bonus) restack(0, lir::kBonusSlot);
    if (bets[0][lir::kThreeCardSlot] > 0) restack(0, lir::kThreeCardSlot);
    restack(0, 0);
    selectedArea = table_kit::noBettingArea;
    updateCoinBalanceStatic();
    takeAwayCards();
    schedule([this](float dt) { waitToDealCards(dt); }, "waitToDealCards", 2.f);
}

void LetItRide1HandGameplayScene::activateBettingAreas() {
    if (!bettingIsOpen()) return;
    setAreasEnabled(true);
    // White marks a Bonus that has been bet, grey one that has not.
    areas[0][lir::kBonusSlot]->setColor(bets[0][lir::kBonusSlot] > 0 ? kWhite : kBonusOff);
}

table_kit::StackLayout LetItRide1HandGameplayScene::stackLayout(int, int slot) const {
    const float step = chipStep();
    const Size s = areas[0][slot]->getContentSize();
    if (!isCircle(slot))
        return table_kit::uniformStackLayout(0.5f * s.width, std::floor(0.49f * s.height), step);
    // All circles take their base height from circle 1, which keeps the three stacks level even if
    // their images differ in size. For an area 100 wide and 80 high, the base is floor(39.2) = 39,
    // with x at 48 for circle 1 and 46 for the others.
    const float baseY = std::floor(0.49f * areas[0][0]->getContentSize().height);
    return table_kit::uniformStackLayout((slot == 0 ? 0.48f : 0.46f) * s.width, baseY, step);
}

void LetItRide1HandGameplayScene::arrangeCoins() {
    if (selectedArea == kBonusAreaTag) {
        arrangeStack(0, lir::kBonusSlot);
        updateCoinBalanceStatic();
        selectedArea = table_kit::noBettingArea;
    } else if (selectedArea == kThreeCardBonusAreaTag) {
        arrangeStack(0, lir::kThreeCardSlot);
        displayBetLabel(2);
    } else if (selectedArea == kCircleAreaTag) {
        arrangeStacks(0, 0);
        displayBetLabel(3);
    }
    // Sound and buttons follow in every case, even when no area was selected and no stack was
    // rebuilt.
    playBettingSound();
    determineAvailablePlayButtons();
}

void LetItRide1HandGameplayScene::clearBetting(int area) {
    // The range check matters because slotOfArea has no invalid result: area 0 would come back as
    // the 3 Card Bonus slot and clear the wrong bet.
    if (area >= 1 && area <= 3) clearArea(0, slotOfArea(area));
}

void LetItRide1HandGameplayScene::clearWagers() {
    if (isDealQueued()) return;
    // Only the stacks are emptied here; the amounts in bets stay as they are.
    for (auto& stack : betStacks[0]) stack.clear();
    // The payouts of areas 1 to 3: the Bonus, the 3 Card Bonus and circle 1.
    for (int slot : {lir::kBonusSlot, lir::kThreeCardSlot, 0}) payoutStacks[0][slot].clear();
}

void LetItRide1HandGameplayScene::displayBetLabel(int area) {
    // Area 3 stands for all three circles, so one call refreshes three labels. The Bonus, area 1,
    // gets no label.
    if (area == 3) {
        displayRegular1Label();
        displayRegular2Label();
        displayRegular3Label();
    } else if (area == 2) {
        displayBonus3CardLabel();
    }
}

// Each circle carries the main bet.
void LetItRide1HandGameplayScene::displayRegular1Label() { popBetLabel(0, 0, bets[0][0]); }
void LetItRide1HandGameplayScene::displayRegular2Label() { popBetLabel(0, 1, bets[0][0]); }
void LetItRide1HandGameplayScene::displayRegular3Label() { popBetLabel(0, 2, bets[0][0]); }
void LetItRide1HandGameplayScene::displayBonus3CardLabel() {
    popBetLabel(0, lir::kThreeCardSlot, bets[0][lir::kThreeCardSlot]);
}

void LetItRide1HandGameplayScene::removeBonusChipHand1() {
    unschedule("removeBonusChipHand1");
    clearBetting(1);
}

// ---------------------------------------------------------------------------------------------
// balance

void LetItRide1HandGameplayScene::updateCoinBalanceStatic() { updateCoinBalance(); }

void LetItRide1HandGameplayScene::updateCoinsStatus() {
    if (balanceLabel) {
        balanceLabel->setString(std::to_string(gameManager->getNumberOfCoins()));
        screen_kit::applyBalanceScale(balanceLabel, gameManager->getNumberOfCoins(), constants.balanceScales);
    }
    // Outside the label check, so the coins are saved even when there is no label to update.
    gameManager->saveUserDefaults();
}

void LetItRide1HandGameplayScene::showCoinWinningsLabel() {
    // The coins are credited before the label is written and saved, and the count-up starts last,
    // on a balance that already includes the award.
    awardCoins();
    updateCoinsStatus();
    schedule([this](float dt) { updateFreeCoinCounter(dt); }, "updateFreeCoinCounter", 1.f);
    award.beginCountUp();
}

void LetItRide1HandGameplayScene::updateCoinBalance(float dt) { updateCoinBalanceSched(dt); }
