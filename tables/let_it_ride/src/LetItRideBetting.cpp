// Betting: the fifteen areas, the chip buttons, the Bonus toggle, refunds, REBET and the bet stacks.
#include <cmath>

#include "LetItRideConstants.h"
#include "let_it_ride/LetItRideGameplayScene.h"

using namespace lir3;
using engine::Vec2;

void LetItRideGameplayScene::loadMenuBetting() {
    chipsMenu = table_kit::loadChipButtons(this, visibleSize, constants.chipRow, chipButtons,
                                           [this](engine::MenuItem* s) { menuPlaceBet(s); });
    chipsMenu->setTag(kChipsMenuTag);
}

void LetItRideGameplayScene::loadMenuBettingAreas() {
    bettingAreasMenu = engine::Menu::create();
    bettingAreasMenu->setPosition(0, 0);
    for (int h = 0; h < 3; ++h)
        for (int d = 0; d < 5; ++d) {
            engine::MenuItem* area =
                table_kit::frameItem(kAreaFrames[static_cast<size_t>(d)], kAreaFrames[static_cast<size_t>(d)],
                                     [this](engine::MenuItem* s) { menuBettingAreaTouched(s); });
            area->setAnchorPoint({0.5f, 0.5f});
            area->setScale(0.8f);
            area->setRotation(kHandRotation[static_cast<size_t>(h)]);
            area->setEnabled(false);
            bettingAreasMenu->addItem(area, kAreaItemZ, areaTag(h, d));
            bettingAreas[h][d] = area;
        }
    for (int h = 0; h < 3; ++h) {
        engine::MenuItem* bonus = bettingAreas[h][kBonusSlot];
        engine::Sprite* mark = table_kit::frameSprite(kBonusOnFrame);
        const engine::Size bs = bonus->getContentSize();
        mark->setPosition(0.5f * bs.width, 0.5f * bs.height);
        mark->setVisible(false);
        bonus->addChild(mark, kBonusMarkZ);
        bonusOnSprites[h] = mark;
    }

    const float W = visibleSize.width, H = visibleSize.height;
    auto pos = [&](int tag) { return areaByTag(tag)->getPosition(); };
    auto wa = [&](int tag) { return areaSize(tag).width; };
    auto ha = [&](int tag) { return areaSize(tag).height; };
    auto place = [&](int tag, float x, float y) { areaByTag(tag)->setPosition(x, y); };

    place(100, 0.885f * W, 0.53f * H);
    place(101, pos(100).x - 0.9f * wa(100), pos(100).y - 0.6f * ha(100));
    place(102, pos(101).x - 0.9f * wa(100), pos(101).y - 0.6f * ha(100));
    place(103, pos(102).x - 0.1f * wa(102), pos(102).y + 1.25f * ha(102));
    place(104, pos(101).x - 0.1f * wa(100), pos(101).y + 1.25f * ha(101));

    place(202, 0.5f * W - 1.05f * wa(202), pos(102).y - 0.5f * ha(202));
    place(201, 0.5f * W, pos(202).y);
    place(200, 0.5f * W + 1.05f * wa(200), pos(202).y);
    place(203, (pos(202).x + pos(201).x) / 2, pos(201).y + 1.1f * ha(202));
    place(204, (pos(200).x + pos(201).x) / 2, pos(200).y + 1.1f * ha(202));

    place(302, 0.115f * W, 0.53f * H);
    place(301, pos(302).x + 0.9f * wa(302), pos(302).y - 0.6f * ha(302));
    place(300, pos(301).x + 0.9f * wa(300), pos(301).y - 0.6f * ha(300));
    place(303, pos(301).x + 0.1f * wa(300), pos(301).y + 1.25f * ha(102));
    place(304, pos(300).x + 0.1f * wa(302), pos(300).y + 1.25f * ha(102));

    addChild(bettingAreasMenu, kAreasMenuZ, kBettingAreasMenuTag);
}

// ---------------------------------------------------------------- area taps

