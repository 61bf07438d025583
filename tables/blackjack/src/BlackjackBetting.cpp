// Betting: the three boxes and their side spots, the chips, DEAL, CLEAR and REBET, and what the
// balance allows of them.
#include <algorithm>
#include <array>
#include <string>

#include "BlackjackScreenParts.h"
#include "blackjack/Blackjack.h"

using namespace bj::layout;
using bj::screen::kSideKeys;
using bj::screen::offer;
using bj::screen::text;
using screen_kit::frameItem;
using screen_kit::menuAt;
using table_kit::whole;

// Turns taps into stakes: a tapped box or side spot becomes selectedSpot, a chip adds to that
// spot, and DEAL, CLEAR or REBET acts on the whole. The stakes live in bets, and stakeOf maps a
// spot's tag to its entry there. Money moves through roundCoins first, and bets changes only when
// that succeeds. After a change the stacks are rebuilt from bets and the determine methods work
// out again which controls are open. The tap handlers do nothing unless bettingOpen is set, which
// openBetting does between rounds.
void Blackjack::loadMenuBettingAreas() {
    const float w = visibleSize.width, h = visibleSize.height;
    const bool tablet = gameManager->getWideBanner();
    bettingAreaMenu = menuAt(this, kBoxesZ, kBoxesMenuTag);
    for (int k = 0; k < bj::kBoxes; ++k) {
        engine::MenuItem* box = frameItem("bj_gp-circle.png", "bj_gp-circle.png",
                                          [this](engine::MenuItem* item) { menuBettingAreaTouched(item); });
        engine::Vec2 p = kBoxPositionsTablet[static_cast<size_t>(k)];
        // On a phone the outer boxes take a height of their own, while the middle box keeps the
        // tablet position and is rescaled instead.
        if (!tablet && k != 1) p.y = kOuterBoxYPhone;
        if (!tablet && k == 1) box->setScale(kMiddleBoxScalePhone);
        box->setPosition(p.x * w, p.y * h);
        bettingAreaMenu->addItem(box, 9, boxTag(k));
        boxButtons[static_cast<size_t>(k)] = box;
    }
    const engine::Size b = boxButtons[0]->getContentSize();
    // The dealer's two card places lie at equal distances either side of the table's centre,
    // measured in box widths.
    dealerCardX = 0.5f * w - kDealerCardSpread * b.width;
    holeCardX = 0.5f * w + kDealerCardSpread * b.width;
    dealerCardY = kDealerCardY * h;
}

void Blackjack::loadMenuSideBettingAreas() {
    const float h = visibleSize.height;
    const bool tablet = gameManager->getWideBanner();
    sideBettingMenu = menuAt(this, kSideSpotsZ, kSideSpotsMenuTag);
    // Z-orders within the menu: the middle box's spots above the right box's, the left box's on top.
    constexpr std::array<std::array<int, 3>, 3> kZ{{{3, 3, 1}, {6, 5, 4}, {9, 8, 7}}};
    for (int k = 0; k < bj::kBoxes; ++k) {
        const engine::Vec2 box = boxButtons[static_cast<size_t>(k)]->getPosition();
        const bool middle = k == 1;
        const float rise = tablet ? kSideRiseTablet : (middle ? kMiddleSideRisePhone : kSideRisePhone);
        // The spots are created before they are placed because the spacing below depends on the
        // width of the first one.
        for (int t = 0; t < bj::kSideBets; ++t) {
            const std::string frame = text(kSideKeys[static_cast<size_t>(t)]);
            engine::MenuItem* spot =
                frameItem(frame, frame, [this](engine::MenuItem* item) { menuSideBettingAreaTouched(item); });
            sideButtons[static_cast<size_t>(3 * k + t)] = spot;
        }
        engine::MenuItem* suited = sideButtons[static_cast<size_t>(3 * k)];
        const float spacing =
            (!tablet && middle ? kMiddleSideSpacingPhone : kSideSpacing) * suited->getContentSize().width;
        const float y = box.y + rise * h;
        // Side bet 0 goes to the right of the box's centre, 1 above or below that centre and 2 to
        // the left.
        const std::array<float, 3> xs{box.x + spacing, box.x, box.x - spacing};
        for (int t = 0; t < bj::kSideBets; ++t) {
            engine::MenuItem* spot = sideButtons[static_cast<size_t>(3 * k + t)];
            spot->setPosition(xs[static_cast<size_t>(t)], y);
            if (!tablet && middle) spot->setScale(kMiddleSideScalePhone);
            spot->setEnabled(false);
            spot->setColor(kDisabledSpotTint);
            sideBettingMenu->addItem(spot, kZ[static_cast<size_t>(k)][static_cast<size_t>(t)],
                                     sideSpotTag(k, t));
        }
    }
}

