// The dealer and the settlement: the hole card, payouts and lost chips, the cards leaving, and the
// end of the round.
#include "blackjack/Blackjack.h"
#include "plugins/GameService.h"

using namespace bj::layout;
using table_kit::whole;

// Sprite 1 of the dealer's row is the hole card. Its face is set only once the dealer has a second
// shown card; the sound and the total's update run either way.
void Blackjack::flipHoleCard() {
    engine::Sprite* hole = cardSprites[bj::kDealer][1];
    if (shownCards[bj::kDealer].size() > 1) hole->setSpriteFrame(shownCards[bj::kDealer][1].image);
    table_kit::playFlipCardSound();
    updateTotal(bj::kDealer);
}

// dx and dy are fractions of the card's own size, added to where it stands now: dy of 0.5 lifts it
// by half its height. A call during an earlier move would therefore start from a point partway
// along.
void Blackjack::moveHoleCard(float dx, float dy) {
    engine::Sprite* hole = cardSprites[bj::kDealer][1];
    const engine::Size s = hole->getContentSize();
    const engine::Vec2 p = hole->getPosition();
    hole->runAction(engine::moveTo(kCardLift, {p.x + dx * s.width, p.y + dy * s.height}));
}

// Only visible sprites fly off, because a hand's row also holds sprites that were not dealt. They
// stay visible at the end of the flight until newRound hides them and sends them back to the
// waiting point.
void Blackjack::takeAwayCards(int hand) {
    totalBackgrounds[static_cast<size_t>(hand)]->setVisible(false);
    const engine::Vec2 to{kCardTakeAwayPoint.x * visibleSize.width,
                          kCardTakeAwayPoint.y * visibleSize.height};
    for (engine::Sprite* card : cardSprites[static_cast<size_t>(hand)])
        if (card->isVisible()) card->runAction(engine::moveTo(kChipMove, to));
}

void Blackjack::takeAwayAllCardsOnTable() {
    for (int i = 0; i < bj::kAllHands; ++i)
        if (!shownCards[static_cast<size_t>(i)].empty()) takeAwayCards(i);
}

float Blackjack::chipHeight() const { return table_kit::chipButtonHeight(chipButtons); }

engine::Vec2 Blackjack::dealerPoint(int box) const {
    engine::Vec2 p = kDealerPoints[static_cast<size_t>(box)];
    // The middle box's x is scaled by its button's width, the other boxes' by the screen's. The y
    // is scaled by the screen's height for every box.
    p.x = box == 1 ? kMiddleDealerPointX * boxButtons[1]->getContentSize().width : p.x * visibleSize.width;
    return {p.x, p.y * visibleSize.height};
}

// Drops the winnings beside the hand's bet, then schedules two independent sequences that both
// start now: one pops the label, the other collects the chips. For a doubled hand, winnings is the
// amount for one of the two stakes, not their sum.
void Blackjack::showPayout(int hand, int64_t winnings, bool doubled) {
    const int box = bj::boxOf(hand), j = bj::handInBox(hand);
    engine::MenuItem* button = boxButtons[static_cast<size_t>(box)];
    button->setLocalZOrder(12);
    const float h = chipHeight(), vh = visibleSize.height;
    const engine::Vec2 p = betPositions[static_cast<size_t>(hand)];
    const float x = whole(p.x - 0.1f * button->getContentSize().width);
    // The payout comes to rest one chip step higher for each chip in the bet: beside a bet of
    // three chips it starts three steps above the bet's base.
    const float top =
        whole(whole(p.y) + kStackStep * h * static_cast<float>(betStacks[static_cast<size_t>(hand)].count()));
    table_kit::StackStyle style = constants.payoutStack;
    style.tagBase = payoutStackTag(box, j);
    const table_kit::PayoutLayout drop{x,   whole(1.1f * vh), kStackStep * h, x,
                                       top, kStackStep * h,   kPayoutDrop};
    payoutStacks[static_cast<size_t>(hand)].buildPayout(button, winnings, style, drop);
    if (doubled) {
        table_kit::StackStyle dstyle = style;
        // The second stack hangs on the same button, so it takes its own tag base to keep its
        // chips apart from the first payout's.
        dstyle.tagBase = doublePayoutStackTag(box, j);
        dstyle.zBase = 331;
        table_kit::PayoutLayout d = drop;
        d.dropBaseY = whole(top - kDoubleDrop * h);
        doublePayoutStacks[static_cast<size_t>(hand)].buildPayout(button, winnings, dstyle, d);
    }
    if (winnings > 0) {
        // Both stacks show the single amount, so the label adds them: winnings of 50 on a doubled
        // hand read as 100.
        const int64_t shown = doubled ? 2 * winnings : winnings;
        engine::Label* label = betLabels[static_cast<size_t>(hand)];
        runAction(engine::sequence(
            engine::delayTime(kPayoutLabelDelay), engine::callFunc([this, label, shown] {
                // The callback runs after a delay, when the player may already be leaving the
                // table, so it checks before touching the label or playing a sound.
                if (isLeaving()) return;
                screen_kit::popLabel(label, screen_kit::dollarText(shown), constants.winLabelPop);
                screen_kit::playWinningChipsSound();
            })));
    }
    // This is scheduled even when winnings are 0, so a hand that wins nothing extra still gets its
    // stake back toward the player.
    runAction(engine::sequence(engine::delayTime(kPayoutCollect), engine::callFunc([this, hand] {
                                   if (!isLeaving()) takeAwayWinnings(hand);
                               })));
}

