#include "four_card_poker/FourCardPokerGameplayScene.h"

#include <algorithm>
#include <new>

#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"

using namespace fcp::layout;
using fcp::kDealerRow;
using fcp::kHands;
using table_kit::frameItem;
using table_kit::menuAt;
using table_kit::whole;

namespace {

constexpr const char* kAreaFrames[4] = {"symbol-ante_diamond.png", "symbol-play2.png", "symbol-queens.png",
                                        "symbol-bigbonus.png"};

// Index of a slot in the per-hand arrays (Ante, Play, Queens, Bonus), or -1.
constexpr int areaIndex(int slot) {
    switch (slot) {
        case kAnteSlot:
            return 0;
        case kPlaySlot:
            return 1;
        case kQueensSlot:
            return 2;
        case kBonusSlot:
            return 3;
        default:
            return -1;
    }
}

bool isSideSlot(int slot) { return slot == kQueensSlot || slot == kBonusSlot; }

// The result panel's rows: Queens, Ante, Play, Bonus, net.
table_kit::HandPanelsStyle resultsStyle() {
    table_kit::HandPanelsStyle s;
    s.panelImage = "hand_result_4c.png";
    s.rowY = {0.75f, 0.645f, 0.54f, 0.435f, 0.245f};
    s.buttonZ = kResultButtonsZ;
    s.panelZ = kResultPanelsZ;
    s.firstButtonMenuTag = resultButtonMenuTag(0);
    s.firstPanelMenuTag = resultPanelMenuTag(0);
    return s;
}

}  // namespace

// ====================================================================== construction

engine::Scene* FourCardPokerGameplayScene::createScene() {
    return shell::createSceneWith<FourCardPokerGameplayScene>();
}

