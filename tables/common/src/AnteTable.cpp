/*
 * Runs a three-hand Ante and Play table from betting to settlement. A tap selects an area in the
 * grid, and a chip stakes coins through roundCoins and raises the bet there. After the deal,
 * growHand and shrinkHand call each other through timers, moving currentHand over the dealt hands
 * until the dealer is revealed. Settlement walks the dealt hands once more, with didWeWinHand and
 * playPaySteps passing from one to the next until the table is cleared. Many methods act on the
 * selected area or on currentHand, so these must be set before the call.
 */
#include "table_kit/AnteTable.h"

#include <algorithm>

#include "plugins/GameService.h"
#include "screen_kit/Balance.h"
#include "screen_kit/Colours.h"
#include "screen_kit/Fallbacks.h"
#include "table_kit/AntePlay.h"
#include "table_kit/AnteTableLayout.h"

namespace table_kit {

void AnteTable::loadChips(int menuTag) {
    chipsMenu = loadChipButtons(this, visibleSize, constants.chipRow, chipButtons,
                                [this](engine::MenuItem* item) { menuPlaceBet(item); });
    chipsMenu->setTag(menuTag);
}

void AnteTable::loadBettingAreas(const BetGridLayout& layout) {
    grid.build(this, visibleSize, layout, [this](engine::MenuItem* item) { menuBettingAreaTouched(item); });
}

void AnteTable::loadHandPanels(const HandPanelsStyle& style, float fontSize) {
    handPanels.build(
        this, style, BetGrid::kHands, fontSize, [this](engine::MenuItem* item) { menuDisplayPayout(item); },
        [this](engine::MenuItem* item) { menuHidePayout(item); });
}

// ====================================================================== betting

void AnteTable::updateChipBetting() {
    // Passing true makes an Ante that is not yet dealt ask for a chip of at least 5, so smaller
    // chips come into use once the Ante is big enough to be dealt.
    if (grid.selected() == noBettingArea || isRoundInProgress() || isLeaving())
        disableAllChipButtons();
    else
        enableChips(chipButtons, grid.chipRule(grid.selected(), true));
}

// Unlike updateChipBetting, this does not ask for a first chip of 5 on the Ante. Layouts with
// openingChipsByBalance go further and use an empty rule, which holds nothing back for the Plays.
void AnteTable::determineAvailableCoins() {
    if (grid.selected() == noBettingArea || isRoundInProgress() || isLeaving())
        disableAllChipButtons();
    else
        enableChips(chipButtons,
                    grid.layout().openingChipsByBalance ? ChipRule{} : grid.chipRule(grid.selected(), false));
}

// Removes the bets and their stacks without returning a stake, so it suits bets that are already
// settled. Coins still owed to the player go back through refundBet.
void AnteTable::clearWagers() {
    grid.clearBets();
    chipsAccepted = true;
}

// Redraws the stack and label of the selected area only. Code that changes a bet elsewhere has to
// select that area first, as onRebet and showPlay do.
void AnteTable::arrangeCoins() {
    const int tag = grid.selected();
    if (!grid.area(BetGrid::handOf(tag), BetGrid::slotOf(tag))) return;
    grid.buildStack(BetGrid::handOf(tag), BetGrid::slotOf(tag), chipStep(), constants.betStack);
    displayBetLabel(tag);
    determineAvailablePlayButtons();
}

void AnteTable::displayBetLabel(int tag) {
    const int hand = BetGrid::handOf(tag), slot = BetGrid::slotOf(tag);
    if (engine::Label* label = grid.label(hand, slot))
        screen_kit::popBetLabel(label, grid.bet(hand, slot), constants.betLabelPop);
}

// Safe to call for an empty slot: grid.refund then returns false and neither the balance nor the
// buttons are touched.
void AnteTable::refundBet(int hand, int slot) {
    if (!grid.refund(hand, slot, roundCoins)) return;
    updateCoinBalance();
    updateChipBetting();
    determineAvailablePlayButtons();
}

// A tap has three outcomes: a side bet without its Ante is refused, a second tap on the selected
// area takes its bet back, and otherwise the area becomes the target for the next chips.
void AnteTable::menuBettingAreaTouched(engine::MenuItem* item) {
    if (!item || isRoundInProgress() || isLeaving()) return;
    const int tag = item->getTag();
    if (!grid.takesBets(tag)) return;
    const int hand = BetGrid::handOf(tag), slot = BetGrid::slotOf(tag);

    // The first tap after a round with REBET on offer starts the next round's betting.
    if (isRebetOffered()) {
        // Chips stay refused until clearWagers, which sets the flag again once the old bets are
        // gone.
        chipsAccepted = false;
        if (cardsOnTable) takeAwayCardsFunc();
        clearWagers();
    }
    if (grid.isSideSlot(slot) && !handHasAnte(hand)) {
        screen_kit::playRefusedSound();
        return;
    }
    withdrawRebet();
    // The selection is kept after the refund, so the next chip lands on the same area.
    if (tag == grid.selected() && grid.bet(hand, slot) > 0) {
        refundBet(hand, slot);
        // Side bets cannot stand without their Ante: they come back with it.
        if (slot == grid.anteSlot())
            for (int side : grid.sideSlots()) refundBet(hand, side);
        updateCoinBalance();
        return;
    }
    grid.select(tag);
    if (cardsOnTable) takeAwayCardsFunc();
    grid.highlight(item);
    updateChipBetting();
}

void AnteTable::menuPlaceBet(engine::MenuItem* item) {
    if (!item || isLeaving()) return;
    // The rebet button shares this handler with the chips, so it is sorted out before its tag
    // could be read as a chip value.
    if (item == rebetButton) {
        if (isRebetOffered() && !isRoundInProgress()) onRebet();
        return;
    }
    const int tag = grid.selected();
    if (!chipsAccepted || isRoundInProgress() || isDealQueued() || tag == noBettingArea) return;
    const int v = chipValueForTag(item->getTag());
    if (v <= 0 || !grid.takesBets(tag)) return;
    // A lit chip always passes; this keeps a stale call from spending the antes' Plays.
    if (!chipAllowed(v, grid.chipRule(tag, false))) return;
    // The stake is taken before the bet is raised. If it fails, the grid still matches the coins
    // that were paid.
    if (!roundCoins.placeStake(v)) return;
    const int hand = BetGrid::handOf(tag), slot = BetGrid::slotOf(tag);
    grid.setBet(hand, slot, grid.bet(hand, slot) + v);
    arrangeCoins();
    updateChipBetting();
    updateCoinBalance();
}

// Pays for the remembered bets, puts them back and starts the next deal after rebetDealDelay. The
// stake comes first because the steps after it change the table and are not undone here.
void AnteTable::onRebet() {
    if (!rebetAllowed()) return;
    // The last bets come back only with their stake taken: a deal never runs on bets nobody staked.
    const int64_t total = grid.lastBetsTotal();
    if (total <= 0 || !roundCoins.placeStake(total)) {
        screen_kit::playRefusedSound();
        return;
    }
    beforeRebet();
    rebetButton->setEnabled(false);
    scheduleOnce([this](float dt) { hideRebetButton(dt); }, "hideRebetButton", 0.25f);
    deActivateBettingAreas();
    grid.restoreLastBets();
    grid.forEachRebetStack([this](int hand, int slot) {
        if (slot == grid.layout().slots[2]) grid.area(hand, slot)->setColor(screen_kit::kWhite);
        // arrangeCoins reads the bet from the selected area, so each restored bet is selected in
        // turn before it is drawn.
        grid.select(areaTag(hand, slot));
        arrangeCoins();
    });
    // With no area selected, the updateChipBetting call below switches the chips off while the
    // deal waits.
    grid.select(noBettingArea);
    updateCoinBalance();
    if (cardsOnTable) takeAwayCardsFunc();
    updateChipBetting();
    queueDeal();
    determineAvailablePlayButtons();
    scheduleOnce([this](float dt) { waitToDealCards(dt); }, "waitToDealCards",
                 static_cast<float>(grid.layout().rebetDealDelay));
}

void AnteTable::onCoinsLanded() {
    updateChipBetting();
    determineAvailablePlayButtons();
}

void AnteTable::offerLastBets() {
    const bool offered = rebetOnOffer();
    // Forgetting also wipes the remembered bets, so lastBetsTotal is 0 and onRebet would refuse.
    if (!offered) grid.forgetBets();
    offerRebet(offered);
}

// Opens the decision for currentHand, or reveals the dealer when no hand is left. The second case
// is reached because nextDealtHand returns kHands after the last dealt hand, which fails the range
// test below.
void AnteTable::growHand(float) {
    if (isLeaving()) return;
    disableAllChipButtons();
    if (currentHand >= 0 && currentHand <= 2) {
        const int h = currentHand;
        beforeDecision(h);
        offerPlayOrFold(playButton, foldButton, h);
        for (engine::Sprite* card : handCards(h))
            card->runAction(engine::scaleTo(turn.growSeconds, turn.grownScale));
        // The hand in play is shown in white and the other two are greyed, so the player sees
        // which cards the buttons refer to.
        for (int other = 0; other < 3; ++other)
            colourFaces(other, other == h ? screen_kit::kWhite : screen_kit::kGreyedButton);
        const int64_t ante = grid.bet(h, grid.anteSlot());
        playReminderLabel->setString(screen_kit::dollarText(ante));
        // An Ante of 1000 or more is narrowed to 0.8 of its width to fit the reminder panel; 999
        // keeps full width.
        playReminderLabel->setScaleX(ante > 999 ? 0.8f : 1.f);
        return;
    }
    enterPhase(RoundPhase::revealing);
    for (int h = 0; h < 3; ++h) colourFaces(h, screen_kit::kGreyedButton);
    revealDealer();
    playReminderLabel->setString("$");
    playReminderLabel->setScaleX(1.f);
}

void AnteTable::menuLetItRideOrPullBackTouched(engine::MenuItem* item) {
    if (!item || isLeaving() || currentHand < 0 || currentHand > 2) return;
    const int h = currentHand;
    // A tap counts only while the open hand is the one on show, which stops a late tap from
    // deciding a hand twice or deciding the wrong one.
    if (openHand() != h) return;
    auto decide = [this, h](bool play) { decideHand(h, play); };
    if (!takePlayOrFold(item, playButton, foldButton, h, decide, foldMark(h))) return;
    scheduleOnce([this](float dt) { shrinkHand(dt); }, "shrinkHand", static_cast<float>(turn.shrinkDelay));
}

// Closes the decided hand and moves on. With Antes dealt on hands 0 and 2, currentHand goes from 0
// to 2 and then to kHands, where growHand reveals the dealer.
void AnteTable::shrinkHand(float) {
    if (isLeaving()) return;
    for (int h = 0; h < 3; ++h) colourFaces(h, screen_kit::kGreyedButton);
    playButton->setEnabled(false);
    foldButton->setEnabled(false);
    if (currentHand >= 0 && currentHand <= 2)
        for (engine::Sprite* card : handCards(currentHand))
            card->runAction(engine::scaleTo(turn.growSeconds, turn.restingScale));
    currentHand = grid.nextDealtHand(currentHand);
    scheduleOnce([this](float dt) { growHand(dt); }, "growHand", static_cast<float>(turn.decisionDelay));
}

void AnteTable::addPlayReminder(engine::MenuItem* button, float scale, float fontFraction,
                                float fontWhenNoImage) {
    engine::Sprite* panel = screen_kit::frameSprite("reminder_bet.png");
    panel->setAnchorPoint({1.f, 1.f});
    panel->setPosition(0, 0.97f * button->getContentSize().height);
    panel->setScale(scale);
    button->addChild(panel, 2, -1);
    const engine::Size rs = panel->getContentSize();
    playReminderLabel =
        screen_kit::fontLabel("$", rs.height > 0 ? fontFraction * rs.height : fontWhenNoImage);
    playReminderLabel->setColor(screen_kit::kWhite);
    playReminderLabel->setAnchorPoint({1.f, 0.5f});
    playReminderLabel->setPosition(0.82f * rs.width, 0.5f * rs.height);
    panel->addChild(playReminderLabel);
    playReminderPanel = panel;
}

void AnteTable::loadPlayOrFold(const DecisionButtonsStyle& style, float reminderScale, float fontFraction,
                               float fontWhenNoImage) {
    const DecisionButtons buttons =
        buildDecisionButtons(this, visibleSize, style, "3C_PLAY", "3C_FOLD",
                             [this](engine::MenuItem* item) { menuLetItRideOrPullBackTouched(item); });
    decisionMenu = buttons.menu;
    playButton = buttons.first;
    foldButton = buttons.second;
    addPlayReminder(playButton, reminderScale, fontFraction, fontWhenNoImage);
}

// Also called again by takePlayOrFold when a stake fails, so PLAY is judged afresh against the
// balance while FOLD stays open.
void AnteTable::offerPlayOrFold(engine::MenuItem* play, engine::MenuItem* fold, int hand) {
    // PLAY only when the balance covers it; otherwise the hand can only fold.
    const bool canPlay = screen_kit::RoundCoins::canStake(grid.bet(hand, grid.anteSlot()));
    play->setEnabled(canPlay);
    play->setColor(canPlay ? screen_kit::kWhite : screen_kit::kGreyedButton);
    fold->setEnabled(true);
}

bool AnteTable::takePlayOrFold(engine::MenuItem* item, engine::MenuItem* play, engine::MenuItem* fold,
                               int hand, const std::function<void(bool)>& decide, engine::Node* foldMark) {
    const bool playing = item == play;
    if ((!playing && item != fold) || !item->isEnabled()) return false;
    const int64_t ante = grid.bet(hand, grid.anteSlot());
    // The Play stake equals the Ante. A failed stake leaves the hand undecided and the buttons on
    // offer.
    if (playing && !roundCoins.takeRoundStake(ante)) {
        offerPlayOrFold(play, fold, hand);
        return false;
    }
    // Both buttons go off before the decision is passed on, so a second tap fails the isEnabled
    // test above.
    play->setEnabled(false);
    fold->setEnabled(false);
    decide(playing);
    if (playing) {
        showPlay(hand, ante);
    } else {
        // A fold risks nothing more, which is what finishing a saved round assumes: no save here.
        recordRound(false);
        foldMark->setVisible(true);
    }
    return true;
}

// The bet must be in the grid before arrangeCoins draws it and before the round is recorded.
void AnteTable::showPlay(int hand, int64_t amount) {
    grid.setBet(hand, grid.playSlot(), amount);
    grid.select(areaTag(hand, grid.playSlot()));
    arrangeCoins();
    recordRound(true);
    updateCoinBalance();
}

// ====================================================================== the deal

void AnteTable::waitToDealCards(float) { dealCards(); }

void AnteTable::dealCards() { requestDeal(); }

void AnteTable::onDeal() {
    deActivateBettingAreas();
    cardsDealt = {};
    grid.whiten();
    // Bets are remembered before showPlay adds a Play stake, so a rebet covers the Antes and side
    // bets and leaves the Plays to be decided again.
    grid.rememberBets();
    scheduleOnce([this](float dt) { dealCards2(dt); }, "dealCards2",
                 static_cast<float>(ante_layout::kDealDelay));
}

// Keeps the number of faces shown in a row as the highest card index plus one. Showing card 2
// gives 3, and a later call for card 0 leaves it at 3.
void AnteTable::faceShown(int row, int card) {
    int& shown = cardsDealt[static_cast<std::size_t>(row)];
    shown = std::max(shown, card + 1);
}

void AnteTable::cardsBackAtShoe() {
    cardsDealt = {};
    endClearing();
    determineAvailablePlayButtons();
}

// Searching from -1 starts at hand 0; a result of kHands means that no Ante is big enough to be
// dealt.
bool AnteTable::hasDealtBet() const { return grid.nextDealtHand(-1) < BetGrid::kHands; }

// Returns false before any refund, so a table without a dealt bet keeps its chips as they lie.
bool AnteTable::prepareDeal() {
    if (!hasDealtBet()) return false;
    // A hand whose Ante is not dealt keeps no bet: its Ante and side bets go back.
    for (int h = 0; h < BetGrid::kHands; ++h) {
        if (handHasAnte(h)) continue;
        refundBet(h, grid.anteSlot());
        for (int side : grid.sideSlots()) refundBet(h, side);
    }
    updateCoinBalance();
    return true;
}

// ====================================================================== settlement

void AnteTable::playPaySteps(int hand, std::vector<std::function<void()>> paySteps, PayTiming timing) {
    // Plays the pay steps of one hand, then either schedules the next dealt hand or clears the
    // table. The pause from pauseAfter holds back only that clearing; the wait before a next hand
    // is set by nextLag.
    SpacedSteps steps(ante_layout::kPayStepSpacing);
    for (auto& step : paySteps) steps.then(std::move(step));
    if (timing.pauseAfter > 0) steps.pause(timing.pauseAfter);
    const int next = grid.nextDealtHand(hand);
    if (next < BetGrid::kHands) {
        // Moving the steps out empties the functions but not the vector, so its size still counts
        // them: three steps give three spacings before the lag and delay are added.
        const double after = static_cast<double>(paySteps.size()) * ante_layout::kPayStepSpacing +
                             timing.nextLag + ante_layout::kNextHandDelay;
        scheduleOnce([this, next](float) { didWeWinHand(next); }, "didWeWinHand", static_cast<float>(after));
    } else {
        steps.last([this] { clearPreviousGameForNewGame(); });
    }
    steps.runOn(this);
}

void AnteTable::unlockAchievements(const std::vector<std::string_view>& achievements) {
    for (std::string_view achievement : achievements)
        plugins::GameService::unlockAchievement(std::string(achievement));
}

void AnteTable::didWeWinHand(int hand) {
    if (isLeaving()) return;
    colourFaces(hand, screen_kit::kWhite);
    // Set before the timer starts, so didWeWin finds the hand it has to settle.
    currentHand = hand;
    scheduleOnce([this](float dt) { didWeWin(dt); }, "didWeWin",
                 static_cast<float>(ante_layout::kSettleDelay));
}

// The number of chips in the bet stack decides where the payout stands beside it, and the area tag
// keeps the timer names of different payouts apart.
void AnteTable::buildPayout(int hand, int slot, int64_t amount) {
    const PayoutDrop drop{
        grid.area(hand, slot),  &grid.payoutStack(hand, slot),      grid.betStack(hand, slot).count(), amount,
        grid.label(hand, slot), std::to_string(areaTag(hand, slot))};
    dropPayout(this, drop, visibleSize, chipStep(), constants.payoutStack, constants.winLabelPop,
               [this, hand, slot] { collectWinnings(hand, slot); });
}

void AnteTable::collectWinnings(int hand, int slot) {
    // The Ante and Play of the last hand are collected towards the right-hand point; all other
    // bets go to the left-hand one.
    const bool right = hand == 2 && (slot == grid.anteSlot() || slot == grid.playSlot());
    collectWin(grid.betStack(hand, slot), grid.payoutStack(hand, slot),
               right ? kCollectRightX : kCollectLeftX, visibleSize, chipStep());
}

void AnteTable::takeAwayLostChips(int hand, int slot, double seconds) {
    // The namespace is spelled out because this member's own name hides the free function.
    table_kit::takeAwayLostChips(grid.area(hand, slot), grid.betStack(hand, slot), visibleSize, seconds);
}

// ====================================================================== hand result panels

void AnteTable::displayPayoutButtons() {
    for (int h = 0; h < BetGrid::kHands; ++h)
        if (grid.bet(h, grid.anteSlot()) > 0) handPanels.showButton(h);
}

void AnteTable::showResultRows(int hand, const std::vector<std::string>& rows, shell::PlayOutcome play) {
    handPanels.setRows(hand, rows);
    // The Play row's longer texts are narrowed to fit.
    if (engine::Label* label = handPanels.row(hand, 2)) {
        // The label is reused between rounds, so an earlier narrowing is undone first.
        label->setScale(1.f);
        if (play == shell::PlayOutcome::folded) label->setScaleX(0.8f);
        if (play == shell::PlayOutcome::wonNoQualify) label->setScaleX(0.7f);
    }
}

}  // namespace table_kit
