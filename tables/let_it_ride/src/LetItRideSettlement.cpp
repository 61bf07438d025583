// Settlement as the screen shows it: each hand's pay steps as the rules listed them, the payout
// stacks and chip collection, the end-of-round reset.
#include "LetItRideConstants.h"
#include "PlayPayStep.h"
#include "let_it_ride/LetItRideGameplayScene.h"
#include "shell/GameManager.h"

using namespace lir3;

void LetItRideGameplayScene::didWeWinHand(int hand) {
    setFaceColor(hand, kWhite);
    currentHand = hand;
    scheduleStep(&LetItRideGameplayScene::didWeWin, "didWeWin", kSettleHandDelay);
}

void LetItRideGameplayScene::didWeWinHand1(float) { didWeWinHand(0); }
void LetItRideGameplayScene::didWeWinHand2(float) { didWeWinHand(1); }
void LetItRideGameplayScene::didWeWinHand3(float) { didWeWinHand(2); }

void LetItRideGameplayScene::didWeWin(float) {
    const int h = currentHand;
    if (h < 0 || h > 2 || !round.settled() || isLeaving()) return;
    const lir::RoundSettlement& settlement = round.settlement();
    if (!averageBetRecorded) {
        if (settlement.averageBet)
            gameManager->setAverageBetPerHand(static_cast<int>(*settlement.averageBet));
        averageBetRecorded = true;
    }
    const lir::SettledHand& hand = settlement.hands[h];
    shown[h] = hand.amounts;
    for (std::string_view name : hand.achievements)
        plugins::GameService::unlockAchievement(std::string(name));

    std::vector<engine::ActionPtr> steps = table_kit::pausedSteps(
        hand.steps, kPayStep, [this](const lir::PayStep& step) { lir::playPayStep(*this, step); });
    // The next hand starts one pay step after this hand's last step, before its trailing delays end.
    const float T = static_cast<float>(kPayStep * static_cast<double>(steps.size() - hand.steps.size() + 1));
    steps.push_back(engine::delayTime(kPayStep));
    steps.push_back(engine::delayTime(kPayStep));
    const int next = nextDealtHand(h);
    if (next == 1)
        scheduleStep(&LetItRideGameplayScene::didWeWinHand2, "didWeWinHand2", T);
    else if (next == 2)
        scheduleStep(&LetItRideGameplayScene::didWeWinHand3, "didWeWinHand3", T);
    else
        steps.push_back(engine::callFunc([this] { clearPreviousGameForNewGame(); }));
    runAction(engine::sequenceOf(std::move(steps)));
}

// ---------------------------------------------------------------- payout stacks

void LetItRideGameplayScene::payoutSpot(int slot) {
    payoutArea = 100 * (currentHand + 1) + slot;
    arrangeCoinsPayout();
}

void LetItRideGameplayScene::payoutRegular1() { payoutSpot(0); }
void LetItRideGameplayScene::payoutRegular2() { payoutSpot(1); }
void LetItRideGameplayScene::payoutRegular3() { payoutSpot(2); }
void LetItRideGameplayScene::payoutBonus() { payoutSpot(kBonusSlot); }
void LetItRideGameplayScene::payoutBonus3Card() { payoutSpot(kThreeCardSlot); }

namespace {
int64_t spotAmount(const lir::HandSettlement& s, int slot) {
    return slot <= 2 ? s.regularWinnings : slot == kBonusSlot ? s.bonusWinnings : s.bonus3CardWinnings;
}
}  // namespace

void LetItRideGameplayScene::arrangeCoinsPayout() {
    const int h = payoutArea / 100 - 1, slot = payoutArea % 100;
    if (h < 0 || h > 2 || slot < 0 || slot > 4) return;
    engine::MenuItem* area = bettingAreas[h][areaDigitOfSlot(slot)];
    const table_kit::PayoutLayout layout = table_kit::payoutBesideBet(area->getContentSize(), visibleSize,
                                                                      betStacks[h][slot].count(), chipStep());
    payoutStacks[h][slot].buildPayout(area, spotAmount(shown[h], slot), constants.payoutStack, layout);

    using Timed = void (LetItRideGameplayScene::*)(float);
    static constexpr Timed labels[5] = {&LetItRideGameplayScene::displayRegular3LabelWinnings,
                                        &LetItRideGameplayScene::displayRegular2LabelWinnings,
                                        &LetItRideGameplayScene::displayRegular1LabelWinnings,
                                        &LetItRideGameplayScene::displayBonusLabelWinnings,
                                        &LetItRideGameplayScene::displayBonus3CardLabelWinnings};
    static constexpr Timed collections[5] = {
        &LetItRideGameplayScene::takeAwayRegular3Winnings, &LetItRideGameplayScene::takeAwayRegular2Winnings,
        &LetItRideGameplayScene::takeAwayRegular1Winnings, &LetItRideGameplayScene::takeAwayBonusWinnings,
        &LetItRideGameplayScene::takeAwayBonus3CardWinnings};
    table_kit::afterPayoutDrop(
        this, std::to_string(slot), [this, fn = labels[slot]] { (this->*fn)(0); },
        [this, fn = collections[slot]] { (this->*fn)(0); });
}