void Blackjack::loadMenuGameplay() {
    const float w = visibleSize.width, h = visibleSize.height;
    gameplayMenu = menuAt(this, kGameplayMenuZ, kGameplayMenuTag);
    auto onTap = [this](engine::MenuItem* item) { menuGameplayButtonTouched(item); };
    dealButton = frameItem(text("BJ_DEAL1"), text("BJ_DEAL2"), onTap);
    clearButton = frameItem(text("BJ_CLEAR1"), text("BJ_CLEAR2"), onTap);
    rebetButton = frameItem(text("BJ_REBET1"), text("BJ_REBET2"), onTap);
    // Content size ignores scaling, so the scale is multiplied in to get the width as drawn.
    const float dealWidth = dealButton->getContentSize().width * dealButton->getScaleX();
    dealButton->setPosition(kDealPosition.x * w, kDealPosition.y * h);
    // DEAL and REBET can share a place because determineGamePlayButtons never offers both.
    rebetButton->setPosition(kDealPosition.x * w, kDealPosition.y * h);
    clearButton->setPosition(kDealPosition.x * w - kClearGap * dealWidth, kDealPosition.y * h);
    const std::array<std::pair<engine::MenuItem*, int>, 3> items{
        {{dealButton, kDealTag}, {clearButton, kClearTag}, {rebetButton, kRebetTag}}};
    for (auto [item, tag] : items) {
        // Positions above therefore mean the bottom right corner: CLEAR's right edge sits
        // kClearGap DEAL widths left of DEAL's right edge.
        item->setAnchorPoint({1.f, 0.f});
        item->setEnabled(false);
        item->setVisible(false);
        gameplayMenu->addItem(item, 10, tag);
    }
}

void Blackjack::openBetting() {
    if (instructionsPanel && !thirdPageShown)
        instructionsPanel->setCallback([this](engine::MenuItem* item) { menuUpdateInstructions3(item); });
    // Betting stays closed while the instructions are up; their last page opens it.
    if (isRoundInProgress() || shuffling || playingBack ||
        (instructionsPanel && gameManager->getDescribedBJ()))
        return;
    // Set before the calls below, since each of the determine methods reads it and would close its
    // controls while it is false.
    bettingOpen = true;
    activateBettingAreas();
    for (engine::MenuItem* box : boxButtons) box->setColor(kWhite);
    determineAvailableCoins();
    determineGamePlayButtons();
    showSneakPeak();
}

// True when at least one box holds 5 or more, the least that is dealt; side stakes do not count.
bool Blackjack::hasDealtBet() const {
    return std::any_of(bets.begin(), bets.end(),
                       [](const bj::BoxBets& b) { return b.bet >= bj::kMinDealtBet; });
}

// Returns a reference into bets, so callers change the stake in place. Side tags count three per
// box: kFirstSideSpotTag + 5 gives s = 5, which is side bet 2 of box 1. The tag must be that of a
// real spot, so callers rule out kNoSpot first.
int64_t& Blackjack::stakeOf(int spot) {
    if (spot >= kFirstSideSpotTag) {
        const int s = spot - kFirstSideSpotTag;
        return bets[static_cast<size_t>(s / 3)].side[static_cast<size_t>(s % 3)];
    }
    return bets[static_cast<size_t>(spot - kFirstBoxTag)].bet;
}

// Selects a box for the chips that follow. Both groups are recoloured so that just one spot
// carries the selection tint, and closed side spots keep their disabled tint.
void Blackjack::menuBettingAreaTouched(engine::MenuItem* item) {
    if (!bettingOpen || !item) return;
    selectedSpot = item->getTag();
    for (engine::MenuItem* box : boxButtons) box->setColor(box == item ? kSelectedSpotTint : kWhite);
    for (engine::MenuItem* spot : sideButtons) spot->setColor(spot->isEnabled() ? kWhite : kDisabledSpotTint);
    rebets = {};  // selecting a spot forgets the REBET amounts
    determineGamePlayButtons();
    determineAvailableCoins();
}

void Blackjack::menuSideBettingAreaTouched(engine::MenuItem* item) {
    if (!bettingOpen || !item) return;
    selectedSpot = item->getTag();
    for (engine::MenuItem* box : boxButtons) box->setColor(kWhite);
    for (engine::MenuItem* spot : sideButtons)
        spot->setColor(spot == item ? kSelectedSpotTint : spot->isEnabled() ? kWhite : kDisabledSpotTint);
    // Cleared before the buttons are worked out, so REBET is no longer offered once a spot has
    // been picked.
    rebets = {};
    determineGamePlayButtons();
    determineAvailableCoins();
}

