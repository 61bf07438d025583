// Settlement: each hand's pay steps, the payout stacks and chip collection, the end-of-round reset.
#include <algorithm>
#include <cmath>

#include "LetItRideConstants.h"
#include "let_it_ride/LetItRideGameplayScene.h"
#include "shell/GameManager.h"
#include "table_kit/TableKit.h"

using namespace lir3;
using engine::Vec2;

namespace {
using table_kit::whole;
}  // namespace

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
    if (h < 0 || h > 2) return;
    if (!averageBetRecorded) {
        int64_t sum = 0;
        int hands = 0;
        for (int hh = 0; hh < 3; ++hh) {
            if (bets[hh][0] <= 0) continue;
            for (int s = 0; s < 6; ++s) sum += bets[hh][s];
            ++hands;
        }
        if (hands > 0) gameManager->setAverageBetPerHand(sum / hands);
        averageBetRecorded = true;
    }

    // The amounts were decided by the rules when the last card turned (settleRound).
    const lir::HandSettlement& s = settlements[h];
    fiveCardResult[h] = s.fiveCardResult;
    threeCardResult[h] = s.threeCardResult;
    regularWinnings[h] = s.regularWinnings;
    bonusWinnings[h] = s.bonusWinnings;
    bonus3CardWinnings[h] = s.bonus3CardWinnings;
    totalReturned[h] = s.totalReturned;

    if (s.mainWins() && bets[h][0] > 0) {
        const auto name = lir::kMainAchievements[static_cast<size_t>(s.fiveCardResult)];
        if (!name.empty()) plugins::GameService::unlockAchievement(std::string(name));
    }
    if (bets[h][kThreeCardSlot] > 0 && s.threeCardBonusWins()) {
        const auto name = lir::kThreeCardAchievements[static_cast<size_t>(s.threeCardResult)];
        if (!name.empty()) plugins::GameService::unlockAchievement(std::string(name));
    }

    using Step = void (LetItRideGameplayScene::*)();
    std::vector<engine::ActionPtr> steps;
    int count = 0;
    auto add = [&](Step fn) {
        steps.push_back(engine::callFunc([this, fn] { (this->*fn)(); }));
        steps.push_back(engine::delayTime(kPayStep));
        ++count;
    };
    if (bonusWinnings[h] > 0) add(&LetItRideGameplayScene::payoutBonus);
    if (bets[h][kThreeCardSlot] > 0)
        add(threeCardResult[h] > 0 ? &LetItRideGameplayScene::payoutBonus3Card
                                   : &LetItRideGameplayScene::takeAwayBonus3CardChips);
    if (fiveCardResult[h] > 0) {
        if (bets[h][0] > 0) add(&LetItRideGameplayScene::payoutRegular1);
        if (bets[h][1] > 0) add(&LetItRideGameplayScene::payoutRegular2);
        if (bets[h][2] > 0) add(&LetItRideGameplayScene::payoutRegular3);
    } else {
        if (bets[h][0] > 0) add(&LetItRideGameplayScene::takeAwayRegularChips1);
        if (bets[h][1] > 0) add(&LetItRideGameplayScene::takeAwayRegularChips2);
        if (bets[h][2] > 0) add(&LetItRideGameplayScene::takeAwayRegularChips3);
    }
    steps.push_back(engine::delayTime(kPayStep));
    steps.push_back(engine::delayTime(kPayStep));

    const float T = static_cast<float>(kPayStep * count + kPayStep);
    const int next = nextActiveHand(h);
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

