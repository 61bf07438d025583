#include "three_card_poker/ThreeCardPokerGameplayScene.h"

#include <algorithm>
#include <new>

#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"

using namespace tcp::layout;
using table_kit::frameItem;
using table_kit::imageItem;
using table_kit::menuAt;
using table_kit::whole;

namespace {

// Index of a slot in the per-hand arrays (Ante, Play, Pair Plus, Six-Card Bonus), or -1.
constexpr int areaIndex(int slot) {
    const auto* at = std::find(kAreaSlots.begin(), kAreaSlots.end(), slot);
    return at == kAreaSlots.end() ? -1 : static_cast<int>(at - kAreaSlots.begin());
}

bool isSideSlot(int slot) { return slot == kPairPlusSlot || slot == kSixCardSlot; }

}  // namespace

// ====================================================================== construction

engine::Scene* ThreeCardPokerGameplayScene::createScene() {
    return shell::createSceneWith<ThreeCardPokerGameplayScene>();
}

ThreeCardPokerGameplayScene* ThreeCardPokerGameplayScene::create() {
    return shell::createScreen<ThreeCardPokerGameplayScene>();
}

void ThreeCardPokerGameplayScene::loadTable() {
    selectedArea = table_kit::noBettingArea;
    loadMenuBetting();
    loadMenuBettingAreas();
    loadLabels();
    loadPlayingCards();
    loadMenuPullBackOrLetItRide();
    loadMenuPayout();
    clearWagers();
}

void ThreeCardPokerGameplayScene::openBetting() {
    determineAvailableCoins();
    activateBettingAreas();
}

void ThreeCardPokerGameplayScene::loadPlayingCards() {
    // One node at the origin holds the twelve cards, so a tag path finds them apart from the chip
    // buttons (the card 1001 and the 1-coin chip share a tag).
    cardsNode = engine::Node::create();
    cardsNode->setPosition(0, 0);
    addChild(cardsNode, kCardsZ, kCardsNodeTag);
    for (int hand = 0; hand < 3; ++hand)
        for (int c = 0; c < 3; ++c)
            playerCardSprites[hand][c] = table_kit::cardBackAtShoe(
                cardsNode, visibleSize, kPlayerCardScales[hand], playerCardTag(hand, c));
    for (int c = 0; c < 3; ++c)
        dealerCardSprites[c] =
            table_kit::cardBackAtShoe(cardsNode, visibleSize, kDealerCardScale, dealerCardTag(c));
    for (int hand = 0; hand < 3; ++hand) {
        engine::Sprite* third = playerCardSprites[hand][2];
        engine::Sprite* mark = table_kit::frameSprite("Fold_red_bg_fold.png");
        mark->setAnchorPoint({1.f, 0.f});
        mark->setPosition(third->getContentSize().width, 0);
        mark->setVisible(false);
        third->addChild(mark, 10, kFoldMarkTag);
        foldMarks[hand] = mark;
    }
}

void ThreeCardPokerGameplayScene::loadMenuPullBackOrLetItRide() {
    const table_kit::DecisionButtons buttons = table_kit::buildDecisionButtons(
        this, visibleSize, kDecisionButtons, "3C_PLAY", "3C_FOLD",
        [this](engine::MenuItem* item) { menuLetItRideOrPullBackTouched(item); });
    decisionMenu = buttons.menu;
    playButton = buttons.first;
    foldButton = buttons.second;

    playReminder = table_kit::frameSprite("reminder_bet.png");
    playReminder->setAnchorPoint({1.f, 1.f});
    playReminder->setPosition(0, 0.97f * playButton->getContentSize().height);
    playButton->addChild(playReminder, 2, -1);
    playReminder->setScale(0.9f);
    const engine::Size rs = playReminder->getContentSize();
    playReminderLabel = table_kit::fontLabel("$", 0.4f * rs.height);
    playReminderLabel->setColor(kWhite);
    playReminderLabel->setAnchorPoint({1.f, 0.5f});
    playReminderLabel->setPosition(0.82f * rs.width, 0.5f * rs.height);
    playReminder->addChild(playReminderLabel);
}

// ====================================================================== helpers

int64_t ThreeCardPokerGameplayScene::totalAntes() const {
    int64_t sum = 0;
    for (const auto& hand : bets) sum += hand[kAnteSlot];
    return sum;
}