void LetItRideGameplayScene::menuBettingAreaTouched(engine::MenuItem* sender) {
    if (!bettingIsOpen() || !sender) return;
    const int t = sender->getTag();
    const int h = t / 100 - 1, s = t % 100;
    if (h < 0 || h > 2 || s < 0 || s > 4) return;

    hideResults();
    // The first tap after a round starts the next one: last round's bets go at once, so nothing
    // stale can be refunded, charged twice or dealt.
    if (cardsOnTable) beginNewRound(false);

    const bool selectedIsOwnCircle =
        selectedArea != noBettingArea && selectedArea / 100 - 1 == h && selectedArea % 100 <= 2;
    if (s <= 2) {
        if (selectedIsOwnCircle && bets[h][s] > 0) {
            refundHand(h);
            return;
        }
    } else if (selectedArea == t && bets[h][s] > 0) {
        if (roundCoins.refundStake(bets[h][s])) {
            updateCoinBalance();
            bets[h][s] = 0;
            clearBetting(h, s, t);
        }
        return;
    }
    if (s >= kBonusSlot && bets[h][0] < 5) {
        table_kit::playRefusedSound();
        return;
    }

    selectedArea = t;
    for (int hh = 0; hh < 3; ++hh) {
        for (int d = 0; d <= 2; ++d) bettingAreas[hh][d]->setColor(s <= 2 && hh == h ? kSelected : kWhite);
        bettingAreas[hh][kThreeCardSlot]->setColor(s == kThreeCardSlot && hh == h ? kSelected : kWhite);
    }

    if (s == kBonusSlot) {
        if (bets[h][kBonusSlot] == 1) {
            if (roundCoins.refundStake(1)) {
                bets[h][kBonusSlot] = 0;
                bonusOnSprites[h]->setVisible(false);
                updateCoinBalance();
                clearBetting(h, kBonusSlot, t);
            }
        } else if (roundCoins.placeStake(lir::kBonusStake)) {
            bets[h][kBonusSlot] = 1;
            bonusOnSprites[h]->setVisible(true);
            table_kit::popLabel(betLabels[h][kBonusSlot], table_kit::dollarText(1), constants.betLabelPop);
            table_kit::playBettingSound();
            updateCoinBalance();
            arrangeCoins();
        } else {
            table_kit::playRefusedSound();
        }
        // The Bonus is a toggle, never a target for chips.
        selectedArea = noBettingArea;
    }
    updateChipBetting();
}

void LetItRideGameplayScene::refundHand(int hand) {
    // Side bets stand only beside a main bet: they go back with it.
    const int64_t amount = 3 * bets[hand][0] + bets[hand][kBonusSlot] + bets[hand][kThreeCardSlot];
    if (!roundCoins.refundStake(amount)) return;
    for (int s = 0; s < 5; ++s) {
        bets[hand][s] = 0;
        betStacks[hand][s].clear();
    }
    bonusOnSprites[hand]->setVisible(false);
    updateCoinBalance();
    updateChipBetting();
    determineAvailablePlayButtons();
}

void LetItRideGameplayScene::beginNewRound(bool forRebet) {
    if (!forRebet) withdrawRebet();
    determineAvailablePlayButtons();
    for (engine::Sprite* mark : bonusOnSprites) mark->setVisible(false);
    for (int h = 0; h < 3; ++h)
        for (int s = 0; s < 6; ++s) {
            bets[h][s] = 0;
            if (s < 5) betStacks[h][s].clear();
        }
    cardsLeft = 52;
    takeAwayCardsFunc();
}

// ---------------------------------------------------------------- chip taps and REBET

void LetItRideGameplayScene::menuPlaceBet(engine::MenuItem* sender) {
    if (!bettingOpen || !bettingIsOpen() || !sender) return;

    if (selectedArea == noBettingArea) return;
    const int v = table_kit::chipValueForTag(sender->getTag());
    if (v <= 0) return;
    const int h = selectedArea / 100 - 1, s = selectedArea % 100;
    if (h < 0 || h > 2 || s == kBonusSlot) return;
    if (s <= 2) {
        if (v == 1 && bets[h][0] < 5) {
            table_kit::playRefusedSound();
            return;
        }
        if (!roundCoins.placeStake(3 * int64_t{v})) {
            table_kit::playRefusedSound();
            return;
        }
        for (int slot = 0; slot <= 2; ++slot) bets[h][slot] += v;
    } else {
        if (!roundCoins.placeStake(v)) {
            table_kit::playRefusedSound();
            return;
        }
        bets[h][s] += v;
    }
    arrangeCoins();
    updateChipBetting();
    updateCoinBalance();
}