void LetItRideGameplayScene::arrangeCoinsPayout() {
    const int h = payoutArea / 100 - 1, slot = payoutArea % 100;
    if (h < 0 || h > 2 || slot < 0 || slot > 4) return;
    const int64_t amount = slot <= 2            ? regularWinnings[h]
                           : slot == kBonusSlot ? bonusWinnings[h]
                                                : bonus3CardWinnings[h];
    const int digit = areaDigitOfSlot(slot);
    engine::MenuItem* area = bettingAreas[h][digit];
    const engine::Size as = area->getContentSize();
    table_kit::PayoutLayout layout;
    layout.startX = as.width * 0.3f;
    layout.startY = whole(visibleSize.height * 1.1);
    layout.riseStep = as.height * 0.08f;
    layout.dropX = as.width * 0.2f;
    layout.dropBaseY = whole(as.height * 0.49) + as.height * 0.08f * static_cast<float>(stackCounts[h][slot]);
    layout.dropStepY = chipStep();
    payoutChipCount[h][slot] = payoutStacks[h][slot].buildPayout(area, amount, kTable.payoutStack, layout);

    using Timed = void (LetItRideGameplayScene::*)(float);
    struct SpotSteps {
        Timed label, collect;
        const char *labelKey, *collectKey;
    };
    static constexpr SpotSteps spots[5] = {
        {&LetItRideGameplayScene::displayRegular3LabelWinnings,
         &LetItRideGameplayScene::takeAwayRegular3Winnings, "displayRegular3LabelWinnings",
         "takeAwayRegular3Winnings"},
        {&LetItRideGameplayScene::displayRegular2LabelWinnings,
         &LetItRideGameplayScene::takeAwayRegular2Winnings, "displayRegular2LabelWinnings",
         "takeAwayRegular2Winnings"},
        {&LetItRideGameplayScene::displayRegular1LabelWinnings,
         &LetItRideGameplayScene::takeAwayRegular1Winnings, "displayRegular1LabelWinnings",
         "takeAwayRegular1Winnings"},
        {&LetItRideGameplayScene::displayBonusLabelWinnings, &LetItRideGameplayScene::takeAwayBonusWinnings,
         "displayBonusLabelWinnings", "takeAwayBonusWinnings"},
        {&LetItRideGameplayScene::displayBonus3CardLabelWinnings,
         &LetItRideGameplayScene::takeAwayBonus3CardWinnings, "displayBonus3CardLabelWinnings",
         "takeAwayBonus3CardWinnings"},
    };
    const SpotSteps& st = spots[slot];
    scheduleStep(st.label, st.labelKey, kWinLabelDelay);
    scheduleStep(&LetItRideGameplayScene::playWinningChipsSound, "playWinningChipsSound", kWinLabelDelay);
    scheduleStep(st.collect, st.collectKey, kCollectDelay);
}

void LetItRideGameplayScene::playWinningChipsSound(float) { table_kit::playWinningChipsSound(); }

void LetItRideGameplayScene::collectSpot(int slot) {
    // The hand of the payout being collected (the next hand's settlement may already have begun).
    const int h = payoutArea / 100 - 1;
    if (h < 0 || h > 2) return;
    const float W = visibleSize.width, VH = visibleSize.height;
    const float F = (slot <= 2 && h == 2) ? kCollectXHand3Circles : kCollectXOther;
    const float yb = whole(kCollectY * VH);
    const float c = chipStep();
    table_kit::ChipStack& payout = payoutStacks[h][slot];
    payout.slideTo(F * W, yb + c * static_cast<float>(payout.count()), c, 0.3);
    betStacks[h][slot].slideTo(F * W, yb, c, 0.3);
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
    const int refTag = slot <= 2 ? areaTag(2, areaDigitOfSlot(slot)) : 302;
    const float wr = areaSize(refTag).width;
    betStacks[h][slot].slideAllTo({0.1f * wr, 1.2f * visibleSize.height}, seconds);
}

void LetItRideGameplayScene::takeAwayRegularChips1() { takeAwayLostChips(0, 0.2); }
void LetItRideGameplayScene::takeAwayRegularChips2() { takeAwayLostChips(1, 0.2); }
void LetItRideGameplayScene::takeAwayRegularChips3() { takeAwayLostChips(2, 0.2); }
void LetItRideGameplayScene::takeAwayBonus3CardChips() { takeAwayLostChips(kThreeCardSlot, 0.25); }

void LetItRideGameplayScene::clearWinnings(int hand, int slot, int areaTagValue) {
    (void)areaTagValue;
    if (slot > 2) {
        payoutStacks[hand][slot].clear();
        payoutChipCount[hand][slot] = 0;
        return;
    }
    for (int s = 0; s <= 2; ++s) {
        payoutStacks[hand][s].clear();
        payoutChipCount[hand][s] = 0;
    }
}

// ---------------------------------------------------------------- win labels

void LetItRideGameplayScene::displayWinLabel(int areaDigit, int64_t amount) {
    const int h = payoutArea / 100 - 1;
    if (h < 0 || h > 2) return;
    table_kit::popLabel(betLabels[h][areaDigit], table_kit::dollarText(amount), kTable.winLabelPop);
}

namespace {
int handOfPayout(int payoutArea) { return std::clamp(payoutArea / 100 - 1, 0, 2); }
}  // namespace