// Slides all of a hand's chips to the exit point of its box.
void Blackjack::takeAwayWinnings(int hand) {
    const int box = bj::boxOf(hand);
    const float h = chipHeight();
    const float x = kPlayerExitX[static_cast<size_t>(box)] * visibleSize.width;
    const float base = whole(kPlayerExitY * visibleSize.height);
    const float b = static_cast<float>(betStacks[static_cast<size_t>(hand)].count());
    // The payout travels on top of the bet: with four bet chips its base is four steps above
    // theirs, so the two arrive as one pile.
    payoutStacks[static_cast<size_t>(hand)].slideTo(x, base + kStackStep * h * b, kStackStep * h, kChipMove);
    betStacks[static_cast<size_t>(hand)].slideTo(x, base, kStackStep * h, kChipMove);
    // Insurance belongs to the box, not to a hand, so only the box's first hand takes it along;
    // split hands would otherwise move it again.
    if (bj::handInBox(hand) == 0)
        insuranceStacks[static_cast<size_t>(box)].slideTo(x, base, kStackStep * h, kChipMove);
    doublePayoutStacks[static_cast<size_t>(hand)].slideTo(x, base, kStackStep * h, kChipMove);
    doubleStacks[static_cast<size_t>(hand)].slideTo(x, base, kStackStep * h, kChipMove);
}

void Blackjack::takeAwayLosses(int hand) {
    const int box = bj::boxOf(hand);
    engine::Vec2 point = dealerPoint(box);
    // This one hand sends its bet to the full height of the screen instead of the box's usual
    // dealer point.
    if (hand == bj::handIndex(0, 3)) point.y = 1.0f * visibleSize.height;
    betStacks[static_cast<size_t>(hand)].slideAllTo(point, kChipMove);
    doubleStacks[static_cast<size_t>(hand)].slideAllTo(dealerPoint(box), kChipMove);
}

// The side bets' counterpart of showPayout, except that the amount is always popped and the
// collection is part of the same sequence.
void Blackjack::showSidePayout(int box, int side, int64_t winnings) {
    // Side spots are stored three to a box, so box 2, side 1 is entry 7.
    const int s = 3 * box + side;
    engine::MenuItem* button = sideButtons[static_cast<size_t>(s)];
    button->setLocalZOrder(12);
    const engine::Size size = button->getContentSize();
    const float h = chipHeight();
    table_kit::StackStyle style = constants.payoutStack;
    style.tagBase = sidePayoutStackTag(side);
    const float top = whole(whole(kSideStackBaseY * size.height) +
                            kStackStep * h * static_cast<float>(sideStacks[static_cast<size_t>(s)].count()));
    sidePayoutStacks[static_cast<size_t>(s)].buildPayout(
        button, winnings, style,
        {0.3f * size.width, whole(1.1f * visibleSize.height), kStackStep * h, 0.2f * size.width, top,
         kStackStep * h, kPayoutDrop});
    engine::Label* label = sideBetLabels[static_cast<size_t>(s)];
    runAction(engine::sequence(
        engine::delayTime(kPayoutLabelDelay), engine::callFunc([this, label, winnings] {
            if (isLeaving()) return;
            screen_kit::popLabel(label, screen_kit::dollarText(winnings), constants.winLabelPop);
            screen_kit::playWinningChipsSound();
        }),
        engine::delayTime(kPayoutCollect - kPayoutLabelDelay), engine::callFunc([this, s] {
            if (isLeaving()) return;
            const float x = -0.7f * visibleSize.width, base = whole(-0.7f * visibleSize.height),
                        step = kStackStep * chipHeight();
            const float b = static_cast<float>(sideStacks[static_cast<size_t>(s)].count());
            sidePayoutStacks[static_cast<size_t>(s)].slideTo(x, base + step * b, step, kChipMove);
            sideStacks[static_cast<size_t>(s)].slideTo(x, base, step, kChipMove);
        })));
}