void Blackjack::menuPlaceBet(engine::MenuItem* item) {
    if (!bettingOpen || !item || selectedSpot == kNoSpot) return;
    const int value = table_kit::chipValueForTag(item->getTag());
    // The value is tested first, so a tag that gives no chip value never reaches roundCoins. When
    // the stake is refused, bets stays as it was.
    if (value <= 0 || !roundCoins.placeStake(value)) return;
    placeStake(selectedSpot, value);
}

// Records an amount the caller has already taken through roundCoins. The stake must change first
// because the calls after it read bets: raising a box from 3 to 4, for instance, is what opens its
// side spots.
void Blackjack::placeStake(int spot, int64_t amount) {
    stakeOf(spot) += amount;
    arrangeCoins(spot);
    determineEnabledSideButtons();
    determineAvailableCoins();
    determineGamePlayButtons();
    updateCoinBalance();
}

// Rebuilds one spot's chip stack from its current stake instead of adding chips to it, so it
// serves equally after a bet, a clear or a rebet.
void Blackjack::arrangeCoins(int spot) {
    const float h = chipHeight();
    const int64_t amount = stakeOf(spot);
    if (spot >= kFirstSideSpotTag) {
        const int s = spot - kFirstSideSpotTag;
        engine::MenuItem* button = sideButtons[static_cast<size_t>(s)];
        const engine::Size size = button->getContentSize();
        table_kit::StackStyle style = constants.betStack;
        // The tag needs only the side bet's number within its box, as each stack hangs on its own
        // button.
        style.tagBase = sideStackTag(s % 3);
        sideStacks[static_cast<size_t>(s)].build(
            button, amount, style,
            table_kit::uniformStackLayout(kSideStackX * size.width, whole(kSideStackBaseY * size.height),
                                          kStackStep * h));
        if (amount > 0)
            screen_kit::popBetLabel(sideBetLabels[static_cast<size_t>(s)], amount, constants.betLabelPop);
        return;
    }
    // Before the deal a box has just its first hand, so the stake goes to hand 0: box 2 uses index
    // 8.
    const int hand = bj::handIndex(spot - kFirstBoxTag, 0);
    engine::MenuItem* box = boxButtons[static_cast<size_t>(bj::boxOf(hand))];
    const engine::Vec2 p = betPositions[static_cast<size_t>(hand)];
    table_kit::StackStyle style = constants.betStack;
    style.tagBase = betStackTag(bj::boxOf(hand), 0);
    betStacks[static_cast<size_t>(hand)].build(
        box, amount, style, table_kit::uniformStackLayout(p.x, whole(p.y), kStackStep * h));
    if (amount > 0)
        screen_kit::popBetLabel(betLabels[static_cast<size_t>(hand)], amount, constants.betLabelPop);
}

// Chips need a target, so they are all disabled while no spot is selected, even with betting open.
void Blackjack::determineAvailableCoins() {
    if (!bettingOpen || selectedSpot == kNoSpot) {
        table_kit::disableAllChips(chipButtons);
        return;
    }
    table_kit::enableChips(chipButtons, table_kit::ChipRule{});
}

void Blackjack::determineEnabledSideButtons() {
    for (int k = 0; k < bj::kBoxes; ++k) {
        // The limit is exclusive and applies per box: a bet of 3 keeps the side spots closed, 4
        // opens them.
        const bool open = bettingOpen && bets[static_cast<size_t>(k)].bet > bj::kMaxBetWithoutSideSpots;
        for (int t = 0; t < bj::kSideBets; ++t) {
            engine::MenuItem* spot = sideButtons[static_cast<size_t>(3 * k + t)];
            // Skipped so that the selected side spot keeps its selection tint. Once its box no
            // longer qualifies it falls through and is disabled like the rest.
            if (spot->getTag() == selectedSpot && open) continue;
            spot->setEnabled(open);
            spot->setColor(open ? kWhite : kDisabledSpotTint);
        }
    }
    const bool anyDealt = hasDealtBet();
    // Leaving is tied to a bet large enough to be dealt, so a lone box bet of 4 does not lock
    // these buttons.
    setLeaveButtonsEnabled(!anyDealt && !isRoundInProgress());
}

void Blackjack::setLeaveButtonsEnabled(bool enabled) {
    for (engine::MenuItem* b : {backButton, buyCoinsButton}) {
        // Either button may be absent, in which case it is passed over.
        if (!b) continue;
        b->setEnabled(enabled);
        b->setColor(enabled ? kWhite : kLeaveButtonsGrey);
    }
}