void LetItRideGameplayScene::displayRegular1LabelWinnings(float) {
    displayWinLabel(0, regularWinnings[handOfPayout(payoutArea)]);
}
void LetItRideGameplayScene::displayRegular2LabelWinnings(float) {
    displayWinLabel(1, regularWinnings[handOfPayout(payoutArea)]);
}
void LetItRideGameplayScene::displayRegular3LabelWinnings(float) {
    displayWinLabel(2, regularWinnings[handOfPayout(payoutArea)]);
}
void LetItRideGameplayScene::displayBonusLabelWinnings(float) {
    displayWinLabel(kBonusSlot, bonusWinnings[handOfPayout(payoutArea)]);
}
void LetItRideGameplayScene::displayBonus3CardLabelWinnings(float) {
    displayWinLabel(kThreeCardSlot, bonus3CardWinnings[handOfPayout(payoutArea)]);
}

// ---------------------------------------------------------------- end of the round

void LetItRideGameplayScene::reportLeaderboardCurrentCoinBalance() {
    plugins::GameService::submitScore("coin_balance", gameManager->getNumberOfCoins());
}

void LetItRideGameplayScene::clearPreviousGameForNewGame() {
    if (leaving) return;
    reportLeaderboardCurrentCoinBalance();
    averageBetRecorded = false;
    const int games = gameManager->getNumberOfGamesPlayed();
    roundUnderWay = false;
    roundSettled = false;
    activateBettingAreas();
    if (table_kit::freeCoinsDue(games)) giveFreeCoins();
    for (int h = 0; h < 3; ++h) bettingAreas[h][kBonusSlot]->setColor(kGreyed);
    selectedArea = noBettingArea;

    clearBettingChips();
    for (int h = 0; h < 3; ++h) {
        for (int s : {0, 1, 2, kThreeCardSlot}) clearStack(h, s);
        for (int s = 0; s < 5; ++s) clearWinnings(h, s, areaTag(h, areaDigitOfSlot(s)));
    }
    for (engine::MenuItem* b : {letItRideButton, pullButton}) {
        b->stopAllActions();
        b->setVisible(false);
        b->setEnabled(false);
    }

    roundCoins.creditRound();

    int64_t record = gameManager->getLargestSingleWin();
    for (int h = 0; h < 3; ++h) {
        int64_t staked = 0;
        for (int s = 0; s < 5; ++s) staked += bets[h][s];
        const int64_t win = totalReturned[h] - staked;
        if (win > record) record = win;
    }
    gameManager->setLargestSingleWin(saturateToInt32(record));
    updateCoinBalance();
    engine::log("QMLOG LetItRideGameplayScene round over, balance %s",
                table_kit::balanceText(gameManager->getNumberOfCoins()).c_str());

    int64_t lastSum = 0;
    for (auto& hand : lastBets)
        for (int64_t b : hand) lastSum += b;
    const float y = playButtonsYFraction * visibleSize.height;
    if (gameManager->getNumberOfCoins() > lastSum) {
        rebetButton->stopAllActions();
        rebetButton->runAction(engine::moveTo(kButtonMove, {rebetButton->getPositionX(), y}));
        rebetButton->setVisible(true);
        rebetButton->setColor(kWhite);
        rebetButton->setEnabled(true);
    } else {
        dealButton->stopAllActions();
        dealButton->runAction(engine::moveTo(kButtonMove, {dealButton->getPositionX(), y}));
        dealButton->setVisible(true);
        dealButton->setEnabled(false);
        dealButton->setColor(kGreyed);
    }
    updateChipBetting();
}

void LetItRideGameplayScene::displayResults() {
    int64_t returned = 0, staked = 0;
    for (int h = 0; h < 3; ++h) {
        returned += totalReturned[h];
        for (int s = 0; s < 6; ++s) staked += bets[h][s];
    }
    const int64_t net = returned - staked;
    gameManager->saveTotalWinnings(gameLetItRide, net);
    plugins::GameService::submitScore("total_win_lir", gameManager->getTotalWinnings(gameLetItRide));

    resultsLabel->setScale(1.f);
    resultsLabel->setColor(kGold);
    std::string text;
    if (net < 0) {
        updateString(text, -net);
        resultsLabel->setString("- " + text);
    } else if (net > 0) {
        updateString(text, net);
        resultsLabel->setString("+ " + text);
        resultsLabel->setColor(kWinGreen);
    } else {
        resultsLabel->setString("0");
    }
    resultsPanel->stopAllActions();
    resultsPanel->runAction(engine::moveTo(0.3, {0.5f * visibleSize.width, 0.01f * visibleSize.height}));
}

void LetItRideGameplayScene::hideResults() {
    resultsPanel->stopAllActions();
    resultsPanel->runAction(engine::moveTo(0.3, {0.5f * visibleSize.width, -0.3f * visibleSize.height}));
}
