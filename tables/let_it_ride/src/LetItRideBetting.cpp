// Betting: the fifteen areas, the chip buttons, the Bonus toggle, refunds, REBET and the bet stacks.
#include <cmath>

#include "LetItRideConstants.h"
#include "let_it_ride/LetItRideGameplayScene.h"

using namespace lir3;
using engine::Vec2;

// Builds the betting areas and turns taps on them into stakes, refunds and chip stacks. A tap's
// tag becomes a hand and a slot through areaAt; bets holds the amounts and selectedArea names the
// area whose chips arrangeCoins stacks. When the last round's cards still lie on the table, an
// area tap or a REBET goes through beginNewRound before it changes a bet. A REBET then restacks
// the earlier bets, shuts the areas and schedules the deal.
void LetItRideGameplayScene::loadMenuBettingAreas() {
    loadAreasMenu();
    for (int h = 0; h < 3; ++h)
        for (int d = 0; d < 5; ++d) {
            // The loop runs over tag digits, while areas is indexed by slot, so the circles are
            // mirrored here: digit 0 of the first hand (tag 100) is slot 2, and digit 2 (tag 102)
            // is slot 0.
            engine::MenuItem* area = addArea(h, slotOfAreaDigit(d), kAreaFrames[static_cast<size_t>(d)],
                                             kAreaFrames[static_cast<size_t>(d)]);
            area->setScale(0.8f);
            area->setRotation(kHandRotation[static_cast<size_t>(h)]);
        }
    for (int h = 0; h < 3; ++h) {
        engine::MenuItem* bonus = areas[h][kBonusSlot];
        // The "on" picture is a hidden child centred on the "off" one, so switching the Bonus is a
        // change of visibility and the mark follows the area when it is placed below.
        engine::Sprite* mark = screen_kit::frameSprite(kBonusOnFrame);
        const engine::Size bs = bonus->getContentSize();
        mark->setPosition(0.5f * bs.width, 0.5f * bs.height);
        mark->setVisible(false);
        bonus->addChild(mark, kBonusMarkZ);
        bonusOnSprites[h] = mark;
    }

    const float W = visibleSize.width, H = visibleSize.height;
    // These helpers look areas up by tag, and pos and place use the result without a null check,
    // so the loop above must have filled areas first.
    auto pos = [&](int tag) { return areaByTag(tag)->getPosition(); };
    auto wa = [&](int tag) { return areaSize(tag).width; };
    auto ha = [&](int tag) { return areaSize(tag).height; };
    auto place = [&](int tag, float x, float y) { areaByTag(tag)->setPosition(x, y); };

    // The order matters, because a position is derived from those set before it. With H = 1000 and
    // circles 100 high, tags 100, 101 and 102 land at y = 530, 470 and 410, and the middle hand
    // then starts from tag 102 at y = 360.
    place(100, 0.885f * W, 0.53f * H);
    place(101, pos(100).x - 0.9f * wa(100), pos(100).y - 0.6f * ha(100));
    place(102, pos(101).x - 0.9f * wa(100), pos(101).y - 0.6f * ha(100));
    place(103, pos(102).x - 0.1f * wa(102), pos(102).y + 1.25f * ha(102));
    place(104, pos(101).x - 0.1f * wa(100), pos(101).y + 1.25f * ha(101));

    place(202, 0.5f * W - 1.05f * wa(202), pos(102).y - 0.5f * ha(202));
    place(201, 0.5f * W, pos(202).y);
    place(200, 0.5f * W + 1.05f * wa(200), pos(202).y);
    // The middle hand's side bets sit halfway between two neighbouring circles, so all three
    // circles must be placed by now.
    place(203, (pos(202).x + pos(201).x) / 2, pos(201).y + 1.1f * ha(202));
    place(204, (pos(200).x + pos(201).x) / 2, pos(200).y + 1.1f * ha(202));

    place(302, 0.115f * W, 0.53f * H);
    place(301, pos(302).x + 0.9f * wa(302), pos(302).y - 0.6f * ha(302));
    place(300, pos(301).x + 0.9f * wa(300), pos(301).y - 0.6f * ha(300));
    place(303, pos(301).x + 0.1f * wa(300), pos(301).y + 1.25f * ha(102));
    place(304, pos(300).x + 0.1f * wa(302), pos(300).y + 1.25f * ha(102));
}

// ---------------------------------------------------------------- area taps