std::array<tcp::HandBets, 3> ThreeCardPokerGameplayScene::handBets(const int64_t (&from)[3][6]) {
    std::array<tcp::HandBets, 3> out;
    for (int h = 0; h < 3; ++h)
        out[h] = {from[h][kAnteSlot], from[h][kPlaySlot], from[h][kPairPlusSlot], from[h][kSixCardSlot]};
    return out;
}

std::vector<PlayingCard> ThreeCardPokerGameplayScene::getPlayerCards(int hand) const {
    if (!round || hand < 0 || hand > 2) return {};
    const auto& cards = round->cards(hand);
    return {cards.begin(), cards.begin() + cardsDealt[hand]};
}

std::vector<PlayingCard> ThreeCardPokerGameplayScene::getDealerCards() const {
    if (!round) return {};
    const auto& cards = round->dealerCards();
    return {cards.begin(), cards.begin() + dealerCardsDealt};
}

engine::MenuItem* ThreeCardPokerGameplayScene::getBettingArea(int hand, int slot) const {
    const int i = areaIndex(slot);
    return hand >= 0 && hand < 3 && i >= 0 ? bettingAreas[hand][i] : nullptr;
}

engine::Label* ThreeCardPokerGameplayScene::getBetLabel(int hand, int slot) const {
    const int i = areaIndex(slot);
    return hand >= 0 && hand < 3 && i >= 0 ? betLabels[hand][i] : nullptr;
}

// ====================================================================== betting

void ThreeCardPokerGameplayScene::loadMenuBetting() {
    chipsMenu = table_kit::loadChipButtons(this, visibleSize, constants.chipRow, chipButtons,
                                           [this](engine::MenuItem* item) { menuPlaceBet(item); });
    chipsMenu->setTag(kChipsMenuTag);
}

void ThreeCardPokerGameplayScene::loadMenuBettingAreas() {
    bettingAreasMenu = menuAt(this, kBettingAreasZ, kBettingAreasMenuTag);
    for (int hand = 0; hand < 3; ++hand)
        for (int i = 0; i < 4; ++i) {
            engine::SpriteMenuItem* item = frameItem(
                kAreaFrames[i], kAreaFrames[i], [this](engine::MenuItem* it) { menuBettingAreaTouched(it); });
            item->setScale(kAreaScale);
            item->setEnabled(false);
            bettingAreas[hand][i] = item;
        }
    const auto placed =
        areaPlacements(visibleSize, bettingAreas[0][0]->getContentSize(),
                       bettingAreas[0][1]->getContentSize(), bettingAreas[0][2]->getContentSize());
    auto decorate = [](engine::Node* area, const char* frame, int z, int tag) {
        engine::Sprite* s = table_kit::frameSprite(frame);
        s->setPosition(0.5f * area->getContentSize().width, 0.5f * area->getContentSize().height);
        area->addChild(s, z, tag);
        return s;
    };
    for (int hand = 0; hand < 3; ++hand) {
        for (int i = 0; i < 4; ++i) {
            engine::MenuItem* item = bettingAreas[hand][i];
            item->setPosition(placed[hand].position[i]);
            item->setRotation(table_kit::kThreeHandRotation[hand]);
            bettingAreasMenu->addItem(item, placed[hand].z[i], areaTag(hand, kAreaSlots[i]));
        }
        decorate(bettingAreas[hand][1], "symbol-play_diamond.png", 2, kAreaDecorationTag)
            ->setColor(kPlayDiamondTint);
        decorate(bettingAreas[hand][0], "symbol-ante_shadow.png", 2, kAreaDecorationTag);
        decorate(bettingAreas[hand][2], "symbol-bonus_on.png", 5, kBonusOnMarkTag)->setVisible(false);
    }
}

void ThreeCardPokerGameplayScene::loadLabels() {
    const float size = 0.5f * bettingAreas[1][1]->getContentSize().width;
    for (int hand = 0; hand < 3; ++hand)
        for (int i = 0; i < 4; ++i) {
            engine::MenuItem* area = bettingAreas[hand][i];
            const engine::Size s = area->getContentSize();
            engine::Label* label = table_kit::fontLabel("$5", size > 0 ? size : 12.f);
            label->setColor({0, 0, 0});
            label->setVisible(false);
            if (hand < 2)
                label->setPosition(-0.2f * s.width, 1.1f * s.height);
            else
                label->setPosition(1.2f * s.width, 1.0f * s.height);
            // The labels stand upright against their area's turn.
            label->setRotation(-table_kit::kThreeHandRotation[hand]);
            area->addChild(label, kBetLabelZ, kBetLabelTag);
            betLabels[hand][i] = label;
        }
}