void LetItRideGameplayScene::onRebet() {
    if (!bettingOpen || !bettingIsOpen()) return;
    int64_t sum = 0;
    for (auto& hand : lastBets)
        for (int64_t b : hand) sum += b;
    if (!table_kit::RoundCoins::canStake(sum)) {
        table_kit::playRefusedSound();
        return;
    }
    if (cardsOnTable) beginNewRound(true);
    if (!roundCoins.placeStake(sum)) return;
    queueDeal();
    rebetButton->setEnabled(false);
    hideResults();
    scheduleStep(&LetItRideGameplayScene::hideRebetButton, "hideRebetButton", 0.25f);
    deActivateBettingAreas();
    for (int h = 0; h < 3; ++h)
        for (int s = 0; s < 6; ++s) bets[h][s] = lastBets[h][s];
    for (int h = 0; h < 3; ++h) {
        if (lastBets[h][kBonusSlot] > 0) {
            bonusOnSprites[h]->setVisible(true);
            bettingAreas[h][kBonusSlot]->setColor(kWhite);
            selectedArea = areaTag(h, kBonusSlot);
            arrangeCoins();
        }
        if (lastBets[h][0] > lir::kMinActiveMainBet) {
            selectedArea = areaTag(h, areaDigitOfSlot(0));
            arrangeCoins();
        }
        if (lastBets[h][kThreeCardSlot] > 0) {
            selectedArea = areaTag(h, kThreeCardSlot);
            arrangeCoins();
        }
    }
    selectedArea = noBettingArea;
    updateCoinBalance();
    updateChipBetting();
    scheduleStep(&LetItRideGameplayScene::waitToDealCards, "waitToDealCards", kRebetDealDelay);
}

// ---------------------------------------------------------------- chip enabling and areas

bool LetItRideGameplayScene::bettingIsOpen() const {
    return !isLeaving() && phase() == table_kit::RoundPhase::betting && !isDealQueued();
}

void LetItRideGameplayScene::determineAvailableCoins() {
    const bool open = bettingOpen && bettingIsOpen();
    const int h = selectedArea / 100 - 1, s = selectedArea % 100;
    if (!open || selectedArea == noBettingArea || h < 0 || h > 2 || s == kBonusSlot || s > 4) {
        disableAllChipButtons();
        return;
    }
    table_kit::ChipRule rule;
    rule.costPerValue = s <= 2 ? 3 : 1;
    table_kit::enableChips(chipButtons, rule);
}

void LetItRideGameplayScene::updateChipBetting() { determineAvailableCoins(); }

void LetItRideGameplayScene::disableAllChipButtons() { table_kit::disableAllChips(chipButtons); }

void LetItRideGameplayScene::deActivateChipBetting() { table_kit::disableAllChips(chipButtons); }

void LetItRideGameplayScene::activateBettingAreas() {
    // Areas stay shut while a round is dealt, the old cards clear or a REBET waits for its deal.
    table_kit::setAreasEnabled(bettingAreas, bettingIsOpen());
}

void LetItRideGameplayScene::deActivateBettingAreas() { table_kit::setAreasEnabled(bettingAreas, false); }

void LetItRideGameplayScene::clearWagers() {
    if (!isDealQueued()) {
        for (int h = 0; h < 3; ++h)
            for (int s = 0; s < 6; ++s) {
                bets[h][s] = 0;
                if (s < 5) betStacks[h][s].clear();
            }
    }
    bettingOpen = true;
}

// ---------------------------------------------------------------- stacks and labels

table_kit::StackLayout LetItRideGameplayScene::stackLayout(int hand, int slot) const {
    table_kit::StackLayout layout;
    const int digit = areaDigitOfSlot(slot);
    const float areaW = bettingAreas[hand][digit]->getContentSize().width;
    layout.stepY = chipStep();
    if (slot == kBonusSlot) {
        layout.x.fill(kBonusChipX[static_cast<size_t>(hand)] * areaW);
        layout.baseY = std::trunc(0.3f * areaSize(100).height);
        return layout;
    }
    const bool circle = slot <= 2;
    const auto& factors = circle ? kCircleChipX[static_cast<size_t>(hand)]
                                 : table_kit::kLeaningSideBetStackX[static_cast<size_t>(hand)];
    for (size_t i = 0; i < factors.size(); ++i) layout.x[i] = factors[i] * areaW;
    if (circle && hand == 2 && digit == 2) layout.x[0] = kHand3ThirdCircleOneChipX * areaW;
    layout.baseY = std::trunc(0.49f * areaSize(circle ? 100 : 104).height);
    return layout;
}