void Blackjack::takeAwaySideLosses(int box, int side) {
    engine::Vec2 point = dealerPoint(box);
    point.y = 0.8f * visibleSize.height;
    sideStacks[static_cast<size_t>(3 * box + side)].slideAllTo(point, kChipMove);
}

void Blackjack::takeAwayInsurance(int box) {
    insuranceStacks[static_cast<size_t>(box)].slideAllTo(dealerPoint(box), kChipMove);
}

// Does nothing until the round has a settlement. The average bet is passed on only while
// averageBetRecorded is false, so a repeated call does not record it again.
void Blackjack::recordSettlement() {
    const bj::Settlement* s = round->settlement();
    if (!s) return;
    if (!averageBetRecorded) {
        gameManager->setAverageBetPerHand(s->averageBet);
        averageBetRecorded = true;
    }
    // Only a round settled against the dealer's hand can bring the tenth-game award.
    constants.extras.tenthGameAward = true;
    // finishRound must run between the two assignments: the flag is raised for this call alone,
    // and the finishRound in endRound, used for the other endings, finds it lowered.
    finishRound();
    constants.extras.tenthGameAward = false;
    beginClearing();
}

void Blackjack::endRound(bj::RoundEnd end) {
    // A settled round skips these calls because recordSettlement makes them; repeating them here
    // would finish the round twice.
    if (end != bj::RoundEnd::settled) {
        finishRound();
        beginClearing();
    }
    // The coin balance is submitted only after a settlement or a dealer blackjack; other endings
    // just reset the table.
    newRound(end == bj::RoundEnd::settled || end == bj::RoundEnd::dealerBlackjack);
}

// Puts the table back to its state before a deal. What the next round needs, the stakes for REBET
// and the shoe, is taken from the finished round along the way.
void Blackjack::newRound(bool report) {
    // The round's playback ends here, with the reset.
    playingBack = false;
    shoeInRound = false;
    if (report) plugins::GameService::submitScore("coin_balance", gameManager->getNumberOfCoins());
    panelTabButtons[2]->setEnabled(true);
    panelTabButtons[2]->setColor(kWhite);
    // The round's box and side stakes are the next REBET, however it ended.
    rebets = round->bets();
    bets = {};
    // Betting reopens with no spot chosen: no chip is live until a spot is tapped.
    selectedSpot = kNoSpot;
    for (auto* stacks : {&betStacks, &doubleStacks, &payoutStacks, &doublePayoutStacks})
        for (auto& s : *stacks) s.clear();
    for (auto& s : insuranceStacks) s.clear();
    for (auto& s : sideStacks) s.clear();
    for (auto& s : sidePayoutStacks) s.clear();
    for (int k = 0; k < bj::kBoxes; ++k) removeChildByTag(blackjackBadgeTag(k));
    removeChildByTag(kCharlieBadgeTag);
    const engine::Vec2 waiting{kCardWaitingPoint.x * visibleSize.width,
                               kCardWaitingPoint.y * visibleSize.height};
    for (int i = 0; i < bj::kAllHands; ++i) {
        for (engine::Sprite* card : cardSprites[static_cast<size_t>(i)]) {
            // Running moves are stopped before the position is set; a flight still under way would
            // otherwise carry the card off the waiting point again.
            card->stopAllActions();
            card->setPosition(waiting);
            card->setScale(kRestingCardScale);
            card->setColor(kWhite);
            card->setVisible(false);
            card->setSpriteFrame("lir_gp-card.png");
            card->setLocalZOrder(0);
        }
        totalBackgrounds[static_cast<size_t>(i)]->setVisible(false);
        shownCards[static_cast<size_t>(i)].clear();
    }
    layoutHands();
    focusedHand = -1;
    // The round's shoe is taken over before the shuffle check, so the check counts the cards this
    // round drew.
    shoe = round->shoe();
    endClearing();
    // No bet is dealt now, so the player may leave, the shuffle banner included.
    setLeaveButtonsEnabled(true);
    if (shoe.needsShuffle()) {
        shoe.refill();
        displayShuffle();
        // Returning here leaves betting closed while the shuffle is displayed; openBetting below
        // is only for a shoe that plays on.
        return;
    }
    openBetting();
}