table_kit::ChipRule ThreeCardPokerGameplayScene::chipRuleFor(int areaTag, bool anteNeedsFive) const {
    const int hand = areaTag / 100 - 1, slot = areaTag % 100;
    return table_kit::antePlayChipRule(totalAntes(), slot == kAnteSlot, handHasAnte(hand), anteNeedsFive);
}

void ThreeCardPokerGameplayScene::enableChips(bool anteNeedsFive) {
    if (selectedArea == table_kit::noBettingArea || isRoundInProgress() || isLeaving())
        disableAllChipButtons();
    else
        table_kit::enableChips(chipButtons, chipRuleFor(selectedArea, anteNeedsFive));
}

void ThreeCardPokerGameplayScene::clearWagers() {
    for (int h = 0; h < 3; ++h)
        for (int s = 0; s < 6; ++s) {
            bets[h][s] = 0;
            betStacks[h][s].clear();
        }
    chipsAccepted = true;
}

void ThreeCardPokerGameplayScene::arrangeCoins() {
    const int hand = selectedArea / 100 - 1, slot = selectedArea % 100;
    engine::MenuItem* area = getBettingArea(hand, slot);
    if (!area) return;
    const bool play = slot == kPlaySlot;
    // Heights follow hand 1's area of the same kind (its Ante for the Play) so all hands line up.
    const float R = bettingAreas[0][play ? 0 : areaIndex(slot)]->getContentSize().height;
    const float width = area->getContentSize().width;
    table_kit::StackLayout layout;
    const auto& fractions = slot == kSixCardSlot ? kSixCardStackX[hand] : kStackX[hand];
    for (int i = 0; i < 7; ++i) layout.x[i] = fractions[i] * width;
    layout.baseY = whole((play ? 0.69 : 0.49) * R);
    layout.stepY = table_kit::chipStackStep(chipButtons);
    betStacks[hand][slot].build(area, bets[hand][slot], constants.betStack, layout);
    displayBetLabel(selectedArea);
    determineAvailablePlayButtons();
}

void ThreeCardPokerGameplayScene::displayBetLabel(int tag) {
    const int hand = tag / 100 - 1, slot = tag % 100;
    engine::Label* label = getBetLabel(hand, slot);
    if (!label) return;
    table_kit::popBetLabel(label, bets[hand][slot], constants.betLabelPop);
}

void ThreeCardPokerGameplayScene::refundBet(int hand, int slot) {
    const int64_t bet = bets[hand][slot];
    if (bet <= 0) return;
    roundCoins.refundStake(bet);
    bets[hand][slot] = 0;
    betStacks[hand][slot].clear();
    updateCoinBalance();
    updateChipBetting();
    determineAvailablePlayButtons();
}

void ThreeCardPokerGameplayScene::menuBettingAreaTouched(engine::MenuItem* item) {
    if (!item || isRoundInProgress() || isLeaving()) return;
    const int tag = item->getTag();
    const int hand = tag / 100 - 1, slot = tag % 100;
    if (hand < 0 || hand > 2 || areaIndex(slot) < 0 || slot == kPlaySlot) return;

    if (isRebetOffered()) {
        chipsAccepted = false;
        if (cardsOnTable) takeAwayCardsFunc();
        clearWagers();
    }
    if (isSideSlot(slot) && !tcp::anteIsDealt(bets[hand][kAnteSlot])) {
        table_kit::playRefusedSound();
        return;
    }
    withdrawRebet();
    if (tag == selectedArea && bets[hand][slot] > 0) {
        refundBet(hand, slot);
        // Side bets cannot stand without their Ante: they come back with it.
        if (slot == kAnteSlot) {
            refundBet(hand, kPairPlusSlot);
            refundBet(hand, kSixCardSlot);
        }
        updateCoinBalance();
        return;
    }
    selectedArea = tag;
    if (cardsOnTable) takeAwayCardsFunc();
    for (int h = 0; h < 3; ++h)
        for (int i : {0, 2, 3}) bettingAreas[h][i]->setColor(kWhite);
    item->setColor(kSelectedArea);
    updateChipBetting();
}