void LetItRideGameplayScene::arrangeStack(int hand, int slot) {
    engine::MenuItem* area = bettingAreas[hand][areaDigitOfSlot(slot)];
    betStacks[hand][slot].build(area, bets[hand][slot], constants.betStack, stackLayout(hand, slot));
}

void LetItRideGameplayScene::arrangeCoins() {
    const int t = selectedArea;
    const int h = t / 100 - 1, s = t % 100;
    if (h < 0 || h > 2 || s < 0 || s > 4) return;
    if (s == kBonusSlot) {
        arrangeStack(h, kBonusSlot);
        for (int hh = 0; hh < 3; ++hh) {
            for (int d = 0; d <= 2; ++d) bettingAreas[hh][d]->setColor(kWhite);
            bettingAreas[hh][kThreeCardSlot]->setColor(kWhite);
        }
        updateCoinBalance();
        selectedArea = noBettingArea;
        determineAvailablePlayButtons();
        return;
    }
    if (s <= 2) {
        for (int slot = 0; slot <= 2; ++slot) arrangeStack(h, slot);
    } else {
        arrangeStack(h, kThreeCardSlot);
    }
    displayBetLabel(t);
    determineAvailablePlayButtons();
}

void LetItRideGameplayScene::clearBetting(int hand, int slot, int) {
    for (int s = slot <= 2 ? 0 : slot; s <= (slot <= 2 ? 2 : slot); ++s) betStacks[hand][s].clear();
    updateCoinBalance();
    updateChipBetting();
    determineAvailablePlayButtons();
}

void LetItRideGameplayScene::clearBettingChips() {
    displayResults();
    for (int h = 0; h < 3; ++h) {
        for (int s = 0; s <= 2; ++s) betStacks[h][s].clear();
        betStacks[h][kThreeCardSlot].clear();
    }
}

void LetItRideGameplayScene::displayBetLabel(int t) {
    const int h = t / 100 - 1, s = t % 100;
    if (h < 0 || h > 2) return;
    if (s <= 2) {
        for (int d = 0; d <= 2; ++d) {
            table_kit::popLabel(betLabels[h][d], table_kit::dollarText(bets[h][0]), constants.betLabelPop);
            playBettingSound();
        }
    } else if (s == kThreeCardSlot) {
        table_kit::popLabel(betLabels[h][kThreeCardSlot], table_kit::dollarText(bets[h][kThreeCardSlot]),
                            constants.betLabelPop);
        playBettingSound();
    }
}

void LetItRideGameplayScene::playBettingSound() { table_kit::playBettingSound(); }

// ---------------------------------------------------------------- the Bonus chips leave at the deal

void LetItRideGameplayScene::removeBonusChips() {
    for (int h = 0; h < 3; ++h)
        if (bets[h][kBonusSlot] > 0) takeAwayBonusChip(h);
}

void LetItRideGameplayScene::takeAwayBonusChip(int hand) {
    const Vec2 exit = kBonusChipExit[static_cast<size_t>(hand)];
    betStacks[hand][kBonusSlot].slideAllTo({exit.x * visibleSize.width, exit.y * visibleSize.height}, 0.2);
    // Removed from the layer's schedule, not from the chip's own action: a node does not remove itself.
    static constexpr const char* keys[3] = {"removeBonusChipHand1", "removeBonusChipHand2",
                                            "removeBonusChipHand3"};
    scheduleOnce([this, hand](float) { removeBonusChipHand(hand); }, keys[hand], 0.2f);
}

void LetItRideGameplayScene::removeBonusChipHand(int hand) { betStacks[hand][kBonusSlot].clear(); }

void LetItRideGameplayScene::takeAwayBonusChip1() { takeAwayBonusChip(0); }
void LetItRideGameplayScene::takeAwayBonusChip2() { takeAwayBonusChip(1); }
void LetItRideGameplayScene::takeAwayBonusChip3() { takeAwayBonusChip(2); }
void LetItRideGameplayScene::removeBonusChipHand1() { removeBonusChipHand(0); }
void LetItRideGameplayScene::removeBonusChipHand2() { removeBonusChipHand(1); }
void LetItRideGameplayScene::removeBonusChipHand3() { removeBonusChipHand(2); }