FourCardPokerGameplayScene* FourCardPokerGameplayScene::create() {
    auto* layer = new (std::nothrow) FourCardPokerGameplayScene();
    if (!layer) return nullptr;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void FourCardPokerGameplayScene::loadTable() {
    selectedArea = table_kit::noBettingArea;
    raised = {};
    chipsOpen = true;
    averageBetRecorded = false;
    lastActiveHand = 0;
    loadMenuBetting();
    loadMenuBettingAreas();
    loadLabels();
    loadPlayingCards();
    loadMenuPullBackOrLetItRide();
    results.build(
        this, resultsStyle(), kHands, 0.1f * playReminderPanel->getContentSize().height,
        [this](engine::MenuItem* item) { menuDisplayPayout(item); },
        [this](engine::MenuItem* item) { menuHidePayout(item); });
    positionPayoutButtons(0);
    clearWagers();
}

void FourCardPokerGameplayScene::openBetting() {
    determineAvailableCoins();
    activateBettingAreas();
}

engine::Vec2 FourCardPokerGameplayScene::restingPoint(int row, int card) const {
    const float w = visibleSize.width, h = visibleSize.height;
    const float cw = cardSprites[row][0]->getContentSize().width;
    const float offset = static_cast<float>(card - 2);
    if (row == kDealerRow) return {kDealerX * w + offset * kDealerCardStep * cw, kDealerY * h};
    const auto& ys = gameManager->getWideBanner() ? kHandYWide : kHandY;
    return {kHandX[row] * w + offset * kHandCardStep * cw * cardScale, ys[row] * h};
}

void FourCardPokerGameplayScene::loadPlayingCards() {
    const engine::Vec2 shoe = table_kit::shoePoint(visibleSize);
    // One node at the origin holds the twenty cards, so a tag path finds them apart from the chip
    // buttons (the card 1001 and the 1-coin chip share a tag).
    cardsNode = engine::Node::create();
    cardsNode->setPosition(0, 0);
    addChild(cardsNode, kCardsZ, kCardsNodeTag);
    for (int row = 0; row <= kDealerRow; ++row) {
        for (int c = 0; c < fcp::kCardsPerHand; ++c) {
            engine::Sprite* card = table_kit::frameSprite("lir_gp-card.png");
            card->setPosition(shoe);
            card->setScale(row == kDealerRow ? kDealerCardScale : kPlayerCardScales[row]);
            // The dealer's middle card carries the dealer's banner, which reaches over its neighbours:
            // it draws above them so the banner reads whole.
            const int z = row == kDealerRow && c == 2 ? 1 : 0;
            cardsNode->addChild(card, z, row == kDealerRow ? dealerCardTag(c) : playerCardTag(row, c));
            cardSprites[row][c] = card;
        }
        // The value banner hangs above the middle card (the dealer's sits on it).
        engine::Sprite* middle = cardSprites[row][2];
        const engine::Size cs = middle->getContentSize();
        engine::Sprite* banner = engine::Sprite::create("HandValueBanner.png");
        if (!banner) banner = engine::Sprite::createEmpty();
        const float bh = banner->getContentSize().height;
        banner->setAnchorPoint({0.5f, 1.f});
        banner->setPosition(0.5f * cs.width, row == kDealerRow ? cs.height - 2.f * bh : cs.height + bh);
        banner->setScale(kBannerScale);
        banner->setVisible(false);
        middle->addChild(banner, kValueBannerZ, kValueBannerTag);
        valueBanners[row] = banner;
        engine::Label* label = table_kit::fontLabel("3 of a Kind", bh > 0 ? 0.55f * bh : 12.f);
        label->setColor(kWhite);
        label->setPosition(0.5f * banner->getContentSize().width, 0.5f * bh);
        banner->addChild(label, kValueLabelZ, kValueLabelTag);
        valueLabels[row] = label;
        if (row == kDealerRow) continue;
        engine::Sprite* fifth = cardSprites[row][4];
        engine::Sprite* marker = table_kit::frameSprite("Fold_red_bg_fold.png");
        marker->setAnchorPoint({1.f, 1.f});
        marker->setPosition(fifth->getContentSize().width, fifth->getContentSize().height);
        marker->setVisible(false);
        fifth->addChild(marker, kFoldMarkZ, kFoldMarkTag);
        foldMarkers[row] = marker;
    }
    cardScale = kCardScale;
}

void FourCardPokerGameplayScene::loadMenuPullBackOrLetItRide() {
    const float w = visibleSize.width, h = visibleSize.height;
    playMenu = menuAt(this, kButtonsMenuZ, kDecisionMenuTag);
    auto onDecision = [this](engine::MenuItem* item) { menuLetItRideOrPullBackTouched(item); };
    auto button = [&](const char* normal, const char* pressed) {
        engine::SpriteMenuItem* b =
            frameItem(LanguageManager::getString(normal), LanguageManager::getString(pressed), onDecision);
        b->setScale(kButtonScale);
        b->setAnchorPoint({1.f, 0.f});
        b->setEnabled(false);
        b->setVisible(false);
        return b;
    };
    foldButton = button("3C_FOLD1", "3C_FOLD2");
    raiseButtons = {button("4C_RAISE_1X_1", "4C_RAISE_1X_2"), button("4C_RAISE_2X_1", "4C_RAISE_2X_2"),
                    button("4C_RAISE_3X_1", "4C_RAISE_3X_2")};
    // A row from the right edge leftwards: FOLD, RAISE 1X, 2X, 3X.
    float x = kFoldButtonX * w;
    foldButton->setPosition(x, kHiddenButtonYFraction * h);
    playMenu->addItem(foldButton, kButtonZ, kFoldButtonTag);
    engine::MenuItem* previous = foldButton;
    for (int k = 0; k < 3; ++k) {
        x -= kDecisionButtonStep * previous->getContentSize().width;
        raiseButtons[k]->setPosition(x, kHiddenButtonYFraction * h);
        playMenu->addItem(raiseButtons[k], kButtonZ, kRaise1xButtonTag + k);
        previous = raiseButtons[k];
    }

    // The bet reminder rides on RAISE 3X.
    engine::MenuItem* raise3x = raiseButtons[2];
    playReminderPanel = table_kit::frameSprite("reminder_bet.png");
    playReminderPanel->setAnchorPoint({1.f, 1.f});
    playReminderPanel->setPosition(0, 0.97f * raise3x->getContentSize().height);
    playReminderPanel->setScale(0.9f);
    raise3x->addChild(playReminderPanel, 2, -1);
    const engine::Size rs = playReminderPanel->getContentSize();
    playReminderLabel = table_kit::fontLabel("$", rs.height > 0 ? 0.4f * rs.height : 12.f);
    playReminderLabel->setColor(kWhite);
    playReminderLabel->setAnchorPoint({1.f, 0.5f});
    playReminderLabel->setPosition(0.82f * rs.width, 0.5f * rs.height);
    playReminderPanel->addChild(playReminderLabel);
}

// ====================================================================== helpers

std::array<fcp::HandBets, kHands> FourCardPokerGameplayScene::handBets(const int64_t (&from)[3][6]) {
    std::array<fcp::HandBets, kHands> out;
    for (int h = 0; h < kHands; ++h)
        out[h] = {from[h][kAnteSlot], from[h][kPlaySlot], from[h][kQueensSlot], from[h][kBonusSlot]};
    return out;
}

int FourCardPokerGameplayScene::nextDealtHand(int hand) const {
    for (int h = hand + 1; h < kHands; ++h)
        if (handHasAnte(h)) return h;
    return kHands;
}

const fcp::HandSettlement* FourCardPokerGameplayScene::getSettlement(int hand) const {
    if (!round || !round->settled() || !round->dealt(hand)) return nullptr;
    return &round->settlement(hand);
}

std::vector<PlayingCard> FourCardPokerGameplayScene::getCards(int row) const {
    if (!round || row < 0 || row > kDealerRow) return {};
    const auto& cards = round->cards(row);
    return {cards.begin(), cards.begin() + cardsDealt[row]};
}

engine::MenuItem* FourCardPokerGameplayScene::getBettingArea(int hand, int slot) const {
    const int i = areaIndex(slot);
    return hand >= 0 && hand < kHands && i >= 0 ? bettingAreas[hand][i] : nullptr;
}

engine::Label* FourCardPokerGameplayScene::getBetLabel(int hand, int slot) const {
    const int i = areaIndex(slot);
    return hand >= 0 && hand < kHands && i >= 0 ? betLabels[hand][i] : nullptr;
}

// ====================================================================== betting

void FourCardPokerGameplayScene::loadMenuBetting() {
    chipsMenu = table_kit::loadChipButtons(this, visibleSize, constants.chipRow, chipButtons,
                                           [this](engine::MenuItem* item) { menuPlaceBet(item); });
    chipsMenu->setTag(kChipsMenuTag);
}

void FourCardPokerGameplayScene::loadMenuBettingAreas() {
    const float w = visibleSize.width, h = visibleSize.height;
    bettingAreasMenu = menuAt(this, kBettingAreasZ, kBettingAreasMenuTag);
    for (int hand = 0; hand < kHands; ++hand)
        for (int i = 0; i < 4; ++i) {
            engine::SpriteMenuItem* item = frameItem(
                kAreaFrames[i], kAreaFrames[i], [this](engine::MenuItem* it) { menuBettingAreaTouched(it); });
            item->setScale(kAreaScale);
            item->setEnabled(false);
            bettingAreas[hand][i] = item;
        }
    const bool phone = !gameManager->getWideBanner();
    const float a = phone ? kPhoneAreaDrop : 0.f, b = phone ? kPhoneMiddleAreaDrop : 0.f;
    auto W = [](engine::Node* n) { return n->getContentSize().width; };
    auto H = [](engine::Node* n) { return n->getContentSize().height; };
    struct Placed {
        std::array<engine::Vec2, 4> pos;  // Ante, Play, Queens, Bonus
        std::array<int, 4> z;
    };
    std::array<Placed, 3> placed;
    {
        engine::MenuItem *an = bettingAreas[0][0], *p = bettingAreas[0][1], *q = bettingAreas[0][2];
        const engine::Vec2 P{0.83f * w, (0.37f - a) * h};
        const engine::Vec2 A{P.x - 0.5f * W(an), P.y + (0.7f - a) * H(p)};
        placed[0] = {{A,
                      P,
                      {A.x - 0.45f * W(q), A.y + (0.65f - a) * H(an)},
                      {A.x + 0.6f * W(an), A.y + (0.74f - a) * H(an)}},
                     {10, 11, 9, 12}};
    }
    {
        engine::MenuItem* an = bettingAreas[1][0];
        const engine::Vec2 P{0.5f * w, (0.265f - b) * h};
        const engine::Vec2 A{P.x, P.y + 0.9f * H(an)};
        placed[1] = {{A, P, {P.x, A.y + 0.77f * H(an)}, {A.x + 0.85f * W(an), A.y + 0.35f * H(an)}},
                     {10, 11, 9, 9}};
    }
    {
        engine::MenuItem *an = bettingAreas[2][0], *p = bettingAreas[2][1], *q = bettingAreas[2][2];
        const engine::Vec2 P{0.17f * w, (0.37f - a) * h};
        const engine::Vec2 A{P.x + 0.45f * W(an), P.y + (0.7f - a) * H(p)};
        placed[2] = {{A,
                      P,
                      {A.x + 0.5f * W(q), A.y + (0.65f - a) * H(an)},
                      {A.x + 0.95f * W(an), A.y + 0.01f * H(an)}},
                     {10, 11, 9, 9}};
    }
    for (int hand = 0; hand < kHands; ++hand)
        for (int i = 0; i < 4; ++i) {
            engine::MenuItem* item = bettingAreas[hand][i];
            item->setPosition(placed[hand].pos[i]);
            bettingAreasMenu->addItem(item, placed[hand].z[i], areaTag(hand, kAreaSlots[i]));
        }
    for (int i = 0; i < 4; ++i) {
        bettingAreas[0][i]->setRotation(-30.f);
        bettingAreas[2][i]->setRotation(30.f);
    }
    auto decorate = [](engine::Node* area, const char* frame, int z, int tag) {
        engine::Sprite* s = table_kit::frameSprite(frame);
        s->setPosition(0.5f * area->getContentSize().width, 0.5f * area->getContentSize().height);
        area->addChild(s, z, tag);
        return s;
    };
    for (int hand = 0; hand < kHands; ++hand) {
        decorate(bettingAreas[hand][0], "symbol-ante_shadow.png", 2, kAreaDecorationTag);
        decorate(bettingAreas[hand][1], "symbol-play_diamond.png", 2, kAreaDecorationTag)
            ->setColor(kPlayDiamondTint);
        decorate(bettingAreas[hand][2], "symbol-bonus_on.png", 5, kBonusOnMarkTag)->setVisible(false);
    }
}

void FourCardPokerGameplayScene::loadLabels() {
    const float ph = bettingAreas[1][1]->getContentSize().height;
    const float size = ph > 0 ? 0.5f * ph : 12.f;
    for (int hand = 0; hand < kHands; ++hand)
        for (int i = 0; i < 4; ++i) {
            engine::MenuItem* area = bettingAreas[hand][i];
            const engine::Size s = area->getContentSize();
            engine::Label* label = table_kit::fontLabel("$5", size);
            label->setColor({0, 0, 0});
            label->setVisible(false);
            static constexpr engine::Vec2 kAt[3] = {{-0.2f, 1.1f}, {-0.2f, 1.f}, {1.2f, 1.f}};
            label->setPosition(kAt[hand].x * s.width, kAt[hand].y * s.height);
            // Undoes the tilt of the outer hands' areas, so every label reads level.
            if (hand == 0) label->setRotation(30.f);
            if (hand == 2) label->setRotation(-30.f);
            area->addChild(label, kBetLabelZ, kBetLabelTag);
            betLabels[hand][i] = label;
        }
}

table_kit::ChipRule FourCardPokerGameplayScene::chipRuleFor(int areaTag, bool anteNeedsFive) const {
    const int hand = areaTag / 100 - 1, slot = areaTag % 100;
    table_kit::ChipRule rule;
    if (slot != kAnteSlot) return rule;
    // A chip on an Ante leaves as much again beside every ante: it costs twice its value above
    // the antes already placed.
    for (const auto& b : bets) rule.reserve += b[kAnteSlot];
    rule.costPerValue = 2;
    if (anteNeedsFive && !fcp::anteIsDealt(bets[hand][kAnteSlot])) rule.smallestChip = 5;
    return rule;
}

void FourCardPokerGameplayScene::updateChipBetting() {
    if (selectedArea == table_kit::noBettingArea || isRoundInProgress() || isLeaving()) {
        disableAllChipButtons();
        return;
    }
    table_kit::enableChips(chipButtons, chipRuleFor(selectedArea, true));
}

void FourCardPokerGameplayScene::determineAvailableCoins() {
    if (selectedArea == table_kit::noBettingArea || isRoundInProgress() || isLeaving()) {
        disableAllChipButtons();
        return;
    }
    // By the balance alone.
    table_kit::enableChips(chipButtons, table_kit::ChipRule{});
}

void FourCardPokerGameplayScene::clearWagers() {
    for (int h = 0; h < kHands; ++h)
        for (int s = 0; s < 6; ++s) {
            bets[h][s] = 0;
            betStacks[h][s].clear();
        }
    chipsOpen = true;
}

void FourCardPokerGameplayScene::arrangeCoins() {
    const int hand = selectedArea / 100 - 1, slot = selectedArea % 100;
    engine::MenuItem* area = getBettingArea(hand, slot);
    if (!area) return;
    const bool play = slot == kPlaySlot;
    // Heights follow hand 1's area of the same kind (its Ante for the Play) so all hands line up.
    const float R = bettingAreas[0][play ? 0 : areaIndex(slot)]->getContentSize().height;
    const table_kit::StackLayout layout =
        table_kit::uniformStackLayout(kStackX[hand] * area->getContentSize().width,
                                      whole((play ? 0.69 : 0.49) * R), table_kit::chipStackStep(chipButtons));
    betStacks[hand][slot].build(area, bets[hand][slot], constants.betStack, layout);
    displayBetLabel(selectedArea);
    determineAvailablePlayButtons();
}

void FourCardPokerGameplayScene::displayBetLabel(int tag) {
    const int hand = tag / 100 - 1, slot = tag % 100;
    if (engine::Label* label = getBetLabel(hand, slot))
        table_kit::popBetLabel(label, bets[hand][slot], constants.betLabelPop);
}

void FourCardPokerGameplayScene::refundBet(int hand, int slot) {
    const int64_t bet = bets[hand][slot];
    if (bet <= 0) return;
    roundCoins.refundStake(bet);
    bets[hand][slot] = 0;
    betStacks[hand][slot].clear();
    updateCoinBalance();
    updateChipBetting();
    determineAvailablePlayButtons();
}

void FourCardPokerGameplayScene::menuBettingAreaTouched(engine::MenuItem* item) {
    if (!item || isRoundInProgress() || isLeaving()) return;
    const int tag = item->getTag();
    const int hand = tag / 100 - 1, slot = tag % 100;
    if (hand < 0 || hand >= kHands || areaIndex(slot) < 0 || slot == kPlaySlot) return;

    // The first tap after a round with REBET on offer starts the next round's betting.
    if (isRebetOffered()) {
        chipsOpen = false;
        if (cardsOnTable) takeAwayCardsFunc();
        clearWagers();
    }
    if (isSideSlot(slot) && !fcp::anteIsDealt(bets[hand][kAnteSlot])) {
        table_kit::playRefusedSound();
        return;
    }
    withdrawRebet();
    if (tag == selectedArea && bets[hand][slot] > 0) {
        refundBet(hand, slot);
        // Side bets cannot stand without their Ante: they come back with it.
        if (slot == kAnteSlot) {
            refundBet(hand, kQueensSlot);
            refundBet(hand, kBonusSlot);
        }
        return;
    }
    selectedArea = tag;
    if (cardsOnTable) takeAwayCardsFunc();
    for (auto& areas : bettingAreas)
        for (engine::MenuItem* area : areas) area->setColor(kWhite);
    item->setColor(kSelectedArea);
    updateChipBetting();
}

void FourCardPokerGameplayScene::menuPlaceBet(engine::MenuItem* item) {
    if (!item || isLeaving()) return;
    if (!chipsOpen || isRoundInProgress() || isDealQueued() || selectedArea == table_kit::noBettingArea)
        return;
    const int v = table_kit::chipValueForTag(item->getTag());
    if (v <= 0) return;
    const int hand = selectedArea / 100 - 1, slot = selectedArea % 100;
    if (areaIndex(slot) < 0 || slot == kPlaySlot) return;
    if (!table_kit::chipAllowed(v, chipRuleFor(selectedArea, false))) return;
    if (!roundCoins.placeStake(v)) return;
    bets[hand][slot] += v;
    arrangeCoins();
    updateChipBetting();
    updateCoinBalance();
}

void FourCardPokerGameplayScene::onRebet() {
    // REBET answers only while no area is selected: the first area tap of a round withdraws it.
    if (selectedArea != table_kit::noBettingArea) return;
    int64_t total = 0;
    for (const auto& hand : lastBets)
        for (int64_t b : hand) total += b;
    if (total <= 0 || !table_kit::RoundCoins::canStake(total)) return;
    rebetButton->setEnabled(false);
    scheduleOnce([this](float dt) { hideRebetButton(dt); }, "hideRebetButton", 0.25f);
    deActivateBettingAreas();
    std::copy(&lastBets[0][0], &lastBets[0][0] + 18, &bets[0][0]);
    for (int h = 0; h < kHands; ++h) {
        if (lastBets[h][kQueensSlot] > 0) {
            bettingAreas[h][2]->setColor(kWhite);
            selectedArea = areaTag(h, kQueensSlot);
            arrangeCoins();
        }
        if (fcp::anteIsDealt(lastBets[h][kAnteSlot])) {
            selectedArea = areaTag(h, kAnteSlot);
            arrangeCoins();
        }
        if (lastBets[h][kBonusSlot] > 0) {
            selectedArea = areaTag(h, kBonusSlot);
            arrangeCoins();
        }
    }
    selectedArea = table_kit::noBettingArea;
    roundCoins.placeStake(total);
    updateCoinBalance();
    if (cardsOnTable) takeAwayCardsFunc();
    updateChipBetting();
    queueDeal();
    determineAvailablePlayButtons();
    scheduleOnce([this](float dt) { waitToDealCards(dt); }, "waitToDealCards",
                 static_cast<float>(kRebetDealDelay));
}

// ====================================================================== the deal

void FourCardPokerGameplayScene::waitToDealCards(float) { dealCards(); }

void FourCardPokerGameplayScene::dealCards() { requestDeal(); }

bool FourCardPokerGameplayScene::hasDealtBet() const {
    for (int h = 0; h < kHands; ++h)
        if (handHasAnte(h)) return true;
    return false;
}

bool FourCardPokerGameplayScene::prepareDeal() {
    if (!hasDealtBet()) return false;
    // A hand that is not dealt keeps no bet: its Ante, Queens and Bonus go back.
    for (int h = 0; h < kHands; ++h) {
        if (handHasAnte(h)) continue;
        for (int slot : {kAnteSlot, kQueensSlot, kBonusSlot}) refundBet(h, slot);
    }
    return true;
}

std::vector<int32_t> FourCardPokerGameplayScene::dealRound(shell::Shoe& shoe) {
    round = fcp::Round::deal(handBets(bets), shoe);
    return round->save();
}

void FourCardPokerGameplayScene::onDeal() {
    disableAllChipButtons();
    deActivateBettingAreas();
    deActivateChipBetting();
    cardsDealt = {};
    for (auto& hand : bettingAreas)
        for (engine::MenuItem* area : hand) area->setColor(kWhite);
    std::copy(&bets[0][0], &bets[0][0] + 18, &lastBets[0][0]);
    scheduleOnce([this](float dt) { dealCards2(dt); }, "dealCards2", static_cast<float>(kDealDelay));
}

void FourCardPokerGameplayScene::dealCards2(float) {
    if (isLeaving()) return;
    cardsOnTable = true;
    selectedArea = table_kit::noBettingArea;
    std::vector<engine::ActionPtr> steps;
    // The cards fly in the order the round drew them, one every spacing.
    for (const fcp::DealSlot slot : round->dealOrder()) {
        steps.push_back(engine::callFunc([this, slot] { moveCard(slot.row, slot.position); }));
        steps.push_back(engine::delayTime(kDealCardSpacing));
    }
    steps.push_back(engine::callFunc([this] { displayMenuPullOrLetItRide(); }));
    runAction(engine::sequenceOf(std::move(steps)));
}

void FourCardPokerGameplayScene::moveCard(int row, int card) {
    const engine::Vec2 rest = restingPoint(row, card);
    const engine::Vec2 shift = row == kDealerRow ? kDealerApproach : kHandApproach;
    const engine::Vec2 approach{rest.x + shift.x * visibleSize.width, rest.y + shift.y * visibleSize.height};
    table_kit::dealCard(cardSprites[row][card], approach, rest,
                        [this, row, card] { showFaceCard(row, card); });
    if (row == kDealerRow && card == fcp::kCardsPerHand - 1)
        scheduleOnce([this](float dt) { positionPayoutButtons(dt); }, "positionPayoutButtons",
                     static_cast<float>(kResultButtonsDelay));
}

void FourCardPokerGameplayScene::showFaceCard(int row, int card) {
    // The dealer's faces wait face down for the reveal.
    table_kit::putCardFace(cardSprites[row][card], round->cards(row)[card].image, row != kDealerRow);
    cardsDealt[row] = std::max(cardsDealt[row], card + 1);
}

// ====================================================================== decisions

void FourCardPokerGameplayScene::displayMenuPullOrLetItRide() {
    if (isLeaving()) return;
    enterPhase(table_kit::RoundPhase::deciding);
    for (engine::MenuItem* b : {foldButton, raiseButtons[0], raiseButtons[1], raiseButtons[2]}) {
        b->runAction(
            engine::moveTo(kButtonsRise, {b->getPositionX(), kPlayButtonsYFraction * visibleSize.height}));
        b->setVisible(true);
    }
    currentHand = nextDealtHand(-1);
    scheduleOnce([this](float dt) { growHand(dt); }, "growHand", static_cast<float>(kDecisionDelay));
}

void FourCardPokerGameplayScene::colourFaces(int hand, engine::Color3B colour) {
    for (engine::Sprite* card : cardSprites[hand])
        if (engine::Sprite* face = table_kit::cardFace(card)) face->setColor(colour);
}

void FourCardPokerGameplayScene::colourOtherHandsGrey(int exceptHand) {
    for (int h = 0; h < kHands; ++h)
        if (h != exceptHand) colourFaces(h, kGreyedButton);
}

void FourCardPokerGameplayScene::determineAvailableBettingOptions() {
    const int64_t ante = bets[currentHand][kAnteSlot];
    for (int k = 1; k <= 3; ++k) {
        const bool affordable = table_kit::RoundCoins::canStake(k * ante);
        raiseButtons[k - 1]->setEnabled(affordable);
        raiseButtons[k - 1]->setColor(affordable ? kWhite : kEngineGrey);
    }
    foldButton->setEnabled(true);
}

void FourCardPokerGameplayScene::determineHand() {
    valueLabels[currentHand]->setString(fcp::handName(round->value(currentHand)));
}

void FourCardPokerGameplayScene::showValueHand(float) {
    if (currentHand >= 0 && currentHand < kHands) valueBanners[currentHand]->setVisible(true);
}

void FourCardPokerGameplayScene::determineHandDealer() {
    valueLabels[kDealerRow]->setString(fcp::handName(round->value(kDealerRow)));
    valueBanners[kDealerRow]->setVisible(true);
}

void FourCardPokerGameplayScene::growHand(float) {
    if (isLeaving()) return;
    disableAllChipButtons();
    if (currentHand >= kHands) {
        enterPhase(table_kit::RoundPhase::revealing);
        for (int h = 0; h < kHands; ++h) colourFaces(h, kGreyedButton);
        playReminderLabel->setString("$");
        reveal1rsdDealerCard();
        for (int card = 1; card < fcp::kCardsPerHand; ++card)
            scheduleOnce([this, card](float) { revealDealerCard(card); },
                         "revealDealerCard" + std::to_string(card), static_cast<float>(kRevealTimes[card]));
        return;
    }
    const int h = currentHand;
    scheduleOnce([this](float dt) { showValueHand(dt); }, "showValueHand",
                 static_cast<float>(kShowValueDelay));
    determineAvailableBettingOptions();
    determineHand();
    // The best four grow; the fifth stays small and greyed.
    const fcp::HandValue& value = round->value(h);
    for (int p : value.bestCards) {
        engine::Sprite* card = cardSprites[h][p];
        card->runAction(engine::scaleTo(kGrowSeconds, kGrownCardScale));
        card->setColor(kWhite);
        if (engine::Sprite* face = table_kit::cardFace(card)) {
            face->setColor(kWhite);
            face->setOpacity(255);
        }
    }
    engine::Sprite* fifth = cardSprites[h][value.excludedCard];
    fifth->setColor(kEngineGrey);
    if (engine::Sprite* face = table_kit::cardFace(fifth)) {
        face->setColor(kEngineGrey);
        face->setOpacity(kExcludedFaceOpacity);
    }
    colourOtherHandsGrey(h);
    playReminderLabel->setString(table_kit::dollarText(bets[h][kAnteSlot]));
}

void FourCardPokerGameplayScene::menuLetItRideOrPullBackTouched(engine::MenuItem* item) {
    if (!item || !item->isEnabled() || isLeaving() || !round || currentHand < 0 || currentHand >= kHands)
        return;
    const int h = currentHand;
    if (round->pendingHand() != h) return;
    const int tag = item->getTag();
    const int k = tag - kFoldButtonTag;  // 0 fold, 1..3 the raise
    if (k < 0 || k > 3) return;
    const int64_t play = k * bets[h][kAnteSlot];
    if (k > 0 && !roundCoins.takeRoundStake(play)) {
        determineAvailableBettingOptions();
        return;
    }
    for (engine::MenuItem* b : {foldButton, raiseButtons[0], raiseButtons[1], raiseButtons[2]})
        b->setEnabled(false);
    // A quick decision comes before the banner would show: it stays hidden with the decision taken.
    unschedule("showValueHand");
    valueBanners[h]->setVisible(false);
    round->decide(h, static_cast<fcp::Decision>(k));
    if (k == 0) {
        // A fold risks nothing more, which is what finishing a saved round assumes: no save here.
        recordRound(false);
        foldMarkers[h]->setVisible(true);
    } else {
        bets[h][kPlaySlot] = play;
        raised[h] = true;
        selectedArea = areaTag(h, kPlaySlot);
        arrangeCoins();
        recordRound(true);
        updateCoinBalance();
    }
    scheduleOnce([this](float dt) { shrinkHand(dt); }, "shrinkHand", static_cast<float>(kShrinkDelay));
}

void FourCardPokerGameplayScene::shrinkHand(float) {
    if (isLeaving()) return;
    disableAllChipButtons();
    for (int h = 0; h < kHands; ++h) colourFaces(h, kGreyedButton);
    for (engine::MenuItem* b : {foldButton, raiseButtons[0], raiseButtons[1], raiseButtons[2]})
        b->setEnabled(false);
    if (currentHand >= 0 && currentHand < kHands)
        for (engine::Sprite* card : cardSprites[currentHand])
            card->runAction(engine::scaleTo(kGrowSeconds, cardScale));
    currentHand = nextDealtHand(currentHand);
    scheduleOnce([this](float dt) { growHand(dt); }, "growHand", static_cast<float>(kDecisionDelay));
}

// ====================================================================== the dealer's reveal

void FourCardPokerGameplayScene::reveal1rsdDealerCard() {
    // The banners of the raised hands come back, smaller, under their hands.
    for (int h = 0; h < kHands; ++h) {
        engine::Sprite* banner = valueBanners[h];
        const engine::Size cs = cardSprites[h][2]->getContentSize();
        banner->setScale(kBannerScaleUnder);
        banner->setPosition(0.5f * cs.width, kBannerUnderY * cs.height);
        if (raised[h]) {
            banner->setVisible(true);
            raised[h] = false;
        }
    }
    revealDealerCard(0);
    for (engine::MenuItem* b : {foldButton, raiseButtons[0], raiseButtons[1], raiseButtons[2]})
        b->runAction(engine::moveTo(kButtonsRise, {b->getPositionX(), kDecisionOffY * visibleSize.height}));
}

void FourCardPokerGameplayScene::revealDealerCard(int card) {
    if (isLeaving()) return;
    const engine::Vec2 rest = restingPoint(kDealerRow, card);
    table_kit::turnCard(cardSprites[kDealerRow][card],
                        {rest.x - 0.01f * visibleSize.width, 0.82f * visibleSize.height}, rest,
                        [this, card] { revealCard(card); });
}

void FourCardPokerGameplayScene::revealCard(int card) {
    if (isLeaving()) return;
    table_kit::playFlipCardSound();
    table_kit::showCardFace(cardSprites[kDealerRow][card]);
    if (card != fcp::kCardsPerHand - 1) return;
    determineHandDealer();
    lastActiveHand = round->lastActiveHand();
    // The rules settle every hand now; what the round returns is held at once, so it is paid even if
    // the app ends during the settlement that follows.
    round->settle();
    settleRound(round->totalReturned());
    const int first = nextDealtHand(-1);
    scheduleOnce([this, first](float) { didWeWinHand(first); }, "didWeWinHand",
                 static_cast<float>(kFirstSettlementDelay));
}

// ====================================================================== clearing the cards

void FourCardPokerGameplayScene::takeAwayCardsFunc() {
    cardsOnTable = false;
    beginClearing();
    hidePayoutButtons();
    bettingAreasMenu->setLocalZOrder(kBettingAreasZ);
    std::vector<engine::ActionPtr> steps;
    auto add = [&](int row) {
        steps.push_back(engine::callFunc([this, row] { takeAwayRow(row); }));
        steps.push_back(engine::delayTime(kTakeAwaySpacing));
    };
    // The hands that hold an ante now fly off; the others' cards are parked with the fresh deck.
    for (int h = 0; h < kHands; ++h)
        if (handHasAnte(h)) add(h);
    add(kDealerRow);
    steps.push_back(engine::delayTime(kTakeAwaySpacing));
    steps.push_back(engine::callFunc([this] { newCards(); }));
    runAction(engine::sequenceOf(std::move(steps)));
    determineAvailablePlayButtons();
}

void FourCardPokerGameplayScene::takeAwayRow(int row) {
    table_kit::playFlipCardSound();
    table_kit::takeAwayCards(cardSprites[row], visibleSize, row == kDealerRow ? 0.2 : 0.25);
}

void FourCardPokerGameplayScene::newCards() {
    const engine::Vec2 shoe = table_kit::shoePoint(visibleSize);
    for (int row = 0; row <= kDealerRow; ++row) {
        engine::Sprite* banner = valueBanners[row];
        banner->setVisible(false);
        if (row != kDealerRow) {
            // Back above the hand; a banner once shown under it keeps its smaller scale.
            const engine::Size cs = cardSprites[row][2]->getContentSize();
            banner->setPosition(0.5f * cs.width, cs.height + banner->getContentSize().height);
        }
        for (engine::Sprite* card : cardSprites[row]) {
            card->stopAllActions();
            card->setOpacity(255);
            card->setColor(kWhite);
            table_kit::returnCardToShoe(card, shoe);
        }
    }
    cardsDealt = {};
    endClearing();
    determineAvailablePlayButtons();
}

// ====================================================================== settlement

void FourCardPokerGameplayScene::didWeWinHand(int hand) {
    if (isLeaving()) return;
    colourFaces(hand, kWhite);
    currentHand = hand;
    scheduleOnce([this](float dt) { didWeWin(dt); }, "didWeWin", static_cast<float>(kSettleDelay));
}

void FourCardPokerGameplayScene::didWeWin(float) {
    if (isLeaving() || !round || !round->settled()) return;
    const int h = std::clamp(currentHand, 0, kHands - 1);
    if (!averageBetRecorded) {
        gameManager->setAverageBetPerHand(saturateToInt32(fcp::averageBetPerHand(round->bets())));
        averageBetRecorded = true;
    }
    // Played back as the rules settled it: the scene grades nothing itself.
    const fcp::HandSettlement& s = round->settlement(h);
    for (std::string_view achievement : s.achievements)
        plugins::GameService::unlockAchievement(std::string(achievement));

    std::vector<engine::ActionPtr> steps;
    for (fcp::PayStep step : s.steps) {
        steps.push_back(engine::callFunc([this, h, step] { runPayStep(h, step); }));
        steps.push_back(engine::delayTime(kPayStepSpacing));
    }
    const double t = static_cast<double>(s.steps.size()) * kPayStepSpacing;

    if (h == lastActiveHand) {
        gameManager->saveTotalWinnings(gameFourCardPoker, saturateToInt32(round->net()));
        plugins::GameService::submitScore(std::string(fcp::kTotalWinningsLeaderboard),
                                          gameManager->getTotalWinnings(gameFourCardPoker));
    }

    const auto rows = fcp::resultRows(round->bets()[h], s);
    results.setRows(h, {rows.begin(), rows.end()});
    if (engine::Label* play = results.row(h, 2)) {
        play->setScale(1.f);
        if (s.playOutcome == fcp::PlayOutcome::folded) play->setScaleX(0.8f);
        if (s.playOutcome == fcp::PlayOutcome::wonNoQualify) play->setScaleX(0.7f);
    }

    const int next = nextDealtHand(h);
    if (next < kHands)
        scheduleOnce([this, next](float) { didWeWinHand(next); }, "didWeWinHand",
                     static_cast<float>(t + kNextHandDelay));
    else
        steps.push_back(engine::callFunc([this] { clearPreviousGameForNewGame(); }));
    runAction(engine::sequenceOf(std::move(steps)));
}

void FourCardPokerGameplayScene::runPayStep(int hand, fcp::PayStep step) {
    currentHand = hand;
    switch (step) {
        case fcp::PayStep::takeAwayBonusChips:
            return takeAwayLostChips(hand, kQueensSlot, 0.25);
        case fcp::PayStep::payoutBonus:
            return arrangeCoinsPayout(hand, kQueensSlot);
        case fcp::PayStep::payoutRegular1:
            return arrangeCoinsPayout(hand, kAnteSlot);
        case fcp::PayStep::takeAwayRegularChips1:
            return takeAwayLostChips(hand, kAnteSlot, 0.2);
        case fcp::PayStep::payoutRegular2:
            return arrangeCoinsPayout(hand, kPlaySlot);
        case fcp::PayStep::returnRegular2:
            return takeAwayWinnings(hand, kPlaySlot);
        case fcp::PayStep::takeAwayRegularChips2:
            return takeAwayLostChips(hand, kPlaySlot, 0.2);
        case fcp::PayStep::takeAwayBonus6CardChips:
            return takeAwayLostChips(hand, kBonusSlot, 0.25);
        case fcp::PayStep::payoutBonus6Card:
            return arrangeCoinsPayout(hand, kBonusSlot);
    }
}

void FourCardPokerGameplayScene::arrangeCoinsPayout(int hand, int slot) {
    engine::MenuItem* area = getBettingArea(hand, slot);
    const fcp::HandSettlement& won = round->settlement(hand);
    int64_t amount = 0;
    switch (slot) {
        case kAnteSlot:
            amount = won.anteWin;
            break;
        case kPlaySlot:
            amount = won.playWin;
            break;
        case kQueensSlot:
            amount = won.queensWin;
            break;
        case kBonusSlot:
            amount = won.bonusWin;
            break;
        default:
            return;
    }
    const engine::Size s = area->getContentSize();
    table_kit::PayoutLayout layout;
    layout.startX = 0.3f * s.width;
    layout.startY = whole(1.1 * visibleSize.height);
    layout.riseStep = 0.08f * s.height;
    layout.dropX = 0.2f * s.width;
    // Beside the bet and above it: the winnings stack starts where the bet's chips end.
    layout.dropBaseY =
        whole(0.49 * s.height) + 0.08f * s.height * static_cast<float>(betStacks[hand][slot].count());
    layout.dropStepY = table_kit::chipStackStep(chipButtons);
    payoutStacks[hand][slot].buildPayout(area, amount, constants.payoutStack, layout);

    const std::string key = std::to_string(areaTag(hand, slot));
    engine::Label* label = getBetLabel(hand, slot);
    scheduleOnce(
        [this, label, amount](float) {
            table_kit::popLabel(label, table_kit::dollarText(amount), constants.winLabelPop);
        },
        "displayLabelWinnings" + key, 0.29f);
    scheduleOnce([](float) { table_kit::playWinningChipsSound(); }, "playWinningChipsSound" + key, 0.29f);
    scheduleOnce([this, hand, slot](float) { takeAwayWinnings(hand, slot); }, "takeAwayWinnings" + key,
                 0.42f);
}

void FourCardPokerGameplayScene::takeAwayWinnings(int hand, int slot) {
    const float w = visibleSize.width, h = visibleSize.height;
    // Hand 3's Ante and Play go right, towards the player's side; everything else left.
    const float x = hand == 2 && (slot == kAnteSlot || slot == kPlaySlot) ? 0.1f * w : -0.7f * w;
    const float step = table_kit::chipStackStep(chipButtons);
    table_kit::ChipStack& bet = betStacks[hand][slot];
    payoutStacks[hand][slot].slideTo(x, whole(-0.8 * h) + step * static_cast<float>(bet.count()), step, 0.3);
    bet.slideTo(x, whole(-0.8 * h), step, 0.3);
}

void FourCardPokerGameplayScene::takeAwayLostChips(int hand, int slot, double seconds) {
    if (engine::MenuItem* area = getBettingArea(hand, slot))
        betStacks[hand][slot].slideAllTo({0.1f * area->getContentSize().width, 1.2f * visibleSize.height},
                                         seconds);
}

// ====================================================================== round end

void FourCardPokerGameplayScene::clearPreviousGameForNewGame() {
    if (isLeaving()) return;
    activateBettingAreas();
    averageBetRecorded = false;
    lastActiveHand = 0;
    finishRound([this] {
        displayPayoutButtons();
        selectedArea = table_kit::noBettingArea;
        for (engine::Sprite* marker : foldMarkers) marker->setVisible(false);
        for (int h = 0; h < kHands; ++h)
            for (int slot = 0; slot < 6; ++slot) {
                betStacks[h][slot].clear();
                payoutStacks[h][slot].clear();
            }
        for (engine::MenuItem* b : {foldButton, raiseButtons[0], raiseButtons[1], raiseButtons[2]}) {
            b->setVisible(false);
            b->setEnabled(false);
        }
        const int64_t win = round->largestHandWin();
        if (win > gameManager->getLargestSingleWin()) gameManager->setLargestSingleWin(saturateToInt32(win));
    });
    offerRebet();
    activateBettingAreas();
    updateChipBetting();
}

void FourCardPokerGameplayScene::offerRebet() {
    const bool offered = fcp::rebetOffered(handBets(lastBets), gameManager->getNumberOfCoins());
    if (!offered) {
        std::fill(&bets[0][0], &bets[0][0] + 18, 0);
        std::fill(&lastBets[0][0], &lastBets[0][0] + 18, 0);
    }
    TableScreen::offerRebet(offered);
}

// ====================================================================== hand result panels

void FourCardPokerGameplayScene::positionPayoutButtons(float) {
    unschedule("positionPayoutButtons");
    for (int h = 0; h < kHands; ++h) {
        const engine::Sprite* middle = cardSprites[h][2];
        const engine::Vec2 at{middle->getPositionX(),
                              middle->getPositionY() + 0.7f * middle->getContentSize().height};
        results.place(h, at, at);
    }
}

void FourCardPokerGameplayScene::displayPayoutButtons() {
    for (int h = 0; h < kHands; ++h)
        if (bets[h][kAnteSlot] > 0) results.showButton(h);
}

void FourCardPokerGameplayScene::hidePayoutButtons() { results.hideAll(); }

void FourCardPokerGameplayScene::menuDisplayPayout(engine::MenuItem* item) { results.open(item); }

void FourCardPokerGameplayScene::menuHidePayout(engine::MenuItem* item) { results.close(item); }