void LetItRideGameplayScene::playWinningChipsSound(float) { table_kit::playWinningChipsSound(); }

void LetItRideGameplayScene::collectSpot(int slot) {
    // The hand of the payout being collected (the next hand's settlement may already have begun).
    const int h = payoutArea / 100 - 1;
    if (h < 0 || h > 2) return;
    const float x = (slot <= 2 && h == 2) ? table_kit::kCollectRightX : table_kit::kCollectLeftX;
    table_kit::collectWin(betStacks[h][slot], payoutStacks[h][slot], x, visibleSize, chipStep());
}

void LetItRideGameplayScene::takeAwayRegular3Winnings(float) { collectSpot(0); }
void LetItRideGameplayScene::takeAwayRegular2Winnings(float) { collectSpot(1); }
void LetItRideGameplayScene::takeAwayRegular1Winnings(float) { collectSpot(2); }
void LetItRideGameplayScene::takeAwayBonusWinnings(float) { collectSpot(kBonusSlot); }
void LetItRideGameplayScene::takeAwayBonus3CardWinnings(float) { collectSpot(kThreeCardSlot); }

void LetItRideGameplayScene::takeAwayLostChips(int slot, double seconds) {
    const int h = currentHand;
    if (h < 0 || h > 2) return;
    // Lost chips head for the dealer, measured on hand 3's area of the same slot (302 for the 3 Card Bonus).
    const float wr = areaSize(slot <= 2 ? areaTag(2, areaDigitOfSlot(slot)) : 302).width;
    betStacks[h][slot].slideAllTo({0.1f * wr, 1.2f * visibleSize.height}, seconds);
}

void LetItRideGameplayScene::takeAwayRegularChips1() { takeAwayLostChips(0, 0.2); }
void LetItRideGameplayScene::takeAwayRegularChips2() { takeAwayLostChips(1, 0.2); }
void LetItRideGameplayScene::takeAwayRegularChips3() { takeAwayLostChips(2, 0.2); }
void LetItRideGameplayScene::takeAwayBonus3CardChips() { takeAwayLostChips(kThreeCardSlot, 0.25); }

void LetItRideGameplayScene::clearWinnings(int hand, int slot, int) {
    // A main circle's payout stacks go together; a side bet's alone.
    for (int s = slot <= 2 ? 0 : slot; s <= (slot <= 2 ? 2 : slot); ++s) payoutStacks[hand][s].clear();
}

// ---------------------------------------------------------------- win labels

void LetItRideGameplayScene::displayWinLabel(int slot) {
    const int h = payoutArea / 100 - 1;
    if (h < 0 || h > 2) return;
    table_kit::popLabel(betLabels[h][areaDigitOfSlot(slot)],
                        table_kit::dollarText(spotAmount(shown[h], slot)), constants.winLabelPop);
}

void LetItRideGameplayScene::displayRegular1LabelWinnings(float) { displayWinLabel(2); }
void LetItRideGameplayScene::displayRegular2LabelWinnings(float) { displayWinLabel(1); }
void LetItRideGameplayScene::displayRegular3LabelWinnings(float) { displayWinLabel(0); }
void LetItRideGameplayScene::displayBonusLabelWinnings(float) { displayWinLabel(kBonusSlot); }
void LetItRideGameplayScene::displayBonus3CardLabelWinnings(float) { displayWinLabel(kThreeCardSlot); }

// ---------------------------------------------------------------- end of the round

void LetItRideGameplayScene::clearPreviousGameForNewGame() {
    if (isLeaving()) return;
    reportLeaderboardCurrentCoinBalance();
    averageBetRecorded = false;
    const lir::RoundSettlement& settlement = round.settlement();
    finishRound([&] {
        for (int h = 0; h < 3; ++h) bettingAreas[h][kBonusSlot]->setColor(kGreyed);
        selectedArea = noBettingArea;
        clearBettingChips();
        for (int h = 0; h < 3; ++h) {
            for (int s : {0, 1, 2, kThreeCardSlot}) betStacks[h][s].clear();
            for (int s = 0; s < 5; ++s) clearWinnings(h, s, areaTag(h, areaDigitOfSlot(s)));
        }
        for (engine::MenuItem* b : {letItRideButton, pullButton}) {
            b->stopAllActions();
            b->setVisible(false);
            b->setEnabled(false);
        }
        recordHandWin(settlement.largestWin);
    });
    engine::log("QMLOG LetItRideGameplayScene round over, balance %s",
                table_kit::balanceText(gameManager->getNumberOfCoins()).c_str());

    int64_t lastSum = 0;
    for (auto& hand : lastBets)
        for (int64_t b : hand) lastSum += b;
    offerRebet(gameManager->getNumberOfCoins() > lastSum);
    updateChipBetting();
}