void ThreeCardPokerGameplayScene::menuPlaceBet(engine::MenuItem* item) {
    if (!item || isLeaving()) return;
    if (item == rebetButton) {
        if (isRebetOffered() && !isRoundInProgress()) onRebet();
        return;
    }

    if (!chipsAccepted || isRoundInProgress() || isDealQueued() || selectedArea == table_kit::noBettingArea)
        return;
    const int v = table_kit::chipValueForTag(item->getTag());
    if (v <= 0) return;
    const int hand = selectedArea / 100 - 1, slot = selectedArea % 100;
    if (areaIndex(slot) < 0 || slot == kPlaySlot) return;
    // A lit chip always passes; this keeps a stale call from spending the antes' Plays.
    if (!table_kit::chipAllowed(v, chipRuleFor(selectedArea, false))) return;
    if (!roundCoins.placeStake(v)) return;
    bets[hand][slot] += v;
    arrangeCoins();
    updateChipBetting();
    updateCoinBalance();
}

void ThreeCardPokerGameplayScene::onRebet() {
    if (!rebetCovered()) return;
    const int64_t total = lastBetsTotal();
    rebetButton->setEnabled(false);
    scheduleOnce([this](float dt) { hideRebetButton(dt); }, "hideRebetButton", 0.25f);
    deActivateBettingAreas();
    std::copy(&lastBets[0][0], &lastBets[0][0] + 18, &bets[0][0]);
    // The stacks come back Pair Plus first; an Ante that is not dealt does not.
    for (int h = 0; h < 3; ++h)
        for (int slot : {kPairPlusSlot, kAnteSlot, kSixCardSlot}) {
            const int64_t last = lastBets[h][slot];
            if (slot == kAnteSlot ? !tcp::anteIsDealt(last) : last <= 0) continue;
            if (slot == kPairPlusSlot) bettingAreas[h][2]->setColor(kWhite);
            selectedArea = areaTag(h, slot);
            arrangeCoins();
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

void ThreeCardPokerGameplayScene::menuDealCards(engine::MenuItem*) {
    if (!dealButton || !dealButton->isEnabled()) return;
    disableAllChipButtons();
    dealCards();
}

void ThreeCardPokerGameplayScene::waitToDealCards(float) { dealCards(); }

void ThreeCardPokerGameplayScene::dealCards() { requestDeal(); }

bool ThreeCardPokerGameplayScene::hasDealtBet() const {
    for (int h = 0; h < 3; ++h)
        if (handHasAnte(h)) return true;
    return false;
}

bool ThreeCardPokerGameplayScene::prepareDeal() {
    if (!hasDealtBet()) return false;
    // An ante of 1 to 4 is not dealt, so it and any side bet on a hand without a dealt ante go back.
    for (int h = 0; h < 3; ++h) {
        if (handHasAnte(h)) continue;
        for (int slot : {kAnteSlot, kPairPlusSlot, kSixCardSlot}) refundBet(h, slot);
    }
    updateCoinBalance();
    return true;
}

std::vector<int32_t> ThreeCardPokerGameplayScene::dealRound(shell::Shoe& shoe) {
    round = tcp::Round::deal(handBets(bets), shoe);
    settlement.reset();
    return round->save();
}

void ThreeCardPokerGameplayScene::onDeal() {
    deActivateBettingAreas();
    cardsDealt = {};
    dealerCardsDealt = 0;
    for (auto& hand : bettingAreas)
        for (engine::MenuItem* area : hand) area->setColor(kWhite);
    std::copy(&bets[0][0], &bets[0][0] + 18, &lastBets[0][0]);
    scheduleOnce([this](float dt) { dealCards2(dt); }, "dealCards2", static_cast<float>(kDealDelay));
}

void ThreeCardPokerGameplayScene::dealCards2(float) {
    if (isLeaving()) return;
    cardsOnTable = true;
    selectedArea = table_kit::noBettingArea;
    table_kit::SpacedSteps steps(kDealCardSpacing);
    // The cards fly in the order the round drew them.
    for (int card = 0; card < 3; ++card) {
        for (int h = 0; h < 3; ++h)
            if (round->isDealt(h)) steps.then([this, h] { movePlayerCard(h); });
        steps.then([this, card] { moveDealerCard(card); });
    }
    steps.last([this] { displayMenuPullOrLetItRide(); }).runOn(this);
}

void ThreeCardPokerGameplayScene::movePlayerCard(int hand) {
    const int c = cardsDealt[hand];
    if (c > 2) return;
    const float w = visibleSize.width, h = visibleSize.height;
    const float dx = 0.7f * playerCardSprites[0][0]->getContentSize().width * kCardScale;
    const float offset = static_cast<float>(c - 1) * dx;
    const CardLanding& land = kCardLanding[hand];
    const bool wide = gameManager->getWideBanner();
    const engine::Vec2 first{land.x1 * w + offset, (wide ? land.y1Wide : land.y1) * h};
    const engine::Vec2 second{land.x2 * w + offset, (wide ? land.y2Wide : land.y2) * h};
    table_kit::dealCard(playerCardSprites[hand][c], first, second, [this, hand] { showFaceCardHand(hand); });
}

void ThreeCardPokerGameplayScene::moveDealerCard(int card) {
    const float w = visibleSize.width, h = visibleSize.height;
    const float dx = 0.95f * dealerCardSprites[0]->getContentSize().width;
    const float offset = static_cast<float>(card - 1) * dx;
    table_kit::dealCard(dealerCardSprites[card], {0.49f * w + offset, 0.82f * h},
                        {0.5f * w + offset, 0.81f * h}, [this, card] { showFaceCardDealer(card); });
    if (card == 2)
        scheduleOnce([this](float dt) { positionPayoutButtons(dt); }, "positionPayoutButtons", 0.5f);
}

void ThreeCardPokerGameplayScene::showFaceCardHand(int hand) {
    const int c = cardsDealt[hand];
    if (c > 2) return;
    table_kit::putCardFace(playerCardSprites[hand][c], round->cards(hand)[c].image, true);
    ++cardsDealt[hand];
}

void ThreeCardPokerGameplayScene::showFaceCardDealer(int card) {
    table_kit::putCardFace(dealerCardSprites[card], round->dealerCards()[card].image, false);
    dealerCardsDealt = std::max(dealerCardsDealt, card + 1);
}

void ThreeCardPokerGameplayScene::displayMenuPullOrLetItRide() {
    if (isLeaving()) return;
    enterPhase(table_kit::RoundPhase::deciding);
    slideButton(playButton, kPlayButtonsYFraction);
    slideButton(foldButton, kPlayButtonsYFraction);
    currentHand = handHasAnte(0) ? 0 : handHasAnte(1) ? 1 : 2;
    playButton->setVisible(true);
    foldButton->setVisible(true);
    scheduleOnce([this](float dt) { growHand(dt); }, "growHand", static_cast<float>(kDecisionDelay));
}

void ThreeCardPokerGameplayScene::colourFaces(int hand, engine::Color3B colour) {
    if (!table_kit::cardFace(playerCardSprites[hand][0])) return;
    for (engine::Sprite* card : playerCardSprites[hand])
        if (engine::Sprite* face = table_kit::cardFace(card)) face->setColor(colour);
}

void ThreeCardPokerGameplayScene::updateDecisionButtons() {
    const int64_t ante = bets[currentHand][kAnteSlot];
    // PLAY only when the balance covers it; otherwise the hand can only fold.
    const bool canPlay = table_kit::RoundCoins::canStake(ante);
    playButton->setEnabled(canPlay);
    playButton->setColor(canPlay ? kWhite : kGreyedButton);
    foldButton->setEnabled(true);
}

void ThreeCardPokerGameplayScene::growHand(float) {
    if (isLeaving()) return;
    disableAllChipButtons();
    if (currentHand >= 0 && currentHand <= 2) {
        updateDecisionButtons();
        for (engine::Sprite* card : playerCardSprites[currentHand])
            card->runAction(engine::scaleTo(0.2, 1.f));
        for (int h = 0; h < 3; ++h) colourFaces(h, h == currentHand ? kWhite : kGreyedButton);
        const int64_t ante = bets[currentHand][kAnteSlot];
        playReminderLabel->setString(table_kit::dollarText(ante));
        playReminderLabel->setScaleX(ante > 999 ? 0.8f : 1.f);
        return;
    }
    enterPhase(table_kit::RoundPhase::revealing);
    for (int h = 0; h < 3; ++h) colourFaces(h, kGreyedButton);
    reveal1rsdDealerCard();
    scheduleOnce([this](float dt) { reveal2ndDealerCard(dt); }, "reveal2ndDealerCard",
                 static_cast<float>(kRevealSpacing));
    scheduleOnce([this](float dt) { reveal3rdDealerCard(dt); }, "reveal3rdDealerCard",
                 static_cast<float>(2 * kRevealSpacing));
    playReminderLabel->setString("$");
    playReminderLabel->setScaleX(1.f);
}

void ThreeCardPokerGameplayScene::menuLetItRideOrPullBackTouched(engine::MenuItem* item) {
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
        scheduleOnce([this](float dt) { shrinkHand(dt); }, "shrinkHand", static_cast<float>(kShrinkDelay));
    } else if (item->getTag() == kFoldButtonTag) {
        if (!foldButton->isEnabled()) return;
        playButton->setEnabled(false);
        foldButton->setEnabled(false);
        // A fold risks nothing more, which is what finishing a saved round assumes: no save here.
        round->fold(h);
        recordRound(false);
        foldMarks[h]->setVisible(true);
        scheduleOnce([this](float dt) { shrinkHand(dt); }, "shrinkHand", static_cast<float>(kShrinkDelay));
    }
}

void ThreeCardPokerGameplayScene::shrinkHand(float) {
    if (isLeaving()) return;
    for (int h = 0; h < 3; ++h) colourFaces(h, kGreyedButton);
    playButton->setEnabled(false);
    foldButton->setEnabled(false);
    if (currentHand >= 0 && currentHand <= 2)
        for (engine::Sprite* card : playerCardSprites[currentHand])
            card->runAction(engine::scaleTo(0.2, kCardScale));
    if (currentHand == 0)
        currentHand = handHasAnte(1) ? 1 : handHasAnte(2) ? 2 : 3;
    else if (currentHand == 1)
        currentHand = handHasAnte(2) ? 2 : 3;
    else
        currentHand = 3;
    scheduleOnce([this](float dt) { growHand(dt); }, "growHand", static_cast<float>(kDecisionDelay));
}

void ThreeCardPokerGameplayScene::revealDealerCard(int card) {
    const float w = visibleSize.width, h = visibleSize.height;
    const float d = 1.1f * 0.95f * dealerCardSprites[0]->getContentSize().width;
    const float offset = static_cast<float>(card - 1) * d;
    table_kit::turnCard(dealerCardSprites[card], {0.49f * w + offset, 0.81f * h},
                        {0.5f * w + offset, 0.8f * h}, [this, card] { revealCard(card); });
}

void ThreeCardPokerGameplayScene::reveal1rsdDealerCard() {
    revealDealerCard(0);
    slideButton(playButton, -0.2f);
    slideButton(foldButton, -0.2f);
}

void ThreeCardPokerGameplayScene::revealCard(int card) {
    if (card == 2 && isLeaving()) return;
    table_kit::playFlipCardSound();
    table_kit::showCardFace(dealerCardSprites[card]);
    if (card != 2) return;
    checkDealersHand();
    lastHand = handHasAnte(2) ? 2 : handHasAnte(1) ? 1 : 0;
    const int first = handHasAnte(0) ? 0 : handHasAnte(1) ? 1 : 2;
    scheduleOnce([this, first](float) { didWeWinHand(first); }, "didWeWinHand",
                 static_cast<float>(kFirstSettlementDelay));
}

void ThreeCardPokerGameplayScene::checkDealersHand() {
    // The rules settle every hand now; what the round returns is held at once, so it is paid even if
    // the app ends during the settlement animations.
    settlement = round->settle();
    settleRound(settlement->totalReturned);
}

void ThreeCardPokerGameplayScene::takeAwayCardsFunc() {
    cardsOnTable = false;
    beginClearing();
    for (engine::Sprite* mark : foldMarks) mark->setVisible(false);
    handPanels.hideAll();
    bettingAreasMenu->setLocalZOrder(kBettingAreasZ);
    table_kit::SpacedSteps steps(kTakeAwaySpacing);
    // The cards that are on the table leave, whatever the bets now say.
    for (int h = 0; h < 3; ++h)
        if (cardsDealt[h] > 0) steps.then([this, h] { takeAwayPlayerCards(h); });
    steps.then([this] { takeAwayDealerCards(); })
        .pause(kTakeAwaySpacing)
        .last([this] { newCards(); })
        .runOn(this);
    determineAvailablePlayButtons();
}

void ThreeCardPokerGameplayScene::takeAwayPlayerCards(int hand) {
    table_kit::playFlipCardSound();
    table_kit::takeAwayCards(playerCardSprites[hand], visibleSize, 0.25);
}

void ThreeCardPokerGameplayScene::takeAwayDealerCards() {
    table_kit::playFlipCardSound();
    table_kit::takeAwayCards(dealerCardSprites, visibleSize, 0.2);
}

void ThreeCardPokerGameplayScene::newCards() {
    for (int h = 0; h < 3; ++h)
        table_kit::restAtShoe(playerCardSprites[h], visibleSize, kPlayerCardScales[h]);
    table_kit::restAtShoe(dealerCardSprites, visibleSize);
    cardsDealt = {};
    dealerCardsDealt = 0;
    endClearing();
    determineAvailablePlayButtons();
}

// ====================================================================== settlement

void ThreeCardPokerGameplayScene::didWeWinHand(int hand) {
    if (isLeaving()) return;
    colourFaces(hand, kWhite);
    currentHand = hand;
    scheduleOnce([this](float dt) { didWeWin(dt); }, "didWeWin", static_cast<float>(kSettleDelay));
}

void ThreeCardPokerGameplayScene::didWeWin(float) {
    if (isLeaving() || !settlement) return;
    const int h = currentHand == 0 || currentHand == 1 ? currentHand : 2;
    if (!averageBetRecorded) {
        gameManager->setAverageBetPerHand(tcp::averageBetPerHand(handBets(bets)));
        averageBetRecorded = true;
    }
    if (!settlement->hands[h]) return;
    // Played back as the rules settled it: the scene grades nothing itself.
    const tcp::HandSettlement& s = *settlement->hands[h];
    for (std::string_view achievement : s.achievements)
        plugins::GameService::unlockAchievement(std::string(achievement));

    table_kit::SpacedSteps steps(kPayStepSpacing);
    for (tcp::PayStep step : s.steps) steps.then([this, h, step] { runPayStep(h, step); });
    steps.pause(2 * kPayStepSpacing);
    // The next hand starts one spacing after this hand's last step, then waits its own delay.
    const double sum = static_cast<double>(s.steps.size() + 1) * kPayStepSpacing;

    if (h == lastHand) recordRoundTotal(settlement->net());

    const auto rows = tcp::resultRows(round->bets()[h], s);
    handPanels.setRows(h, {rows.begin(), rows.end()});
    // The Play row's longer texts are narrowed to fit.
    if (engine::Label* play = handPanels.row(h, 2)) {
        play->setScale(1.f);
        if (s.playOutcome == tcp::PlayOutcome::folded) play->setScaleX(0.8f);
        if (s.playOutcome == tcp::PlayOutcome::wonNoQualify) play->setScaleX(0.7f);
    }

    int next = -1;
    for (int later = h + 1; later < 3 && next < 0; ++later)
        if (handHasAnte(later)) next = later;
    if (next >= 0)
        scheduleOnce([this, next](float) { didWeWinHand(next); }, "didWeWinHand",
                     static_cast<float>(sum + kNextHandDelay));
    else
        steps.last([this] { clearPreviousGameForNewGame(); });
    steps.runOn(this);
}

void ThreeCardPokerGameplayScene::runPayStep(int hand, tcp::PayStep step) {
    currentHand = hand;
    const PayStepShow show = payStepShow(step);
    if (show.paid)
        buildPayout(hand, show.slot);
    else if (show.seconds > 0)
        takeAwayLostChips(hand, show.slot, show.seconds);
    else  // the Play comes back unpaid: its chips leave as a win's would
        betStacks[hand][kPlaySlot].slideTo(hand == 2 ? 0.1f * visibleSize.width : -0.7f * visibleSize.width,
                                           -0.8f * visibleSize.height, table_kit::chipStackStep(chipButtons),
                                           0.3);
}

void ThreeCardPokerGameplayScene::clearPreviousGameForNewGame() {
    if (isLeaving()) return;
    averageBetRecorded = false;
    lastHand = 0;
    finishRound([this] {
        displayPayoutButtons();
        selectedArea = table_kit::noBettingArea;
        for (int h = 0; h < 3; ++h)
            for (int slot = 0; slot < 6; ++slot) {
                betStacks[h][slot].clear();
                payoutStacks[h][slot].clear();
            }
        updateCoinBalance();
        for (engine::MenuItem* b : {playButton, foldButton}) {
            b->setVisible(false);
            b->setEnabled(false);
        }
        for (const auto& hand : settlement->hands)
            if (hand) recordHandWin(hand->net());
    });
    offerRebet();
    disableAllChipButtons();
    activateBettingAreas();
}

bool ThreeCardPokerGameplayScene::rebetCovered() const {
    // The balance must cover the bets and the Play of every ante.
    return lastBetsTotal() > 0 && table_kit::RoundCoins::canStake(tcp::rebetRequirement(handBets(lastBets)));
}

int64_t ThreeCardPokerGameplayScene::lastBetsTotal() const {
    int64_t total = 0;
    for (const auto& hand : lastBets)
        for (int64_t b : hand) total += b;
    return total;
}

void ThreeCardPokerGameplayScene::offerRebet() {
    const bool offered = rebetCovered();
    if (!offered) {
        std::fill(&bets[0][0], &bets[0][0] + 18, 0);
        std::fill(&lastBets[0][0], &lastBets[0][0] + 18, 0);
    }
    TableScreen::offerRebet(offered);
}

// ====================================================================== payout stacks

void ThreeCardPokerGameplayScene::buildPayout(int hand, int slot) {
    engine::MenuItem* area = getBettingArea(hand, slot);
    const tcp::HandSettlement& won = *settlement->hands[hand];
    // A won Play is paid even money: its payout stack is the Play itself.
    const int64_t amount = slot == kAnteSlot       ? won.anteWinnings
                           : slot == kPlaySlot     ? bets[hand][kPlaySlot]
                           : slot == kPairPlusSlot ? won.pairPlusWinnings
                                                   : won.sixCardWinnings;
    const table_kit::PayoutDrop drop{area,   &payoutStacks[hand][slot], betStacks[hand][slot].count(),
                                     amount, getBetLabel(hand, slot),   std::to_string(areaTag(hand, slot))};
    table_kit::dropPayout(this, drop, visibleSize, table_kit::chipStackStep(chipButtons),
                          constants.payoutStack, constants.winLabelPop,
                          [this, hand, slot] { collectWinnings(hand, slot); });
}

void ThreeCardPokerGameplayScene::collectWinnings(int hand, int slot) {
    const bool right = hand == 2 && (slot == kAnteSlot || slot == kPlaySlot);
    table_kit::collectWin(betStacks[hand][slot], payoutStacks[hand][slot],
                          right ? table_kit::kCollectRightX : table_kit::kCollectLeftX, visibleSize,
                          table_kit::chipStackStep(chipButtons));
}

void ThreeCardPokerGameplayScene::takeAwayLostChips(int hand, int slot, double seconds) {
    table_kit::takeAwayLostChips(getBettingArea(hand, slot), betStacks[hand][slot], visibleSize, seconds);
}

// ====================================================================== hand payout panels

void ThreeCardPokerGameplayScene::loadMenuPayout() {
    table_kit::HandPanelsStyle style;
    style.buttonZ = kPayoutButtonsZ;
    style.panelZ = kHandPayoutZ;
    style.firstButtonMenuTag = payoutButtonMenuTag(0);
    style.firstPanelMenuTag = handPayoutMenuTag(0);
    style.rowY = {kResultRowY.begin(), kResultRowY.end()};
    handPanels.build(
        this, style, 3, 0.1f * playReminder->getContentSize().height,
        [this](engine::MenuItem* item) { menuDisplayPayout(item); },
        [this](engine::MenuItem* item) { menuHidePayout(item); });
    positionPayoutButtons(0);
}

void ThreeCardPokerGameplayScene::positionPayoutButtons(float) {
    unschedule("positionPayoutButtons");
    for (int n = 0; n < 3; ++n) {
        const engine::Sprite* c1 = playerCardSprites[n][0];
        const engine::Sprite* c2 = playerCardSprites[n][1];
        handPanels.place(n,
                         {c2->getPositionX() + 0.2f * c2->getContentSize().width,
                          c2->getPositionY() + 0.7f * c2->getContentSize().height},
                         {c1->getPositionX(), c1->getPositionY() + 0.7f * c1->getContentSize().height});
    }
}

void ThreeCardPokerGameplayScene::displayPayoutButtons() {
    for (int n = 0; n < 3; ++n)
        if (bets[n][kAnteSlot] >= 1) handPanels.showButton(n);
}
