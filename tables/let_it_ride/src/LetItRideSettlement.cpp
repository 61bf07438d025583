// Settlement as the screen shows it: each hand's pay steps as the rules listed them, the payout
// stacks and chip collection, the end-of-round reset.
#include "LetItRideConstants.h"
#include "let_it_ride/LetItRideGameplayScene.h"
#include "shell/GameManager.h"

using namespace lir3;

// The scheduled step receives no hand number, so the hand is handed over through currentHand,
// which must not change until didWeWin() has run.
void LetItRideGameplayScene::didWeWinHand(int hand) {
    colourHand(hand, kWhite);
    currentHand = hand;
    scheduleStep(&LetItRideGameplayScene::didWeWin, "didWeWin", kSettleHandDelay);
}

void LetItRideGameplayScene::didWeWinHand1(float) { didWeWinHand(0); }
void LetItRideGameplayScene::didWeWinHand2(float) { didWeWinHand(1); }
void LetItRideGameplayScene::didWeWinHand3(float) { didWeWinHand(2); }

void LetItRideGameplayScene::didWeWin(float) {
    const int h = currentHand;
    // The step runs after a delay, so the hand, the settlement and the scene are checked again
    // before anything is read.
    if (h < 0 || h > 2 || !round.settled() || isLeaving()) return;
    const lir::RoundSettlement& settlement = round.settlement();
    // This method runs once per hand but the average belongs to the round, so the flag lets the
    // first hand record it. clearPreviousGameForNewGame() resets the flag.
    if (!averageBetRecorded) {
        if (settlement.averageBet)
            gameManager->setAverageBetPerHand(static_cast<int>(*settlement.averageBet));
        averageBetRecorded = true;
    }
    const lir::SettledHand& hand = showSettlement(h);
    for (std::string_view name : hand.achievements)
        plugins::GameService::unlockAchievement(std::string(name));

    std::vector<engine::ActionPtr> steps =
        table_kit::pausedSteps(hand.steps, kPayStep, [this](const lir::PayStep& step) { playPayStep(step); });
    // The next hand starts one pay step after this hand's last step, before its trailing delays end.
    const float T = static_cast<float>(kPayStep * static_cast<double>(steps.size() - hand.steps.size() + 1));
    // These two delays are added after T has been taken and so do not lengthen it. If three pay
    // steps gave a list of seven entries, T would be 7 - 3 + 1 = 5 pay steps.
    steps.push_back(engine::delayTime(kPayStep));
    steps.push_back(engine::delayTime(kPayStep));
    // Hands are settled one after another. Any result other than 1 or 2 means this was the last,
    // and its sequence ends by clearing the table.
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

table_kit::PayoutLayout LetItRideGameplayScene::payoutLayout(int hand, int slot) const {
    return table_kit::payoutBesideBet(areas[hand][slot]->getContentSize(), visibleSize,
                                      betStacks[hand][slot].count(), chipStep());
}

void LetItRideGameplayScene::clearWinnings(int hand, int slot, int) {
    // A main circle's payout stacks go together; a side bet's alone.
    for (int s = slotsOf(slot).first; s <= slotsOf(slot).second; ++s) payoutStacks[hand][s].clear();
}

// ---------------------------------------------------------------- end of the round

void LetItRideGameplayScene::clearPreviousGameForNewGame() {
    // Reached from the end of an action sequence, by which time the player may already be leaving.
    if (isLeaving()) return;
    reportLeaderboardCurrentCoinBalance();
    averageBetRecorded = false;
    finishRound([&] {
        for (int h = 0; h < 3; ++h) areas[h][kBonusSlot]->setColor(kGreyed);
        selectedArea = noBettingArea;
        clearBettingChips();
        clearPayouts();
        hideDecisionButtons();
    });
    engine::log("QMLOG LetItRideGameplayScene round over, balance %s",
                screen_kit::balanceText(gameManager->getNumberOfCoins()).c_str());
    // The balance must exceed the last bets: with 30 staked last time, a balance of exactly 30
    // passes false.
    offerRebet(gameManager->getNumberOfCoins() > lastBetsTotal());
    updateChipBetting();
}
