#include "asian_stud/AsianStudScene.h"

#include <algorithm>
#include <new>
#include <string>

#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"

using namespace asp::layout;
using table_kit::frameItem;
using table_kit::imageItem;
using table_kit::menuAt;
using table_kit::whole;

namespace {

// Index of a slot in the per-hand arrays (Ante, Play, Bonus), or -1.
constexpr int areaIndex(int slot) {
    switch (slot) {
        case kAnteSlot:
            return 0;
        case kPlaySlot:
            return 1;
        case kBonusSlot:
            return 2;
        default:
            return -1;
    }
}

engine::Sprite* imageSprite(const char* file) {
    if (engine::Sprite* s = engine::Sprite::create(file)) return s;
    return engine::Sprite::createEmpty();
}

}  // namespace

// ====================================================================== construction

engine::Scene* AsianStudScene::createScene() { return shell::createSceneWith<AsianStudScene>(); }

AsianStudScene* AsianStudScene::create() {
    auto* layer = new (std::nothrow) AsianStudScene();
    if (!layer) return nullptr;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void AsianStudScene::loadTable() {
    selectedArea = table_kit::noBettingArea;
    loadPlayingCards();
    loadMenuBetting();
    loadMenuBettingAreas();
    loadLabels();
    loadMenuPullBackOrLetItRide();
    loadMenuPayout();
    clearWagers();
}

void AsianStudScene::openBetting() {
    determineAvailableCoins();
    activateBettingAreas();
}

void AsianStudScene::loadPlayingCards() {
    const float w = visibleSize.width, h = visibleSize.height;
    const bool wide = gameManager->getWideBanner();
    cardsNode = engine::Node::create();
    cardsNode->setPosition(0, 0);
    addChild(cardsNode, kCardsZ, kCardsNodeTag);

    auto makeCard = [&](int tag, float scale) {
        engine::Sprite* card = table_kit::cardBackAtShoe(cardsNode, visibleSize, scale, tag);
        card->setLocalZOrder(kCardsZ);
        return card;
    };
    auto makeBanner = [&](int z, engine::Vec2 anchor, float scale) {
        engine::Sprite* banner = imageSprite("HandValueBanner.png");
        banner->setAnchorPoint(anchor);
        banner->setScale(scale);
        banner->setVisible(false);
        cardsNode->addChild(banner, z, kBannerTag);
        const engine::Size bs = banner->getContentSize();
        engine::Label* label = table_kit::fontLabel("3 of a Kind", bs.height > 0 ? 0.6f * bs.height : 12.f);
        label->setColor(kWhite);
        label->setPosition(0.5f * bs.width, 0.5f * bs.height);
        banner->addChild(label, kBannerLabelZ, kBannerLabelTag);
        return std::pair{banner, label};
    };

    for (int hand = 0; hand < 3; ++hand) {
        for (int c = 0; c < 5; ++c)
            playerCards[hand][c] = makeCard(playerCardTag(hand, c), kPlayerCardScales[hand]);
        const float ch = playerCards[0][0]->getContentSize().height;
        bannerPositions[hand] = {kHandX[hand] * w, (wide ? kHandYWide : kHandY)[hand] * h + kBannerLift * ch};
        bannerPositionsQualified[hand] = {kLaidX[hand] * w,
                                          (wide ? kLaidYWide : kLaidY)[hand] * h + kBannerLift * ch};
        auto [banner, label] = makeBanner(kHandBannerZ[hand], {0.5f, 0.f}, kHandBannerScale);
        banner->setPosition(bannerPositions[hand]);
        pointsBanners[hand] = banner;
        pointsLabels[hand] = label;

        engine::Sprite* last = playerCards[hand][4];
        engine::Sprite* marker = table_kit::frameSprite("Fold_red_bg_fold.png");
        marker->setAnchorPoint({1.f, 1.f});
        marker->setPosition(last->getContentSize().width, last->getContentSize().height);
        marker->setVisible(false);
        last->addChild(marker, 10, kFoldMarkTag);
        foldMarkers[hand] = marker;
    }
    for (int c = 0; c < 5; ++c) dealerCards[c] = makeCard(dealerCardTag(c), kDealerCardScale);
    auto [banner, label] = makeBanner(kDealerBannerZ, {0.5f, 1.f}, kDealerBannerScale);
    banner->setPosition(kDealerBanner.x * w, kDealerBanner.y * h);
    pointsBanners[3] = banner;
    pointsLabels[3] = label;
    cardScale = kCardScale;
}

void AsianStudScene::loadMenuPullBackOrLetItRide() {
    table_kit::DecisionButtonsStyle style;
    style.hiddenY = kHiddenButtonYFraction;
    style.scale = kButtonScale;
    style.menuZ = kButtonsMenuZ;
    style.itemZ = kButtonZ;
    style.menuTag = kDecisionMenuTag;
    style.firstTag = kPlayButtonTag;
    style.secondTag = kFoldButtonTag;
    const table_kit::DecisionButtons buttons = table_kit::buildDecisionButtons(
        this, visibleSize, style, "3C_PLAY", "3C_FOLD",
        [this](engine::MenuItem* item) { menuLetItRideOrPullBackTouched(item); });
    playMenu = buttons.menu;
    playButton = buttons.first;
    foldButton = buttons.second;

    playReminderPanel = table_kit::frameSprite("reminder_bet.png");
    playReminderPanel->setAnchorPoint({1.f, 1.f});
    playReminderPanel->setPosition(0, 0.97f * playButton->getContentSize().height);
    playReminderPanel->setScale(0.7f);
    playButton->addChild(playReminderPanel, 2, -1);
    const engine::Size rs = playReminderPanel->getContentSize();
    playReminderLabel = table_kit::fontLabel("$", rs.height > 0 ? 0.38f * rs.height : 12.f);
    playReminderLabel->setColor(kWhite);
    playReminderLabel->setAnchorPoint({1.f, 0.5f});
    playReminderLabel->setPosition(0.82f * rs.width, 0.5f * rs.height);
    playReminderPanel->addChild(playReminderLabel);
}

// ====================================================================== helpers

int AsianStudScene::nextDealtHand(int after) const {
    for (int h = after + 1; h < 3; ++h)
        if (handHasAnte(h)) return h;
    return 3;
}

int64_t AsianStudScene::totalAntes() const {
    int64_t sum = 0;
    for (const auto& hand : bets) sum += hand[kAnteSlot];
    return sum;
}

std::array<asp::HandBets, 3> AsianStudScene::handBets(const int64_t (&from)[3][6]) {
    std::array<asp::HandBets, 3> out;
    for (int h = 0; h < 3; ++h) out[h] = {from[h][kAnteSlot], from[h][kPlaySlot], from[h][kBonusSlot]};
    return out;
}

engine::MenuItem* AsianStudScene::getBettingArea(int hand, int slot) const {
    const int i = areaIndex(slot);
    return hand >= 0 && hand < 3 && i >= 0 ? bettingAreas[hand][i] : nullptr;
}

engine::Label* AsianStudScene::getBetLabel(int hand, int slot) const {
    const int i = areaIndex(slot);
    return hand >= 0 && hand < 3 && i >= 0 ? betLabels[hand][i] : nullptr;
}

engine::Vec2 AsianStudScene::restingCardPoint(int hand, int card) const {
    const float step = kHandCardStep * playerCards[0][0]->getContentSize().width * cardScale;
    const float y = (gameManager->getWideBanner() ? kHandYWide : kHandY)[hand];
    return {kHandX[hand] * visibleSize.width + static_cast<float>(card - 2) * step, y * visibleSize.height};
}

engine::Vec2 AsianStudScene::dealerCardPoint(int card, float step, float y) const {
    const float cw = dealerCards[0]->getContentSize().width;
    return {0.5f * visibleSize.width + static_cast<float>(card - 2) * step * cw, y * visibleSize.height};
}

// ====================================================================== betting

void AsianStudScene::loadMenuBetting() {
    chipMenu = table_kit::loadChipButtons(this, visibleSize, constants.chipRow, chipButtons,
                                          [this](engine::MenuItem* item) { menuPlaceBet(item); });
    chipMenu->setTag(kChipsMenuTag);
}

void AsianStudScene::loadMenuBettingAreas() {
    const float w = visibleSize.width, h = visibleSize.height;
    bettingAreaMenu = menuAt(this, kBettingAreasZ, kBettingAreasMenuTag);
    auto onArea = [this](engine::MenuItem* it) { menuBettingAreaTouched(it); };
    auto decorate = [](engine::Node* area, const char* frame, int z, int tag) {
        engine::Sprite* s = table_kit::frameSprite(frame);
        s->setPosition(0.5f * area->getContentSize().width, 0.5f * area->getContentSize().height);
        area->addChild(s, z, tag);
        return s;
    };
    for (int hand = 0; hand < 3; ++hand) {
        bettingAreas[hand][1] = frameItem("symbol-play2.png", "symbol-play2.png", onArea);
        bettingAreas[hand][0] = frameItem("symbol-ante_diamond.png", "symbol-ante_diamond.png", onArea);
        bettingAreas[hand][2] = imageItem("symbol-5c_bonus.png", onArea);
        decorate(bettingAreas[hand][1], "symbol-play_diamond.png", 2, kAreaDecorationTag)
            ->setColor(kPlayDiamondTint);
        decorate(bettingAreas[hand][0], "symbol-ante_shadow.png", 2, kAreaDecorationTag);
        decorate(bettingAreas[hand][2], "symbol-bonus_on.png", 5, kBonusOnMarkTag)->setVisible(false);
        for (engine::MenuItem* item : bettingAreas[hand]) {
            item->setScale(kAreaScale);
            item->setEnabled(false);
        }
    }
    // The outer hands fan away from the middle: Play nearest the player, the Ante above it and the
    // Bonus above that.
    for (int hand = 0; hand < 3; ++hand) {
        engine::MenuItem *ante = bettingAreas[hand][0], *play = bettingAreas[hand][1],
                         *bonus = bettingAreas[hand][2];
        const float aw = ante->getContentSize().width, ah = ante->getContentSize().height;
        const float bw = bonus->getContentSize().width, ph = play->getContentSize().height;
        engine::Vec2 p, a, b;
        if (hand == 0) {
            p = {0.83f * w, 0.35f * h};
            a = {p.x - 0.5f * aw, p.y + 0.7f * ph};
            b = {a.x - 0.45f * bw, a.y + 0.65f * ah};
        } else if (hand == 1) {
            p = {0.5f * w, 0.235f * h};
            a = {p.x, p.y + 0.9f * ah};
            b = {a.x, a.y + 0.77f * ah};
        } else {
            p = {0.17f * w, 0.35f * h};
            a = {p.x + 0.45f * aw, p.y + 0.7f * ph};
            b = {a.x + 0.5f * bw, a.y + 0.65f * ah};
        }
        play->setPosition(p);
        ante->setPosition(a);
        bonus->setPosition(b);
        for (int i : {1, 0, 2})
            bettingAreaMenu->addItem(bettingAreas[hand][i], kAreaZ[i], areaTag(hand, kAreaSlots[i]));
    }
    for (int hand = 0; hand < 3; ++hand)
        for (engine::MenuItem* item : bettingAreas[hand])
            item->setRotation(table_kit::kThreeHandRotation[hand]);
}

void AsianStudScene::loadLabels() {
    const float size = 0.5f * bettingAreas[1][1]->getContentSize().width;
    for (int hand = 0; hand < 3; ++hand)
        for (int i = 0; i < 3; ++i) {
            engine::MenuItem* area = bettingAreas[hand][i];
            const engine::Size s = area->getContentSize();
            const engine::Vec2 at = area->getPosition();
            engine::Label* label = table_kit::fontLabel("$5", size > 0 ? size : 12.f);
            label->setColor({0, 0, 0});
            label->setVisible(false);
            float x = at.x - 0.6f * s.width;
            if (hand == 2) x = at.x + (i == 2 ? 0.6f : 0.1f) * s.width;
            label->setPosition(x, at.y + 0.5f * s.height);
            addChild(label, kBetLabelZ, kBetLabelTag);
            betLabels[hand][i] = label;
        }
}

table_kit::ChipRule AsianStudScene::chipRuleFor(int areaTag, bool anteNeedsFive) const {
    const int hand = areaTag / 100 - 1, slot = areaTag % 100;
    return table_kit::antePlayChipRule(totalAntes(), slot == kAnteSlot, handHasAnte(hand), anteNeedsFive);
}

void AsianStudScene::updateChipBetting() {
    if (selectedArea == table_kit::noBettingArea || isRoundInProgress() || isLeaving()) {
        disableAllChipButtons();
        return;
    }
    table_kit::enableChips(chipButtons, chipRuleFor(selectedArea, true));
}

void AsianStudScene::determineAvailableCoins() {
    if (selectedArea == table_kit::noBettingArea || isRoundInProgress() || isLeaving()) {
        disableAllChipButtons();
        return;
    }
    table_kit::enableChips(chipButtons, chipRuleFor(selectedArea, false));
}

void AsianStudScene::clearWagers() {
    for (int h = 0; h < 3; ++h)
        for (int s = 0; s < 6; ++s) {
            bets[h][s] = 0;
            betStacks[h][s].clear();
        }
    chipsOpen = true;
}

void AsianStudScene::arrangeCoins() {
    const int hand = selectedArea / 100 - 1, slot = selectedArea % 100;
    engine::MenuItem* area = getBettingArea(hand, slot);
    if (!area) {
        determineAvailablePlayButtons();
        return;
    }
    const bool play = slot == kPlaySlot;
    // A Play stack stands on the height of the Ante picture, so it sits in the Play diamond.
    const float base = (play ? bettingAreas[hand][0] : area)->getContentSize().height;
    const float x = kStackX[hand] * area->getContentSize().width;
    const table_kit::StackLayout layout = table_kit::uniformStackLayout(
        x, whole((play ? 0.69 : 0.49) * base), table_kit::chipStackStep(chipButtons));
    betStacks[hand][slot].build(area, bets[hand][slot], constants.betStack, layout);
    displayBetLabel(selectedArea);
    determineAvailablePlayButtons();
}

void AsianStudScene::displayBetLabel(int tag) {
    const int hand = tag / 100 - 1, slot = tag % 100;
    engine::Label* label = getBetLabel(hand, slot);
    if (!label) return;
    table_kit::popBetLabel(label, bets[hand][slot], constants.betLabelPop);
}

void AsianStudScene::refundBet(int hand, int slot) {
    const int64_t bet = bets[hand][slot];
    if (bet <= 0) return;
    roundCoins.refundStake(bet);
    bets[hand][slot] = 0;
    betStacks[hand][slot].clear();
    updateCoinBalance();
    updateChipBetting();
    determineAvailablePlayButtons();
}

void AsianStudScene::menuBettingAreaTouched(engine::MenuItem* item) {
    if (!item || isRoundInProgress() || isLeaving()) return;
    const int tag = item->getTag();
    const int hand = tag / 100 - 1, slot = tag % 100;
    if (hand < 0 || hand > 2 || areaIndex(slot) < 0 || slot == kPlaySlot) return;

    if (isRebetOffered()) {
        chipsOpen = false;
        if (cardsOnTable) takeAwayCardsFunc();
        clearWagers();
    }
    if (slot == kBonusSlot && !handHasAnte(hand)) {
        table_kit::playRefusedSound();
        return;
    }
    withdrawRebet();
    if (tag == selectedArea && bets[hand][slot] > 0) {
        refundBet(hand, slot);
        // A Bonus cannot stand without its Ante: it comes back with it.
        if (slot == kAnteSlot) refundBet(hand, kBonusSlot);
        return;
    }
    selectedArea = tag;
    if (cardsOnTable) takeAwayCardsFunc();
    for (int h = 0; h < 3; ++h) {
        bettingAreas[h][2]->setColor(kWhite);
        bettingAreas[h][0]->setColor(kWhite);
        if (slot == kBonusSlot) bettingAreas[h][1]->setColor(kWhite);
    }
    item->setColor(kSelectedArea);
    updateChipBetting();
}

void AsianStudScene::onRebet() {
    int64_t total = 0;
    for (const auto& hand : lastBets)
        for (int64_t b : hand) total += b;
    if (total <= 0 || !table_kit::RoundCoins::canStake(total, asp::playReserve(handBets(lastBets)))) return;
    for (int h = 0; h < 3; ++h) pointsBanners[h]->setVisible(false);
    rebetButton->setEnabled(false);
    scheduleOnce([this](float dt) { hideRebetButton(dt); }, "hideRebetButton", 0.25f);
    deActivateBettingAreas();
    disableAllChipButtons();
    std::copy(&lastBets[0][0], &lastBets[0][0] + 18, &bets[0][0]);
    for (int h = 0; h < 3; ++h) {
        if (lastBets[h][kBonusSlot] > 0) {
            bettingAreas[h][2]->setColor(kWhite);
            selectedArea = areaTag(h, kBonusSlot);
            arrangeCoins();
        }
        if (asp::anteIsDealt(lastBets[h][kAnteSlot])) {
            selectedArea = areaTag(h, kAnteSlot);
            arrangeCoins();
        }
    }
    selectedArea = table_kit::noBettingArea;
    roundCoins.placeStake(total);
    updateCoinBalance();
    if (cardsOnTable) takeAwayCardsFunc();
    updateChipBetting();
    queueDeal();
    onPhaseChanged();
    scheduleOnce([this](float dt) { waitToDealCards(dt); }, "waitToDealCards",
                 static_cast<float>(kRebetDealDelay));
}

void AsianStudScene::menuPlaceBet(engine::MenuItem* item) {
    if (!item || isLeaving()) return;
    if (!chipsOpen || isRoundInProgress() || isDealQueued() || selectedArea == table_kit::noBettingArea)
        return;
    const int v = table_kit::chipValueForTag(item->getTag());
    if (v <= 0) return;
    const int hand = selectedArea / 100 - 1, slot = selectedArea % 100;
    if (areaIndex(slot) < 0 || slot == kPlaySlot) return;
    // A lit chip always passes; this keeps a stale call from spending the Antes' Plays.
    if (!table_kit::chipAllowed(v, chipRuleFor(selectedArea, false))) return;
    if (!roundCoins.placeStake(v)) return;
    bets[hand][slot] += v;
    arrangeCoins();
    updateChipBetting();
    updateCoinBalance();
}

// ====================================================================== the deal

void AsianStudScene::waitToDealCards(float) { dealCards(); }

void AsianStudScene::dealCards() { requestDeal(); }

bool AsianStudScene::hasDealtBet() const {
    for (int h = 0; h < 3; ++h)
        if (handHasAnte(h)) return true;
    return false;
}

bool AsianStudScene::prepareDeal() {
    if (!hasDealtBet()) return false;
    // A hand without a dealt Ante is not dealt, so its bets go back.
    for (int h = 0; h < 3; ++h)
        if (!handHasAnte(h))
            for (int slot : kAreaSlots) refundBet(h, slot);
    return true;
}

std::vector<int32_t> AsianStudScene::dealRound(shell::Shoe& shoe) {
    round = asp::Round::deal(handBets(bets), shoe);
    settlement.reset();
    return round->save();
}

void AsianStudScene::onDeal() {
    disableAllChipButtons();
    deActivateBettingAreas();
    cardsDealt = {};
    dealerCardsDealt = 0;
    for (auto& hand : bettingAreas)
        for (engine::MenuItem* area : hand) area->setColor(kWhite);
    std::copy(&bets[0][0], &bets[0][0] + 18, &lastBets[0][0]);
    scheduleOnce([this](float dt) { dealCards2(dt); }, "dealCards2", static_cast<float>(kDealDelay));
}

void AsianStudScene::dealCards2(float) {
    if (isLeaving()) return;
    disableAllChipButtons();
    cardsOnTable = true;
    selectedArea = table_kit::noBettingArea;
    // The cards fly in the order the round drew them, one every 0.4 s.
    table_kit::SpacedSteps steps(kDealCardSpacing);
    for (const asp::DealtCard& d : round->drawOrder()) {
        const int row = d.row, position = d.position;
        steps.then([this, row, position] {
            if (row == asp::kDealerRow)
                moveDealerCard(position);
            else
                movePlayerCard(row, position);
        });
    }
    steps.last([this] { displayMenuPullOrLetItRide(); });
    steps.runOn(this);
}

void AsianStudScene::movePlayerCard(int hand, int card) {
    if (card > 4) return;
    const engine::Vec2 rest = restingCardPoint(hand, card);
    const engine::Vec2 first{rest.x + kApproachDx * visibleSize.width,
                             rest.y + kApproachDy * visibleSize.height};
    table_kit::dealCard(playerCards[hand][card], first, rest, [this, hand, card] {
        table_kit::putCardFace(playerCards[hand][card], round->cards(hand)[card].image, true);
        cardsDealt[hand] = std::max(cardsDealt[hand], card + 1);
    });
}

void AsianStudScene::moveDealerCard(int card) {
    const engine::Vec2 rest = dealerCardPoint(card, kDealerCardStep, kDealerY);
    const engine::Vec2 first{rest.x + kApproachDx * visibleSize.width,
                             rest.y + kDealerApproachDy * visibleSize.height};
    table_kit::dealCard(dealerCards[card], first, rest, [this, card] {
        if (card == 0 || card == 4) disableAllChipButtons();
        table_kit::putCardFace(dealerCards[card], round->dealerCards()[card].image, false);
        dealerCardsDealt = std::max(dealerCardsDealt, card + 1);
    });
    if (card >= 2)
        scheduleOnce([this](float dt) { positionPayoutButtons(dt); },
                     "positionPayoutButtons" + std::to_string(card), static_cast<float>(kPayoutButtonsDelay));
}

// ====================================================================== decisions

void AsianStudScene::displayMenuPullOrLetItRide() {
    if (isLeaving()) return;
    enterPhase(table_kit::RoundPhase::deciding);
    for (engine::MenuItem* b : {playButton, foldButton}) {
        b->stopAllActions();
        b->runAction(
            engine::moveTo(kButtonSlide, {b->getPositionX(), kPlayButtonsYFraction * visibleSize.height}));
        b->setVisible(true);
    }
    currentHand = round->firstDealtHand();
    scheduleOnce([this](float dt) { growHand(dt); }, "growHand", static_cast<float>(kDecisionDelay));
}

void AsianStudScene::colourFaces(int hand, engine::Color3B colour) {
    if (!table_kit::cardFace(playerCards[hand][0])) return;
    for (engine::Sprite* card : playerCards[hand])
        if (engine::Sprite* face = table_kit::cardFace(card)) face->setColor(colour);
}

void AsianStudScene::updateDecisionButtons() {
    const int64_t ante = bets[currentHand][kAnteSlot];
    // PLAY only when the balance covers it; otherwise the hand can only fold.
    const bool canPlay = table_kit::RoundCoins::canStake(ante);
    playButton->setEnabled(canPlay);
    playButton->setColor(canPlay ? kWhite : kGreyed);
    foldButton->setEnabled(true);
}

void AsianStudScene::growHand(float) {
    if (isLeaving()) return;
    disableAllChipButtons();
    if (currentHand >= 0 && currentHand <= 2) {
        const int h = currentHand;
        determineBestHand();
        if (bets[h][kBonusSlot] > 0)
            scheduleOnce([this](float dt) { didWeWinBonusHand(dt); }, "didWeWinBonusHand",
                         static_cast<float>(kBonusDelay));
        updateDecisionButtons();
        for (engine::Sprite* card : playerCards[h])
            card->runAction(engine::scaleTo(kGrowSeconds, kTurnCardScale));
        for (int other = 0; other < 3; ++other) colourFaces(other, other == h ? kWhite : kGreyed);
        const int64_t ante = bets[h][kAnteSlot];
        playReminderLabel->setString(table_kit::dollarText(ante));
        playReminderLabel->setScaleX(ante > 999 ? 0.8f : 1.f);
        return;
    }
    enterPhase(table_kit::RoundPhase::revealing);
    for (int h = 0; h < 3; ++h) colourFaces(h, kGreyed);
    for (int card = 0; card < 5; ++card)
        scheduleOnce([this, card](float) { revealDealerCard(card); },
                     "revealDealerCard" + std::to_string(card),
                     static_cast<float>(kRevealStart + card * kRevealSpacing));
    playReminderLabel->setString("$");
    playReminderLabel->setScaleX(1.f);
}

void AsianStudScene::menuLetItRideOrPullBackTouched(engine::MenuItem* item) {
    if (!item || isLeaving() || currentHand < 0 || currentHand > 2 || !round) return;
    const int h = currentHand;
    if (round->openHand() != h) return;
    if (item->getTag() == kPlayButtonTag) {
        if (!playButton->isEnabled()) return;
        const int64_t ante = bets[h][kAnteSlot];
        if (!roundCoins.takeRoundStake(ante)) {
            updateDecisionButtons();
            return;
        }
        playButton->setEnabled(false);
        foldButton->setEnabled(false);
        round->play(h);
        bets[h][kPlaySlot] = ante;
        selectedArea = areaTag(h, kPlaySlot);
        arrangeCoins();
        recordRound(true);
        updateCoinBalance();
    } else if (item->getTag() == kFoldButtonTag) {
        if (!foldButton->isEnabled()) return;
        playButton->setEnabled(false);
        foldButton->setEnabled(false);
        // A fold risks nothing more, which is what finishing a saved round assumes: no save here.
        round->fold(h);
        recordRound(false);
        foldMarkers[h]->setVisible(true);
    } else {
        return;
    }
    scheduleOnce([this](float dt) { shrinkHand(dt); }, "shrinkHand", static_cast<float>(kShrinkDelay));
}

void AsianStudScene::shrinkHand(float) {
    if (isLeaving()) return;
    for (int h = 0; h < 3; ++h) colourFaces(h, kGreyed);
    playButton->setEnabled(false);
    foldButton->setEnabled(false);
    if (currentHand >= 0 && currentHand <= 2)
        for (engine::Sprite* card : playerCards[currentHand])
            card->runAction(engine::scaleTo(kGrowSeconds, cardScale));
    currentHand = nextDealtHand(currentHand);
    scheduleOnce([this](float dt) { growHand(dt); }, "growHand", static_cast<float>(kDecisionDelay));
}

// ====================================================================== points

void AsianStudScene::determineBestHand() {
    if (currentHand < 0 || currentHand > 2 || !round) return;
    showPoints(currentHand, round->points(currentHand));
}

void AsianStudScene::determineBestHandDealer() {
    if (round) showPoints(asp::kDealerRow, round->dealerPoints());
}

void AsianStudScene::showPoints(int row, const asp::PointsGrade& grade) {
    engine::Sprite* banner = pointsBanners[row];
    engine::Label* label = pointsLabels[row];
    label->setVisible(true);
    label->setString(grade.qualifies ? std::to_string(grade.points) : "No Qualify");
    if (row < asp::kDealerRow) {
        banner->setPosition(grade.qualifies ? bannerPositionsQualified[row] : bannerPositions[row]);
        // A qualifying hand's banner shows once its cards are laid out below it.
        if (!grade.qualifies) banner->setVisible(true);
    }
    if (grade.qualifies)
        scheduleOnce([this, row](float) { rearrangeCards(row); }, "rearrangeCards" + std::to_string(row),
                     static_cast<float>(kRearrangeDelay));
}

void AsianStudScene::rearrangeCards(int row) {
    if (isLeaving() || !round) return;
    pointsBanners[row]->setVisible(true);
    const asp::PointsGrade grade = row == asp::kDealerRow ? round->dealerPoints() : round->points(row);
    const bool wide = gameManager->getWideBanner();
    const float w = visibleSize.width, h = visibleSize.height;
    // The same step for every row, the dealer's included.
    const float d = kHandCardStep * playerCards[0][0]->getContentSize().width * cardScale;
    const float x2 = kLaidX[row] * w, y2 = (wide ? kLaidYWide : kLaidY)[row] * h;
    const float dy = (row == asp::kDealerRow ? kDealerApproachDy : kApproachDy) * h;
    int top = 0, bottom = 0;
    for (int position = 0; position < 5; ++position) {
        engine::Sprite* card = row == asp::kDealerRow ? dealerCards[position] : playerCards[row][position];
        const bool inTop = std::find(grade.qualifyCards.begin(), grade.qualifyCards.end(), position) !=
                           grade.qualifyCards.end();
        float offset, lower = 0;
        if (inTop) {
            offset = static_cast<float>(top++ - 1) * d;
            card->setLocalZOrder(kTopRowCardZ);
        } else {
            offset = (bottom++ == 0 ? -0.5f : 0.5f) * d;
            lower = kBottomRowDrop * card->getContentSize().height;
            card->setLocalZOrder(kBottomRowCardZ);
        }
        card->runAction(engine::sequence(
            engine::moveTo(kRearrangeFirst, {x2 + kApproachDx * w + offset, y2 + dy - lower}),
            engine::moveTo(kRearrangeSecond, {x2 + offset, y2 - lower})));
    }
}

// ====================================================================== the Bonus

void AsianStudScene::didWeWinBonusHand(float) {
    if (isLeaving()) return;
    payBonus(currentHand == 0 || currentHand == 1 ? currentHand : 2);
}

void AsianStudScene::payBonus(int hand) {
    if (!round || round->bonusPaid(hand) || !round->isDealt(hand)) return;
    const asp::BonusSettlement bonus = round->bonus(hand);
    // The saved round knows the Bonus is paid in the very save that holds its coins.
    round->markBonusPaid(hand);
    recordRound(false);
    if (bonus.returned > 0) {
        roundCoins.holdReturns(bonus.returned);
        roundCoins.creditRound();
        updateCoinBalance();
    }
    if (bonus.step) runPayStep(hand, *bonus.step);
}

// ====================================================================== the dealer's reveal

void AsianStudScene::revealDealerCard(int card) {
    if (isLeaving()) return;
    if (card == 0) {
        disableAllChipButtons();
        for (engine::MenuItem* b : {playButton, foldButton}) {
            b->stopAllActions();
            b->runAction(engine::moveTo(kButtonSlide,
                                        {b->getPositionX(), kDecisionAwayYFraction * visibleSize.height}));
        }
    }
    const engine::Vec2 lift =
        dealerCardPoint(card, kDealerTurnedStep, kDealerY) + engine::Vec2{kApproachDx * visibleSize.width, 0};
    table_kit::turnCard(dealerCards[card], lift, dealerCardPoint(card, kDealerTurnedStep, kDealerTurnedY),
                        [this, card] { revealCard(card); });
}

void AsianStudScene::revealCard(int card) {
    if (isLeaving()) return;
    table_kit::playFlipCardSound();
    table_kit::showCardFace(dealerCards[card]);
    if (card < 4) return;
    pointsBanners[asp::kDealerRow]->setVisible(true);
    determineBestHandDealer();
    lastActiveHand = round->lastDealtHand();
    settlement = round->settle();
    // Bonuses are paid as each turn begins; one that was not yet paid goes with the returns.
    int64_t returns = settlement->returnedCoins;
    for (int h = 0; h < 3; ++h)
        if (settlement->hands[h] && !round->bonusPaid(h)) {
            returns += settlement->hands[h]->bonus.returned;
            round->markBonusPaid(h);
        }
    settleRound(returns);
    const int first = round->firstDealtHand();
    scheduleOnce([this, first](float) { didWeWinHand(first); }, "didWeWinHand",
                 static_cast<float>(kFirstSettlementDelay));
}

// ====================================================================== settlement

void AsianStudScene::didWeWinHand(int hand) {
    if (isLeaving()) return;
    colourFaces(hand, kWhite);
    currentHand = hand;
    scheduleOnce([this](float dt) { didWeWin(dt); }, "didWeWin", static_cast<float>(kSettleDelay));
}

void AsianStudScene::didWeWin(float) {
    if (isLeaving() || !settlement) return;
    const int h = currentHand == 0 || currentHand == 1 ? currentHand : 2;
    if (!settlement->hands[h]) return;
    const asp::HandSettlement& s = *settlement->hands[h];

    if (!averageBetRecorded) {
        gameManager->setAverageBetPerHand(saturateToInt32(settlement->averageBet));
        averageBetRecorded = true;
    }
    for (std::string_view achievement : s.achievements)
        plugins::GameService::unlockAchievement(std::string(achievement));

    table_kit::SpacedSteps steps(kPayStepSpacing);
    for (asp::PayStep step : s.steps) steps.then([this, h, step] { runPayStep(h, step); });
    const double stepTime = static_cast<double>(s.steps.size()) * kPayStepSpacing;

    if (h == lastActiveHand) recordRoundTotal(settlement->net());

    const asp::ResultLines lines = asp::resultLines(round->bets()[h], s);
    handPanels.setRows(h, {lines.bonus, lines.ante, lines.play, lines.total});
    if (engine::Label* playLine = handPanels.row(h, 2)) {
        playLine->setScale(1.f);
        if (s.playLine == asp::PlayLine::folded) playLine->setScaleX(0.8f);
        if (s.playLine == asp::PlayLine::noQualify) playLine->setScaleX(0.65f);
    }

    const int next = nextDealtHand(h);
    if (next < 3)
        scheduleOnce([this, next](float) { didWeWinHand(next); }, "didWeWinHand",
                     static_cast<float>(stepTime + kNextHandDelay));
    else
        steps.last([this] { clearPreviousGameForNewGame(); });
    steps.runOn(this);
}

void AsianStudScene::runPayStep(int hand, asp::PayStep step) {
    currentHand = hand;
    const asp::HandSettlement* s = settlement ? &*settlement->hands[hand] : nullptr;
    switch (step) {
        case asp::PayStep::takeAwayBonusChips:
            takeAwayLostChips(hand, kBonusSlot, 0.25);
            break;
        case asp::PayStep::payoutBonus:
            buildPayout(hand, kBonusSlot, round->bonus(hand).winnings);
            break;
        case asp::PayStep::payoutRegular1:
            buildPayout(hand, kAnteSlot, s ? s->anteWin : 0);
            break;
        case asp::PayStep::payoutRegular2:
            buildPayout(hand, kPlaySlot, s ? s->playWin : 0);
            break;
        case asp::PayStep::returnRegular1:
        case asp::PayStep::returnRegular2: {
            const int slot = step == asp::PayStep::returnRegular1 ? kAnteSlot : kPlaySlot;
            const float x = (hand == 2 ? 0.1f : -0.7f) * visibleSize.width;
            betStacks[hand][slot].slideTo(x, -0.8f * visibleSize.height,
                                          table_kit::chipStackStep(chipButtons), 0.3, false);
            break;
        }
        case asp::PayStep::takeAwayRegularChips1:
            takeAwayLostChips(hand, kAnteSlot, 0.2);
            break;
        case asp::PayStep::takeAwayRegularChips2:
            takeAwayLostChips(hand, kPlaySlot, 0.2);
            break;
    }
}

void AsianStudScene::clearPreviousGameForNewGame() {
    if (isLeaving()) return;
    // The score leaves before the round's returns reach the balance.
    plugins::GameService::submitScore("coin_balance", gameManager->getNumberOfCoins());
    averageBetRecorded = false;
    lastActiveHand = 0;

    displayPayoutButtons();
    selectedArea = table_kit::noBettingArea;
    for (int h = 0; h < 3; ++h)
        for (int s = 0; s < 6; ++s) {
            betStacks[h][s].clear();
            payoutStacks[h][s].clear();
        }
    for (engine::MenuItem* b : {playButton, foldButton}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    finishRound([this] {
        if (settlement) recordHandWin(settlement->largestWin);
    });

    int64_t total = 0;
    for (const auto& hand : lastBets)
        for (int64_t b : hand) total += b;
    // REBET is offered only when the balance covers the bets and the Play of every Ante.
    const bool offered =
        total > 0 && table_kit::RoundCoins::canStake(total, asp::playReserve(handBets(lastBets)));
    if (!offered) {
        std::fill(&bets[0][0], &bets[0][0] + 18, 0);
        std::fill(&lastBets[0][0], &lastBets[0][0] + 18, 0);
    }
    offerRebet(offered);
    activateBettingAreas();
    updateChipBetting();
    disableAllChipButtons();
}

// ====================================================================== payout stacks

void AsianStudScene::buildPayout(int hand, int slot, int64_t amount) {
    const table_kit::PayoutDrop drop{getBettingArea(hand, slot),    &payoutStacks[hand][slot],
                                     betStacks[hand][slot].count(), amount,
                                     getBetLabel(hand, slot),       std::to_string(areaTag(hand, slot))};
    table_kit::dropPayout(this, drop, visibleSize, table_kit::chipStackStep(chipButtons),
                          constants.payoutStack, constants.winLabelPop,
                          [this, hand, slot] { collectWinnings(hand, slot); });
}

void AsianStudScene::collectWinnings(int hand, int slot) {
    const bool right = hand == 2 && slot != kBonusSlot;
    table_kit::collectWin(betStacks[hand][slot], payoutStacks[hand][slot],
                          right ? table_kit::kCollectRightX : table_kit::kCollectLeftX, visibleSize,
                          table_kit::chipStackStep(chipButtons));
}

void AsianStudScene::takeAwayLostChips(int hand, int slot, double seconds) {
    table_kit::takeAwayLostChips(getBettingArea(hand, slot), betStacks[hand][slot], visibleSize, seconds);
}

// ====================================================================== clearing the cards

void AsianStudScene::takeAwayCardsFunc() {
    cardsOnTable = false;
    beginClearing();
    for (engine::Sprite* marker : foldMarkers) marker->setVisible(false);
    hidePayoutButtons();
    // The hands with an Ante as the bets stand now leave one by one; newCards parks the rest.
    table_kit::SpacedSteps steps(kTakeAwaySpacing);
    for (int h = 0; h < 3; ++h)
        if (handHasAnte(h))
            steps.then([this, h] {
                table_kit::playFlipCardSound();
                table_kit::takeAwayCards(playerCards[h], visibleSize, 0.25);
            });
    steps.then([this] {
        table_kit::playFlipCardSound();
        table_kit::takeAwayCards(dealerCards, visibleSize, 0.2);
    });
    steps.pause(kTakeAwaySpacing).last([this] { newCards(); });
    steps.runOn(this);
    determineAvailablePlayButtons();
}

void AsianStudScene::newCards() {
    for (engine::Sprite* banner : pointsBanners) banner->setVisible(false);
    // Laying a hand out changed its cards' order; each waits at the shoe again without its face.
    for (auto& hand : playerCards) table_kit::restAtShoe(hand, visibleSize);
    table_kit::restAtShoe(dealerCards, visibleSize);
    for (auto& hand : playerCards)
        for (engine::Sprite* card : hand) card->setLocalZOrder(kCardsZ);
    for (engine::Sprite* card : dealerCards) card->setLocalZOrder(kCardsZ);
    cardsDealt = {};
    dealerCardsDealt = 0;
    endClearing();
    determineAvailablePlayButtons();
}

// ====================================================================== result panels

void AsianStudScene::loadMenuPayout() {
    table_kit::HandPanelsStyle style;
    style.panelImage = "hand_result_asian.png";
    style.buttonZ = kResultButtonsZ;
    style.panelZ = kResultPanelsZ;
    style.firstButtonMenuTag = resultButtonMenuTag(0);
    style.firstPanelMenuTag = resultPanelMenuTag(0);
    style.rowY = {kResultLineY.begin(), kResultLineY.end()};
    style.rowX = 0.85f;
    handPanels.build(
        this, style, 3, 0.095f * playReminderPanel->getContentSize().height,
        [this](engine::MenuItem* item) { menuDisplayPayout(item); },
        [this](engine::MenuItem* item) { menuHidePayout(item); });
    // The button stands on its point, above the hand's points banner.
    for (int n = 0; n < 3; ++n) handPanels.button(n)->setAnchorPoint({0.5f, 0.f});
    positionPayoutButtons(0);
}

void AsianStudScene::positionPayoutButtons(float) {
    for (int n = 0; n < 3; ++n) {
        const engine::Sprite* middle = playerCards[n][2];
        const engine::Sprite* second = playerCards[n][1];
        handPanels.place(
            n,
            {middle->getPositionX() + 0.2f * middle->getContentSize().width,
             middle->getPositionY() + 0.7f * middle->getContentSize().height},
            {second->getPositionX(), second->getPositionY() + 0.7f * second->getContentSize().height});
    }
}

void AsianStudScene::displayPayoutButtons() {
    for (int n = 0; n < 3; ++n) {
        if (bets[n][kAnteSlot] <= 0) continue;
        const engine::Sprite* banner = pointsBanners[n];
        const engine::Vec2 at{
            banner->getPositionX(),
            banner->getPositionY() + 1.1f * banner->getContentSize().height * banner->getScaleY()};
        handPanels.place(n, at, at);
        handPanels.showButton(n);
    }
}