// Chooses between two states: with a bet on some box, DEAL and CLEAR are considered and REBET is
// withdrawn; with none, only REBET can be offered.
void Blackjack::determineGamePlayButtons() {
    if (!bettingOpen) {
        for (engine::MenuItem* b : {dealButton, clearButton, rebetButton}) offer(b, false);
        return;
    }
    const bool anyBet = std::any_of(bets.begin(), bets.end(), [](const bj::BoxBets& b) { return b.bet > 0; });
    if (anyBet) {
        offer(rebetButton, false);
        // DEAL needs a box the deal gives cards to; a smaller box bet goes back at DEAL.
        offer(dealButton, canDeal());
        // The kNoSpot test must come first, because stakeOf would index bets with a tag that
        // belongs to no spot.
        const bool selectedHasStake = selectedSpot != kNoSpot && stakeOf(selectedSpot) > 0;
        offer(clearButton, selectedHasStake);
        return;
    }
    offer(dealButton, false);
    offer(clearButton, false);
    int64_t rebetTotal = 0;
    bool anyRebet = false;
    for (const bj::BoxBets& b : rebets) {
        rebetTotal += b.total();
        anyRebet = anyRebet || b.bet > 0;
    }
    // The balance must exceed the total, not just match it: repeating 100 needs at least 101
    // coins. Side amounts count in the total, but one box bet is needed for the offer.
    if (anyRebet && gameManager->getNumberOfCoins() > rebetTotal) offer(rebetButton, true);
}

void Blackjack::menuGameplayButtonTouched(engine::MenuItem* item) {
    if (!bettingOpen || !item) return;
    switch (item->getTag()) {
        case kDealTag:
            if (canDeal()) requestDeal();
            break;
        case kClearTag: {
            if (selectedSpot == kNoSpot) break;
            // Clearing a box also returns its side stakes, since side spots are open only on top
            // of a box bet. Clearing a side spot leaves its box alone.
            if (selectedSpot < kFirstSideSpotTag) {
                const int k = selectedSpot - kFirstBoxTag;
                for (int t = 0; t < bj::kSideBets; ++t) {
                    int64_t& side = bets[static_cast<size_t>(k)].side[static_cast<size_t>(t)];
                    // Zeroed only when the refund goes through; otherwise the stake remains in
                    // bets and its stack is rebuilt unchanged.
                    if (side > 0 && roundCoins.refundStake(side)) side = 0;
                    arrangeCoins(sideSpotTag(k, t));
                }
            }
            int64_t& stake = stakeOf(selectedSpot);
            if (stake > 0 && roundCoins.refundStake(stake)) stake = 0;
            arrangeCoins(selectedSpot);
            // Follows the zeroing of the stake, so a box cleared to 0 closes its side spots here.
            determineEnabledSideButtons();
            determineAvailableCoins();
            determineGamePlayButtons();
            updateCoinBalance();
            break;
        }
        case kRebetTag: {
            int64_t total = 0;
            for (const bj::BoxBets& b : rebets) total += b.total();
            // Applies the same strict limit as the offer, then takes the whole amount in one
            // stake, so either all the bets are repeated or none.
            if (gameManager->getNumberOfCoins() <= total || !roundCoins.placeStake(total)) break;
            bets = rebets;
            // One run over the tags covers three boxes and nine side spots, which relies on the
            // side tags starting right after the box tags.
            for (int spot = kFirstBoxTag; spot < kFirstSideSpotTag + 9; ++spot) arrangeCoins(spot);
            // With nothing selected, determineAvailableCoins disables the chips until the player
            // picks a spot again.
            selectedSpot = kNoSpot;
            for (engine::MenuItem* box : boxButtons) box->setColor(kWhite);
            determineAvailableCoins();
            determineEnabledSideButtons();
            determineGamePlayButtons();
            updateCoinBalance();
            break;
        }
        default:
            determineGamePlayButtons();
            break;
    }
}

// Boxes open unconditionally, whereas side spots depend on the bet already on their box.
void Blackjack::activateBettingAreas() {
    for (engine::MenuItem* box : boxButtons) box->setEnabled(true);
    determineEnabledSideButtons();
}

void Blackjack::disableAllBettingAreas() {
    for (engine::MenuItem* box : boxButtons) {
        box->setEnabled(false);
        box->setColor(kWhite);
    }
    for (engine::MenuItem* spot : sideButtons) {
        spot->setEnabled(false);
        // Plain white, not the disabled tint that determineEnabledSideButtons gives a closed spot
        // during betting.
        spot->setColor(kWhite);
    }
}

// Does nothing before loadMenuGameplay has made the buttons or while betting is closed; otherwise
// it refreshes the chips and buttons from the current stakes, without touching the side spots.
void Blackjack::onPhaseChanged() {
    if (!dealButton) return;
    if (!bettingOpen) return;
    determineAvailableCoins();
    determineGamePlayButtons();
}