void LetItRideGameplayScene::menuBettingAreaTouched(engine::MenuItem* sender) {
    if (!bettingIsOpen() || !sender) return;
    const int t = sender->getTag();
    const auto at = areaAt(t);
    if (!at) return;
    const auto [h, s] = *at;

    hideResults();
    // The first tap after a round starts the next one: last round's bets go at once, so nothing
    // stale can be refunded, charged twice or dealt.
    if (cardsOnTable) beginNewRound(false);

    // Read after a possible new round, so the comparison below uses the current selection and
    // bets.
    const auto selected = areaAt(selectedArea);
    if (isCircle(s)) {
        // The three circles of a hand act as one target: with one of them selected, tapping any of
        // the three that holds a bet gives the whole hand back, side bets included.
        if (selected && selected->first == h && isCircle(selected->second) && bets[h][s] > 0) {
            // On a failed refund the bets, stacks and selection stay as they were.
            if (!refundHand(h)) return;
            bonusOnSprites[h]->setVisible(false);
            clearBetting(h, s, t);
            return;
        }
    } else if (selectedArea == t && bets[h][s] > 0) {
        // A Bonus tap that goes through ends with no area selected, so the next tap on it passes
        // this branch and reaches the toggle below.
        if (refundSlot(h, s)) {
            updateCoinBalance();
            clearBetting(h, s, t);
        }
        return;
    }
    // Slots 3 and 4 are the side bets, and they need a main bet above the minimum on the same
    // hand. A refused tap leaves the earlier selection in place.
    if (s >= kBonusSlot && bets[h][0] <= lir::kMinActiveMainBet) {
        screen_kit::playRefusedSound();
        return;
    }

    selectedArea = t;
    highlightArea(h, s);

    if (s == kBonusSlot) {
        // An amount of 1 means the Bonus is on, so this tap takes it off.
        if (bets[h][kBonusSlot] == 1) {
            if (refundSlot(h, kBonusSlot)) {
                bonusOnSprites[h]->setVisible(false);
                updateCoinBalance();
                clearBetting(h, kBonusSlot, t);
            }
        } else if (roundCoins.placeStake(lir::kBonusStake)) {
            bets[h][kBonusSlot] = 1;
            bonusOnSprites[h]->setVisible(true);
            popBetLabel(h, kBonusSlot, 1);
            screen_kit::playBettingSound();
            updateCoinBalance();
            // selectedArea must still name the Bonus here: arrangeCoins reads it to find the stack
            // and returns early when it names no area.
            arrangeCoins();
        } else {
            screen_kit::playRefusedSound();
        }
        // The Bonus is a toggle, never a target for chips.
        selectedArea = noBettingArea;
    }
    updateChipBetting();
}

bool LetItRideGameplayScene::refundHand(int hand) {
    // Side bets stand only beside a main bet: they go back with it.
    const int64_t amount = 3 * bets[hand][0] + bets[hand][kBonusSlot] + bets[hand][kThreeCardSlot];
    // The coins are returned before anything is erased, so a refusal leaves the hand intact. The
    // caller hides the Bonus mark.
    if (!roundCoins.refundStake(amount)) return false;
    for (int s = 0; s < lir::kSlots; ++s) {
        bets[hand][s] = 0;
        betStacks[hand][s].clear();
    }
    return true;
}

void LetItRideGameplayScene::beginNewRound(bool forRebet) {
    // An area tap gives up the REBET offer; a REBET in progress still needs it for takeRebet.
    if (!forRebet) withdrawRebet();
    determineAvailablePlayButtons();
    for (engine::Sprite* mark : bonusOnSprites) mark->setVisible(false);
    clearBets();
    cardsLeft = 52;
    // This also resets cardsOnTable, without which hasDealtBet would keep refusing the new bets
    // and the next tap would start yet another round.
    takeAwayCardsFunc();
}

// ---------------------------------------------------------------- chip taps and REBET

void LetItRideGameplayScene::menuPlaceBet(engine::MenuItem* sender) { betChip(sender); }

void LetItRideGameplayScene::onRebet() {
    if (!bettingIsOpen()) return;
    // The sum is taken and checked before the table is cleared, so a REBET the player can't afford
    // leaves the old cards and bets where they are.
    const int64_t sum = lastBetsTotal();
    if (!screen_kit::RoundCoins::canStake(sum)) {
        screen_kit::playRefusedSound();
        return;
    }
    if (cardsOnTable) beginNewRound(true);
    if (!takeRebet(sum)) return;
    hideResults();
    scheduleStep(&LetItRideGameplayScene::hideRebetButton, "hideRebetButton", 0.25f);
    deActivateBettingAreas();
    for (int h = 0; h < 3; ++h) {
        if (lastBets[h][kBonusSlot] > 0) {
            bonusOnSprites[h]->setVisible(true);
            areas[h][kBonusSlot]->setColor(kWhite);
            restack(h, kBonusSlot);
        }
        if (lastBets[h][0] > lir::kMinActiveMainBet) restack(h, 0);
        if (lastBets[h][kThreeCardSlot] > 0) restack(h, kThreeCardSlot);
    }
    selectedArea = noBettingArea;
    updateCoinBalance();
    updateChipBetting();
    // The deal comes two seconds later through dealCardsFunc, which asks again whether it may deal
    // and calls onPhaseChanged if not.
    scheduleStep(&LetItRideGameplayScene::waitToDealCards, "waitToDealCards", kRebetDealDelay);
}

