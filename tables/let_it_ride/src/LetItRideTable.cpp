/*
 * Shows a round on screen and takes the player's bets. Chips go into a grid of amounts by hand and
 * spot, with coins charged first; at the deal that grid becomes the stakes of a Round, which then
 * owns the cards, turns and results. The table follows it by animating its deal order, mirroring
 * pull-backs in the grid and chip stacks, and playing the pay steps it listed. Settled amounts are
 * copied into shown before the payout steps read them. Clearing the cards resets the counters and
 * sprites for the next deal.
 */
#include "let_it_ride/LetItRideTable.h"

#include <algorithm>

#include "table_kit/TableKit.h"

namespace lir {

using engine::Vec2;

LetItRideTable::LetItRideTable(table_kit::TableConstants tableConstants, const TableLayout& tableLayout)
    : TableScreen(std::move(tableConstants)), layout(tableLayout) {}

void LetItRideTable::playDealCardSound() { table_kit::playDealCardSound(); }
void LetItRideTable::playFlipCardSound() { table_kit::playFlipCardSound(); }
void LetItRideTable::playBettingSound() { screen_kit::playBettingSound(); }
void LetItRideTable::playWinningChipsSound(float) { screen_kit::playWinningChipsSound(); }
void LetItRideTable::updateString(std::string& text, int64_t value) { text = screen_kit::balanceText(value); }

std::vector<int32_t> LetItRideTable::dealRound(shell::Shoe& shoe) {
    // The bets must still be in the grid here, because stakes() reads them. The returned words
    // describe the round with no decisions made, unless there was no hand to deal.
    round = Round::deal(*layout.variant, stakes(), shoe);
    cardsLeft = shoe.size();
    return round.toWords();
}

void LetItRideTable::onPhaseChanged() {
    // A phase change can arrive before the buttons are built, when there is nothing to refresh.
    if (!dealButton) return;
    activateBettingAreas();
    determineAvailableCoins();
    determineAvailablePlayButtons();
}

bool LetItRideTable::bettingIsOpen() const {
    return !isLeaving() && phase() == table_kit::RoundPhase::betting && !isDealQueued();
}

// ---------------------------------------------------------------- building

void LetItRideTable::loadMenuBetting() {
    chipsMenu = table_kit::loadChipButtons(this, visibleSize, constants.chipRow, chipButtons,
                                           [this](engine::MenuItem* s) { onChipTap(s); });
    chipsMenu->setTag(layout.chipsMenuTag);
}

void LetItRideTable::loadAreasMenu() {
    bettingAreasMenu = engine::Menu::create();
    bettingAreasMenu->setPosition(0, 0);
    addChild(bettingAreasMenu, layout.areasMenuZ, layout.areasMenuTag);
}

// Needs bettingAreasMenu, so loadAreasMenu() has to run first. Areas start disabled and accept
// taps once setAreasEnabled() or other code enables them.
engine::MenuItem* LetItRideTable::addArea(int hand, int slot, const char* normal, const char* selected) {
    // An empty area stands in for missing art and keeps every stack and label in place.
    engine::MenuItem* area =
        screen_kit::frameItem(normal, selected, [this](engine::MenuItem* s) { onAreaTap(s); });
    area->setAnchorPoint({0.5f, 0.5f});
    area->setEnabled(false);
    bettingAreasMenu->addItem(area, layout.areaItemZ, layout.areaTag(hand, slot));
    areas[hand][slot] = area;
    return area;
}

void LetItRideTable::addBetLabel(int hand, int slot, float size) {
    if ((betLabels[hand][slot] = table_kit::addBetLabel(areas[hand][slot], size, layout.betLabelTag)))
        betLabels[hand][slot]->setColor(layout.betLabelColour);
}

void LetItRideTable::loadMenuPullBackOrLetItRide() {
    table_kit::DecisionButtonsStyle style;
    style.menuTag = layout.decisionMenuTag;
    const table_kit::DecisionButtons p = table_kit::buildDecisionButtons(
        this, visibleSize, style, "LET_IT_RIDE", "PULL", [this](engine::MenuItem* s) { onDecisionTap(s); });
    decisionMenu = p.menu;
    letItRideButton = p.first;
    pullButton = p.second;
}

void LetItRideTable::loadPlayingCards() {
    const Vec2 shoe = table_kit::shoePoint(visibleSize);
    // Every card sprite is created at the shoe and kept for later rounds; newCards() sends it back
    // there. Player tags advance by handCardTagStep per hand and k runs from 0 to 2, so a step
    // below 3 would make the tags of two hands collide.
    auto card = [&](float scale, int tag) {
        engine::Sprite* c = screen_kit::frameSprite(layout.cardBack);
        c->setAnchorPoint({0.5f, 0.5f});
        c->setPosition(shoe);
        c->setScale(scale);
        addChild(c, layout.cardZ, tag);
        return c;
    };
    for (int h = 0; h < layout.hands; ++h)
        for (int k = 0; k < 3; ++k)
            playerCardSprites[h][k] = card(layout.handCardScale[static_cast<size_t>(h)],
                                           layout.playerCardTag + layout.handCardTagStep * h + k);
    for (int i = 0; i < 2; ++i)
        communityCardSprites[i] = card(layout.communityCardScale, layout.communityCardTag + i);
    cardScale = layout.cardRestScale;
}

// ---------------------------------------------------------------- bets

std::optional<std::pair<int, int>> LetItRideTable::areaAt(int tag) const {
    // Searches the hands of this layout alone. A tag that no area carries gives nothing, which
    // callers treat as no selection.
    for (int h = 0; h < layout.hands; ++h)
        for (int s = 0; s < kSlots; ++s)
            if (layout.areaTag(h, s) == tag) return std::pair{h, s};
    return std::nullopt;
}

bool LetItRideTable::placeChip(int value) {
    const auto at = areaAt(selectedArea);
    // The Bonus spot is refused without a sound, as chips are not stacked on it through this path.
    if (!at || value <= 0 || at->second == kBonusSlot) return false;
    const auto [h, s] = *at;
    const bool circle = isCircle(s);
    // A 1 chip can raise a main bet but not open one: it is refused until circle 0 holds more than
    // kMinActiveMainBet.
    if (circle && value == 1 && bets[h][0] <= kMinActiveMainBet) {
        screen_kit::playRefusedSound();
        return false;
    }
    // A chip on a circle is paid for three times, so a 5 chip costs 15 and adds 5 to each circle.
    // The coins are taken before the bets change, so a refusal leaves the grid as it was.
    if (!roundCoins.placeStake((circle ? 3 : 1) * int64_t{value})) {
        screen_kit::playRefusedSound();
        return false;
    }
    if (circle)
        for (int slot = 0; slot <= 2; ++slot) bets[h][slot] += value;
    else
        bets[h][s] += value;
    return true;
}

void LetItRideTable::determineAvailableCoins() {
    const auto at = areaAt(selectedArea);
    if (!bettingIsOpen() || !at || at->second == kBonusSlot) {
        table_kit::disableAllChips(chipButtons);
        return;
    }
    const bool circle = isCircle(at->second);
    table_kit::ChipRule rule;
    // Has to match the charge in placeChip(); otherwise a chip could look affordable and then be
    // refused.
    rule.costPerValue = circle ? 3 : 1;
    // The 1 chip only adds to a main bet of 5 or more.
    if (layout.greySmallChip && circle && bets[at->first][0] <= kMinActiveMainBet) rule.smallestChip = 5;
    table_kit::enableChips(chipButtons, rule);
}

void LetItRideTable::arrangeStack(int hand, int slot) {
    betStacks[hand][slot].build(areas[hand][slot], bets[hand][slot],
                                layout.betStyles[static_cast<size_t>(slot)], stackLayout(hand, slot));
}

void LetItRideTable::arrangeStacks(int hand, int slot) {
    if (!isCircle(slot)) {
        arrangeStack(hand, slot);
        return;
    }
    // A tap on one circle changes the bets of all three, so their stacks are rebuilt together.
    for (int s = 0; s <= 2; ++s) arrangeStack(hand, s);
}

bool LetItRideTable::refundSlot(int hand, int slot) {
    // Relies on the three circles being equal, which holds until a pull-back empties one: 10 in
    // circle 0 refunds 30. The bets are zeroed after the coins are accepted back, so a refused
    // refund changes nothing.
    const int64_t amount = isCircle(slot) ? 3 * bets[hand][0] : bets[hand][slot];
    if (!roundCoins.refundStake(amount)) return false;
    for (int s = slotsOf(slot).first; s <= slotsOf(slot).second; ++s) bets[hand][s] = 0;
    clearStacks(hand, slot);
    return true;
}

void LetItRideTable::clearStacks(int hand, int slot) {
    for (int s = slotsOf(slot).first; s <= slotsOf(slot).second; ++s) betStacks[hand][s].clear();
}

void LetItRideTable::hideDecisionButtons() {
    for (engine::MenuItem* button : {letItRideButton, pullButton}) {
        // A running action would otherwise go on changing the button after it has been hidden.
        button->stopAllActions();
        button->setVisible(false);
        button->setEnabled(false);
    }
}

void LetItRideTable::popBetLabel(int hand, int slot, int64_t amount) {
    screen_kit::popLabel(betLabels[hand][slot], screen_kit::dollarText(amount), constants.betLabelPop);
}

void LetItRideTable::clearArea(int hand, int slot) {
    clearStacks(hand, slot);
    updateCoinBalance();
    updateChipBetting();
    determineAvailablePlayButtons();
}

void LetItRideTable::betChip(engine::MenuItem* chip) {
    // placeChip() stands last in the condition because it takes coins; it must not run while
    // betting is closed.
    if (!chip || !bettingIsOpen() || !placeChip(table_kit::chipValueForTag(chip->getTag()))) return;
    arrangeCoins();
    updateChipBetting();
    updateCoinBalance();
}

void LetItRideTable::clearBets() {
    // Covers kMaxHands rather than the layout's hands, so no old amount survives. Coins are not
    // refunded here; refundSlot() does that.
    for (int h = 0; h < kMaxHands; ++h)
        for (int s = 0; s < kSlots; ++s) {
            bets[h][s] = 0;
            betStacks[h][s].clear();
        }
}

RoundStakes LetItRideTable::stakes() const {
    // Hands beyond the layout keep zero stakes. Circle 0 alone stands for the main bet, and the
    // Bonus is passed as yes or no because its stake is fixed.
    RoundStakes out{};
    for (int h = 0; h < layout.hands; ++h)
        out[h] = {bets[h][0], bets[h][kBonusSlot] > 0, bets[h][kThreeCardSlot]};
    return out;
}

void LetItRideTable::rememberBets() {
    // Copies the whole grid as one flat run, so bets and lastBets must keep the same dimensions.
    std::copy(&bets[0][0], &bets[0][0] + kMaxHands * kSlots, &lastBets[0][0]);
}

void LetItRideTable::beginDeal() {
    removeBonusChips();
    shown = {};
    // Hand -1 matches no hand, so the circles and 3 Card Bonus spots all turn white.
    highlightArea(-1, -1);
    selectedArea = table_kit::noBettingArea;
    // The bets are remembered before any pull-back zeroes a circle, so a rebet repeats the full
    // stakes.
    rememberBets();
}

// The caller passes the price of the remembered bets. Coins are taken first, and a refusal leaves
// both the grid and the deal queue alone. The chip stacks are not rebuilt here.
bool LetItRideTable::takeRebet(int64_t cost) {
    if (!roundCoins.placeStake(cost)) {
        screen_kit::playRefusedSound();
        return false;
    }
    queueDeal();
    rebetButton->setEnabled(false);
    std::copy(&lastBets[0][0], &lastBets[0][0] + kMaxHands * kSlots, &bets[0][0]);
    return true;
}

void LetItRideTable::restack(int hand, int slot) {
    selectedArea = layout.areaTag(hand, slot);
    arrangeCoins();
}

// The three circles are separate entries, so a main bet of 10 adds 30 to the sum and no factor of
// three is needed.
int64_t LetItRideTable::lastBetsTotal() const {
    int64_t sum = 0;
    for (const auto& hand : lastBets)
        for (int64_t b : hand) sum += b;
    return sum;
}

void LetItRideTable::removeBonusChips() {
    // An empty stack is skipped, so a chip that is already gone is not sent away twice.
    for (int h = 0; h < layout.hands; ++h)
        if (bets[h][kBonusSlot] > 0 && !betStacks[h][kBonusSlot].empty()) takeAwayBonusChip(h);
}

void LetItRideTable::takeAwayBonusChip(int hand) {
    const Vec2 exit = layout.bonusExit[static_cast<size_t>(hand)];
    betStacks[hand][kBonusSlot].slideAllTo({exit.x * visibleSize.width, exit.y * visibleSize.height},
                                           layout.bonusExitSeconds);
    // Removed from the layer's schedule, not from the chip's own action: a node does not remove itself.
    static constexpr const char* keys[3] = {"removeBonusChipHand1", "removeBonusChipHand2",
                                            "removeBonusChipHand3"};
    // Each hand has its own key, so up to three chips can leave at the same time without replacing
    // each other's timer.
    scheduleOnce([this, hand](float) { bonusChipGone(hand); }, keys[hand],
                 static_cast<float>(layout.bonusExitSeconds));
}

void LetItRideTable::setAreasEnabled(bool enabled) {
    for (auto& hand : areas)
        for (engine::MenuItem* area : hand)
            if (area) area->setEnabled(enabled);
}

void LetItRideTable::highlightArea(int hand, int slot) {
    for (int h = 0; h < layout.hands; ++h) {
        // The three circles carry one bet and are coloured as one. The Bonus spot is left out, so
        // its colour has to be set elsewhere.
        const engine::Color3B circles =
            h == hand && isCircle(slot) ? layout.selectedColour : screen_kit::kWhite;
        for (int s = 0; s <= 2; ++s) areas[h][s]->setColor(circles);
        areas[h][kThreeCardSlot]->setColor(h == hand && slot == kThreeCardSlot ? layout.selectedColour
                                                                               : screen_kit::kWhite);
    }
}

// ---------------------------------------------------------------- cards

void LetItRideTable::dealCards(std::function<void()> afterDeal) {
    std::vector<engine::ActionPtr> steps;
    for (const DealtCard& card : round.dealOrder()) {
        // The card is captured by value because the callback runs long after the loop has ended. A
        // player card passes its hand alone; movePlayerCard() finds the place from cardsDealt.
        steps.push_back(engine::callFunc([this, card] {
            if (card.hand < 0)
                moveCommunityCard(card.card);
            else
                movePlayerCard(card.hand);
        }));
        steps.push_back(engine::delayTime(layout.dealStep));
    }
    steps.push_back(engine::callFunc(std::move(afterDeal)));
    runAction(engine::sequenceOf(std::move(steps)));
}

void LetItRideTable::movePlayerCard(int hand) {
    // cardsDealt goes up in showPlayerFace(), not here. The previous card of this hand must
    // therefore have shown its face before the next one starts, or both would use the same sprite.
    // This limits how short dealStep can be.
    const int k = std::min(cardsDealt[hand], 2);
    const float w = playerCardSprites[0][0]->getContentSize().width * layout.cardSpread * cardScale;
    // Cards 0, 1 and 2 are shifted by -w, 0 and +w, which centres the hand on the middle card.
    const float o = static_cast<float>(k - 1) * w;
    const Flight& f = layout.playerFlights[static_cast<size_t>(hand)][static_cast<size_t>(k)];
    const float W = visibleSize.width, H = visibleSize.height;
    table_kit::dealCard(
        playerCardSprites[hand][k], {f.first.x * W + o, f.first.y * H}, {f.second.x * W + o, f.second.y * H},
        [this, hand] { showPlayerFace(hand); }, layout.flightSeconds, layout.settleSeconds);
}

void LetItRideTable::moveCommunityCard(int index) {
    const Flight& f = layout.communityFlights[static_cast<size_t>(index)];
    const float W = visibleSize.width, H = visibleSize.height;
    table_kit::dealCard(
        communityCardSprites[index], {f.first.x * W, f.first.y * H}, {f.second.x * W, f.second.y * H},
        [this, index] { showCommunityFace(index); }, layout.flightSeconds, layout.settleSeconds);
}

void LetItRideTable::showPlayerFace(int hand) {
    const int k = cardsDealt[hand];
    // Protects the three-card arrays from a callback that arrives after the hand is full.
    if (k > 2) return;
    const PlayingCard& card = round.playerCard(hand, k);
    screen_kit::putCardFace(playerCardSprites[hand][k], card.image, true);
    ++cardsDealt[hand];
    if (layout.logDealtCards)
        engine::log("QMLOG %s hand %d card %d %s", typeName(), hand + 1, k + 1, card.image.c_str());
}

void LetItRideTable::showCommunityFace(int index) {
    const PlayingCard& card = round.communityCard(index);
    // The face is assigned now, but the card is revealed later by showCommunityCard().
    screen_kit::putCardFace(communityCardSprites[index], card.image, false);
    if (layout.logDealtCards)
        engine::log("QMLOG %s community card %d dealt face down", typeName(), index + 1);
}

void LetItRideTable::turnCommunityCard(int index, std::function<void()> onTurn) {
    const Flight& t = layout.communityTurns[static_cast<size_t>(index)];
    const float W = visibleSize.width, H = visibleSize.height;
    table_kit::turnCard(communityCardSprites[index], {t.first.x * W, t.first.y * H},
                        {t.second.x * W, t.second.y * H}, std::move(onTurn));
}

void LetItRideTable::showCommunityCard(int index) {
    playFlipCardSound();
    screen_kit::showCardFace(communityCardSprites[index]);
}

// Builds one sequence that takes the player cards hand by hand, then the community cards, and ends
// in newCards(). That call closes the clearing which beginClearing() opens here, so the sequence
// has to run to its end.
void LetItRideTable::clearCards() {
    beginClearing();
    // Undoes the raised order that decide() gives the areas when chips are pulled back.
    bettingAreasMenu->setLocalZOrder(layout.areasMenuZ);
    std::vector<engine::ActionPtr> steps;
    auto add = [&](std::function<void()> fn, double pause) {
        steps.push_back(engine::callFunc(std::move(fn)));
        steps.push_back(engine::delayTime(pause));
    };
    const double gap = layout.takeAwayGap, step = layout.clearStep;
    for (int h = 0; h < layout.hands; ++h) {
        // A hand without cards is skipped together with its pause, so it leaves no gap in the
        // sequence.
        if (!hasCards(h)) continue;
        // A positive gap takes cards one at a time, with pauses of gap, gap and step for the three
        // cards. Otherwise the whole hand leaves at once, followed by one step.
        if (gap > 0)
            for (int k = 0; k < 3; ++k) add([this, h, k] { takeAwayPlayerCard(h, k); }, k < 2 ? gap : step);
        else
            add([this, h] { takeAwayPlayerCards(h); }, step);
    }
    if (gap > 0) {
        add([this] { takeAwayCommunityCard(0); }, gap);
        add([this] { takeAwayCommunityCard(1); }, step);
    } else {
        add([this] { takeAwayCommunityCards(); }, step);
    }
    // An extra pause gives the last cards time to move off before their sprites return to the
    // shoe.
    steps.push_back(engine::delayTime(step));
    steps.push_back(engine::callFunc([this] { newCards(); }));
    runAction(engine::sequenceOf(std::move(steps)));
}

void LetItRideTable::takeAwayPlayerCards(int hand) {
    playFlipCardSound();
    table_kit::takeAwayCards(playerCardSprites[hand], visibleSize, 0.25);
}

void LetItRideTable::takeAwayPlayerCard(int hand, int card) {
    playFlipCardSound();
    table_kit::takeAwayCard(playerCardSprites[hand][card], table_kit::takeAwayPoint(visibleSize), 0.25);
}

void LetItRideTable::takeAwayCommunityCards() {
    playFlipCardSound();
    table_kit::takeAwayCards(communityCardSprites, visibleSize, 0.2);
}

void LetItRideTable::takeAwayCommunityCard(int index) {
    playFlipCardSound();
    table_kit::takeAwayCard(communityCardSprites[index], table_kit::takeAwayPoint(visibleSize), 0.2);
}

void LetItRideTable::newCards() {
    const Vec2 shoe = table_kit::shoePoint(visibleSize);
    auto rest = [&](engine::Sprite* card) {
        // Actions are stopped before the card is moved, or an unfinished slide could carry it away
        // from the shoe again.
        card->stopAllActions();
        table_kit::returnCardToShoe(card, shoe);
        card->setLocalZOrder(layout.cardZ);
    };
    for (int h = 0; h < layout.hands; ++h) {
        // movePlayerCard() picks its sprite by this counter, so the next deal must start from 0.
        cardsDealt[h] = 0;
        for (engine::Sprite* card : playerCardSprites[h]) rest(card);
    }
    for (engine::Sprite* card : communityCardSprites) rest(card);
    endClearing();
}

// ---------------------------------------------------------------- decisions

std::optional<int> LetItRideTable::decide(bool pullBack) {
    // The open hand is read before deciding, because the decision moves the turn on. The fallback
    // 0 is harmless: with no open hand the round returns no slot and the method leaves before
    // using it.
    const int h = round.openHand().value_or(0);
    const PullBack pulled = round.decide(pullBack ? Decision::pullBack : Decision::letItRide);
    if (!pulled.slot || !roundCoins.returnRoundStake(pulled.coins)) return std::nullopt;
    // Mirrors the circle that the round has just emptied, so that the grid and the rules agree.
    bets[h][*pulled.slot] = 0;
    const float c = chipStep();
    table_kit::ChipStack& stack = betStacks[h][*pulled.slot];
    stack.slideTo(layout.pullBackX[static_cast<size_t>(h)] * visibleSize.width,
                  -0.8f * visibleSize.height + c * static_cast<float>(stack.count()), c, 0.3);
    // Raises the betting areas over the cards while the pulled chips slide away. clearCards() puts
    // them back.
    bettingAreasMenu->setLocalZOrder(layout.areasOverCardsZ);
    return pulled.slot;
}

// ---------------------------------------------------------------- settlement

namespace {
int64_t spotAmount(const HandSettlement& s, int slot) {
    // The circles share one figure, as each wins the same amount. These are winnings alone,
    // without the returned stake.
    return slot <= 2 ? s.regularWinnings : slot == kBonusSlot ? s.bonusWinnings : s.bonus3CardWinnings;
}
}  // namespace

const SettledHand& LetItRideTable::showSettlement(int hand) {
    const SettledHand& settled = round.settlement().hands[hand];
    // Must run before the hand's pay steps, since the payout stacks and win labels take their
    // amounts from shown.
    shown[hand] = settled.amounts;
    return settled;
}

void LetItRideTable::playPayStep(const PayStep& step) {
    using Step = void (LetItRideTable::*)();
    // Both tables are indexed by slot, so their order has to stay circles 0 to 2, Bonus, 3 Card
    // Bonus.
    static constexpr Step pays[kSlots] = {&LetItRideTable::payoutRegular1, &LetItRideTable::payoutRegular2,
                                          &LetItRideTable::payoutRegular3, &LetItRideTable::payoutBonus,
                                          &LetItRideTable::payoutBonus3Card};
    // A lost Bonus has no step: its chip left the table at DEAL.
    static constexpr Step losses[kSlots] = {
        &LetItRideTable::takeAwayRegularChips1, &LetItRideTable::takeAwayRegularChips2,
        &LetItRideTable::takeAwayRegularChips3, nullptr, &LetItRideTable::takeAwayBonus3CardChips};
    if (step.slot < 0 || step.slot >= kSlots) return;
    if (const Step fn = (step.pays ? pays : losses)[step.slot]) (this->*fn)();
}

void LetItRideTable::payoutOn(int slot) {
    // Takes the hand from currentHand at the moment the step plays, so currentHand must still name
    // the hand being paid.
    payoutHand = currentHand;
    payoutSlot = slot;
    arrangeCoinsPayout();
}

void LetItRideTable::arrangeCoinsPayout() {
    // Local copies are captured by the callbacks below, which run later, when the members may
    // already name another payout.
    const int hand = payoutHand, slot = payoutSlot;
    if (!valid(hand, slot)) return;
    engine::MenuItem* area = areas[hand][slot];
    // Zero means the layout leaves the area's drawing order unchanged.
    if (layout.payingAreaZ) area->setLocalZOrder(layout.payingAreaZ);
    payoutStacks[hand][slot].buildPayout(area, spotAmount(shown[hand], slot),
                                         layout.payoutStyles[static_cast<size_t>(slot)],
                                         payoutLayout(hand, slot));
    // The area tag makes the key differ from spot to spot, so payouts that overlap in time keep
    // their own label and collection.
    table_kit::afterPayoutDrop(
        this, std::to_string(layout.areaTag(hand, slot)), [this, hand, slot] { displayWinLabel(hand, slot); },
        [this, hand, slot] { collectSpot(hand, slot); });
}

void LetItRideTable::displayWinLabel(int hand, int slot) {
    screen_kit::popLabel(betLabels[hand][slot], screen_kit::dollarText(spotAmount(shown[hand], slot)),
                         constants.winLabelPop);
}

void LetItRideTable::collectSpot(int hand, int slot) {
    table_kit::ChipStack& bet = betStacks[hand][slot];
    table_kit::ChipStack& payout = payoutStacks[hand][slot];
    const float x = layout.collectX[static_cast<size_t>(hand)][static_cast<size_t>(slot)] * visibleSize.width;
    const float step = chipStep();
    // Below the screen, on top of the bet.
    const float y = table_kit::whole(-0.8 * visibleSize.height);
    // Sets how many chips lie beneath the payout. Riding on a bet of 4 chips, it ends 4 steps
    // above y, directly on top; otherwise its own chip count sets the offset.
    const int under = layout.payoutRidesOnBet ? bet.count() : payout.count();
    payout.slideTo(x, y + step * static_cast<float>(under), step, 0.3);
    // Both slides last 0.3 seconds, so bet and payout leave together.
    bet.slideTo(x, y, step, 0.3);
}

void LetItRideTable::takeAwayLostChips(int hand, int slot) {
    if (!valid(hand, slot)) return;
    // The layout names which area's width sets the sideways distance, which need not be the area
    // the chips lie on.
    const auto [mh, ms] = layout.lostChipsMeasure[static_cast<size_t>(slot)];
    const float w = areas[mh][ms]->getContentSize().width;
    betStacks[hand][slot].slideAllTo({0.1f * w, 1.2f * visibleSize.height},
                                     layout.lostChipsSeconds[static_cast<size_t>(slot)]);
}

void LetItRideTable::clearPayouts() {
    // Covers the whole grid, so payouts are cleared without knowing which hands won.
    for (auto& hand : payoutStacks)
        for (auto& stack : hand) stack.clear();
}

}  // namespace lir