// ---------------------------------------------------------------- chip enabling and areas

void LetItRideGameplayScene::activateBettingAreas() {
    // Areas stay shut while a round is dealt, the old cards clear or a REBET waits for its deal.
    setAreasEnabled(bettingIsOpen());
}

void LetItRideGameplayScene::clearWagers() {
    // Bets waiting for a queued deal must survive betting being opened again.
    if (!isDealQueued()) clearBets();
}

// ---------------------------------------------------------------- stacks and labels

table_kit::StackLayout LetItRideGameplayScene::stackLayout(int hand, int slot) const {
    table_kit::StackLayout layout;
    const float areaW = areas[hand][slot]->getContentSize().width;
    layout.stepY = chipStep();
    if (slot == kBonusSlot) {
        // The Bonus uses one x for every chip value, so all of its chips share a column.
        layout.x.fill(kBonusChipX[static_cast<size_t>(hand)] * areaW);
        // Heights are measured on the first hand's area, which gives all three hands the same
        // base. A height of 121 gives 36.3, cut to 36.
        layout.baseY = std::trunc(0.3f * areaSize(100).height);
        return layout;
    }
    const bool circle = isCircle(slot);
    const auto& factors = circle ? kCircleChipX[static_cast<size_t>(hand)]
                                 : table_kit::kLeaningSideBetStackX[static_cast<size_t>(hand)];
    for (size_t i = 0; i < factors.size(); ++i) layout.x[i] = factors[i] * areaW;
    // Hand index 2 with slot 0 is tag 302. On an area 200 wide its 1-coin chip stands at 106
    // instead of 108.
    if (circle && hand == 2 && slot == 0) layout.x[0] = kHand3ThirdCircleOneChipX * areaW;
    layout.baseY = std::trunc(0.49f * areaSize(circle ? 100 : 104).height);
    return layout;
}

void LetItRideGameplayScene::arrangeCoins() {
    const auto at = areaAt(selectedArea);
    if (!at) return;
    const auto [h, s] = *at;
    // The Bonus drops its highlight and selection as soon as its chip is stacked, so later chips
    // can't land on it.
    if (s == kBonusSlot) {
        arrangeStack(h, kBonusSlot);
        highlightArea(-1, -1);
        updateCoinBalance();
        selectedArea = noBettingArea;
        determineAvailablePlayButtons();
        return;
    }
    arrangeStacks(h, s);
    displayBetLabel(selectedArea);
    determineAvailablePlayButtons();
}

void LetItRideGameplayScene::clearBetting(int hand, int slot, int) { clearArea(hand, slot); }

void LetItRideGameplayScene::clearBettingChips() {
    displayResults();
    for (int h = 0; h < 3; ++h)
        for (int s : {0, kThreeCardSlot}) clearStacks(h, s);
}

void LetItRideGameplayScene::displayBetLabel(int t) {
    const auto at = areaAt(t);
    if (!at || at->second == kBonusSlot) return;
    const auto [h, s] = *at;
    // The range from slotsOf includes its last slot. The Bonus never gets here, as its tap pops
    // the label itself.
    for (int slot = slotsOf(s).first; slot <= slotsOf(s).second; ++slot) {
        popBetLabel(h, slot, bets[h][slot]);
        playBettingSound();
    }
}

// ---------------------------------------------------------------- the Bonus chips leave at the deal

void LetItRideGameplayScene::takeAwayBonusChip1() { takeAwayBonusChip(0); }
// The names count hands from 1, the arrays from 0.
void LetItRideGameplayScene::takeAwayBonusChip2() { takeAwayBonusChip(1); }
void LetItRideGameplayScene::takeAwayBonusChip3() { takeAwayBonusChip(2); }
void LetItRideGameplayScene::removeBonusChipHand1() { bonusChipGone(0); }
void LetItRideGameplayScene::removeBonusChipHand2() { bonusChipGone(1); }
void LetItRideGameplayScene::removeBonusChipHand3() { bonusChipGone(2); }
