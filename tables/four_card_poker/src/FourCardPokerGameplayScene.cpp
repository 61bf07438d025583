/*
 * Plays a round on screen: three hands and a dealer row are dealt, each hand folds or raises, the
 * dealer is revealed, and the results are paid and cleared away. A Round object owns cards,
 * decisions and results; the scene animates them. Control runs on timers and callbacks: dealCards2
 * leads to displayMenuPullOrLetItRide, then growHand waits for a button, whose handler schedules
 * shrinkHand, which moves on and schedules growHand again. Once currentHand reaches kHands,
 * growHand starts the reveal, and the dealer's fifth card settles the round. currentHand is shared
 * by these steps, so its changes must keep their order.
 */
#include "four_card_poker/FourCardPokerGameplayScene.h"

#include <algorithm>
#include <new>

#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"

using namespace fcp::layout;
using fcp::kDealerRow;
using fcp::kHands;
using screen_kit::frameItem;
using screen_kit::menuAt;
using table_kit::whole;

namespace {

// A hand name's text size on its value banner: 0.55 of the banner's height.
float valueTextSize(const engine::Sprite* banner) {
    const float bh = banner->getContentSize().height;
    // A banner 40 high gives text of size 22; one without height falls back to 12, so that the
    // label never gets size zero.
    return bh > 0 ? 0.55f * bh : 12.f;
}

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

void FourCardPokerGameplayScene::loadTable() {
    grid.select(table_kit::noBettingArea);
    raised = {};
    chipsAccepted = true;
    averageBetRecorded = false;
    lastActiveHand = 0;
    loadChips(kChipsMenuTag);
    loadBettingAreas(betGrid(!gameManager->getWideBanner()));
    loadPlayingCards();
    loadMenuPullBackOrLetItRide();
    // The decision menu step above sets up playReminderPanel, whose height is read here, so it
    // must run first.
    loadHandPanels(resultsStyle(), 0.1f * playReminderPanel->getContentSize().height);
    // The cards still lie at the shoe at this moment, so this is only a first placing; moveCard
    // schedules another once the dealer's last card is dealt.
    positionPayoutButtons(0);
    clearWagers();
}

// Spreads a row evenly about its middle card: card 0 gets offset -2, card 2 gets 0 and card 4 gets
// +2. The card width is the unscaled one, so a player row multiplies its step by cardScale to keep
// the spacing in proportion. The row's first sprite must exist already.
engine::Vec2 FourCardPokerGameplayScene::restingPoint(int row, int card) const {
    const float w = visibleSize.width, h = visibleSize.height;
    const float cw = cardSprites[row][0]->getContentSize().width;
    const float offset = static_cast<float>(card - 2);
    if (row == kDealerRow) return {kDealerX * w + offset * kDealerCardStep * cw, kDealerY * h};
    const auto& ys = gameManager->getWideBanner() ? kHandYWide : kHandY;
    return {kHandX[row] * w + offset * kHandCardStep * cw * cardScale, ys[row] * h};
}

// Builds the sprites once, stacked at the shoe. newCards later hands these same sprites back to
// the shoe, so pointers kept in cardSprites, valueBanners, valueLabels and foldMarkers stay in use
// from round to round.
void FourCardPokerGameplayScene::loadPlayingCards() {
    const engine::Vec2 shoe = table_kit::shoePoint(visibleSize);
    // One node at the origin holds the twenty cards, so a tag path finds them apart from the chip
    // buttons (the card 1001 and the 1-coin chip share a tag).
    cardsNode = engine::Node::create();
    cardsNode->setPosition(0, 0);
    addChild(cardsNode, kCardsZ, kCardsNodeTag);
    for (int row = 0; row <= kDealerRow; ++row) {
        for (int c = 0; c < fcp::kCardsPerHand; ++c) {
            engine::Sprite* card = screen_kit::frameSprite("lir_gp-card.png");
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
        // An empty sprite takes the place of an image that can't be loaded, because the lines
        // below and showHandName need a banner to measure and to hang the label on.
        if (!banner) banner = engine::Sprite::createEmpty();
        const float bh = banner->getContentSize().height;
        banner->setAnchorPoint({0.5f, 1.f});
        // The anchor is the top centre, so y is the banner's upper edge in the card's own
        // coordinates. With a card 200 high and a banner 40 high, a player's banner hangs from
        // 240, above the card, and the dealer's from 120, across it.
        banner->setPosition(0.5f * cs.width, row == kDealerRow ? cs.height - 2.f * bh : cs.height + bh);
        banner->setScale(kBannerScale);
        banner->setVisible(false);
        // As a child of the middle card the banner moves and scales with it, so no separate
        // animation is needed when the hand is dealt or grows.
        middle->addChild(banner, kValueBannerZ, kValueBannerTag);
        valueBanners[row] = banner;
        // The text is only a start value: showHandName writes the real name before the banner is
        // made visible.
        engine::Label* label = screen_kit::fontLabel("3 of a Kind", valueTextSize(banner));
        label->setColor(kWhite);
        label->setPosition(0.5f * banner->getContentSize().width, 0.5f * bh);
        banner->addChild(label, kValueLabelZ, kValueLabelTag);
        valueLabels[row] = label;
        // The dealer never folds, so foldMarkers has entries for the player hands alone.
        if (row == kDealerRow) continue;
        engine::Sprite* fifth = cardSprites[row][4];
        engine::Sprite* marker = screen_kit::frameSprite("Fold_red_bg_fold.png");
        marker->setAnchorPoint({1.f, 1.f});
        marker->setPosition(fifth->getContentSize().width, fifth->getContentSize().height);
        marker->setVisible(false);
        fifth->addChild(marker, kFoldMarkZ, kFoldMarkTag);
        foldMarkers[row] = marker;
    }
    // restingPoint uses this for the card spacing and shrinkHand for the size a hand returns to,
    // so it has to be set before the first deal.
    cardScale = kCardScale;
}

void FourCardPokerGameplayScene::loadMenuPullBackOrLetItRide() {
    const float w = visibleSize.width, h = visibleSize.height;
    decisionMenu = menuAt(this, kButtonsMenuZ, kDecisionMenuTag);
    auto onDecision = [this](engine::MenuItem* item) { menuLetItRideOrPullBackTouched(item); };
    auto button = [&](const char* normal, const char* pressed) {
        // The image names are looked up through LanguageManager, so a language can have its own
        // button artwork. A button starts disabled and hidden; displayMenuPullOrLetItRide shows it
        // and determineAvailableBettingOptions enables it.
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
    decisionMenu->addItem(foldButton, kButtonZ, kFoldButtonTag);
    engine::MenuItem* previous = foldButton;
    for (int k = 0; k < 3; ++k) {
        // The buttons are anchored at their lower right corner, so x is a right edge, and each
        // step left is measured by the width of the button placed just before.
        x -= kDecisionButtonStep * previous->getContentSize().width;
        raiseButtons[k]->setPosition(x, kHiddenButtonYFraction * h);
        // The touch handler finds the choice as the tag minus kFoldButtonTag, so the raise tags
        // must follow the fold tag without a gap.
        decisionMenu->addItem(raiseButtons[k], kButtonZ, kRaise1xButtonTag + k);
        previous = raiseButtons[k];
    }

    // The bet reminder rides on RAISE 3X. Four buttons leave no room beside the row, where it would
    // lie over the chips, so it stands above the row's right end, clear of the middle hand's cards.
    engine::MenuItem* raise3x = raiseButtons[2];
    addPlayReminder(raise3x, 0.9f, 0.4f, 12.f);
    const engine::Size rs = raise3x->getContentSize();
    // The panel is a child of RAISE 3X, so the distance to FOLD's right edge is divided by the
    // button's scale to get the child's units. With FOLD at 900, RAISE 3X at 600 and a scale of
    // 0.5, the distance is 600; a button 200 wide then puts the panel's right edge at 800 in those
    // units, which is 900 in the menu.
    const float toFoldEdge = (foldButton->getPositionX() - raise3x->getPositionX()) / raise3x->getScaleX();
    playReminderPanel->setAnchorPoint({1.f, 0.f});
    playReminderPanel->setPosition(rs.width + toFoldEdge, kReminderLift * rs.height);
}

// ====================================================================== helpers

const fcp::HandSettlement* FourCardPokerGameplayScene::getSettlement(int hand) const {
    // Null covers three cases: no round yet, a round not settled, and a hand that was not dealt.
    // Otherwise the pointer leads into the current round and must not be kept past the next deal.
    if (!round || !round->settled() || !round->dealt(hand)) return nullptr;
    return &round->settlement(hand);
}

std::vector<PlayingCard> FourCardPokerGameplayScene::getCards(int row) const {
    if (!round || row < 0 || row > kDealerRow) return {};
    const auto& cards = round->cards(row);
    // Returns just the cards counted in cardsDealt: a count of 3 gives the first three of the row.
    // The count has to stay between 0 and 5.
    return {cards.begin(), cards.begin() + cardsDealt[row]};
}

// ====================================================================== betting

// ====================================================================== the deal

std::vector<int32_t> FourCardPokerGameplayScene::dealRound(shell::Shoe& shoe) {
    round = fcp::Round::deal(grid.handBets<fcp::HandBets>(), shoe);
    // The words hold the bets and cards with every decision still open, in the layout that
    // Round::load reads back.
    return round->save();
}

void FourCardPokerGameplayScene::onDeal() {
    disableAllChipButtons();
    deActivateChipBetting();
    AnteTable::onDeal();
}

void FourCardPokerGameplayScene::dealCards2(float) {
    if (isLeaving()) return;
    cardsOnTable = true;
    grid.select(table_kit::noBettingArea);
    std::vector<engine::ActionPtr> steps;
    // The cards fly in the order the round drew them, one every spacing.
    for (const fcp::DealSlot slot : round->dealOrder()) {
        // The slot is captured by value, because the callback runs long after this loop has ended.
        steps.push_back(engine::callFunc([this, slot] { moveCard(slot.row, slot.position); }));
        steps.push_back(engine::delayTime(kDealCardSpacing));
    }
    // The buttons come one spacing after the last card sets off. Three dealt hands make 20 slots
    // and so 20 spacings; a single hand makes 10.
    steps.push_back(engine::callFunc([this] { displayMenuPullOrLetItRide(); }));
    runAction(engine::sequenceOf(std::move(steps)));
}

void FourCardPokerGameplayScene::moveCard(int row, int card) {
    const engine::Vec2 rest = restingPoint(row, card);
    const engine::Vec2 shift = row == kDealerRow ? kDealerApproach : kHandApproach;
    // The shift is a fraction of the screen: 0.1 across on a screen 1000 wide puts the approach
    // point 100 to the right of the resting point.
    const engine::Vec2 approach{rest.x + shift.x * visibleSize.width, rest.y + shift.y * visibleSize.height};
    table_kit::dealCard(cardSprites[row][card], approach, rest,
                        [this, row, card] { showFaceCard(row, card); });
    // The dealer's fifth card closes every deal order. The delay lets the cards come to rest,
    // since positionPayoutButtons reads the positions the middle cards have at that time.
    if (row == kDealerRow && card == fcp::kCardsPerHand - 1)
        scheduleOnce([this](float dt) { positionPayoutButtons(dt); }, "positionPayoutButtons",
                     static_cast<float>(kResultButtonsDelay));
}

void FourCardPokerGameplayScene::showFaceCard(int row, int card) {
    // The dealer's faces wait face down for the reveal.
    screen_kit::putCardFace(cardSprites[row][card], round->cards(row)[card].image, row != kDealerRow);
    // Reported for the dealer's cards too, although their faces are still hidden.
    faceShown(row, card);
}

// ====================================================================== decisions

void FourCardPokerGameplayScene::displayMenuPullOrLetItRide() {
    if (isLeaving()) return;
    enterPhase(table_kit::RoundPhase::deciding);
    // The buttons rise into view but don't react yet; growHand enables them when the first hand is
    // ready for its decision.
    for (engine::MenuItem* b : {foldButton, raiseButtons[0], raiseButtons[1], raiseButtons[2]}) {
        b->runAction(
            engine::moveTo(kButtonsRise, {b->getPositionX(), kPlayButtonsYFraction * visibleSize.height}));
        b->setVisible(true);
    }
    // Searching on from -1 lets hand 0 be found as well; shrinkHand makes the same call with the
    // hand just played.
    currentHand = grid.nextDealtHand(-1);
    scheduleOnce([this](float dt) { growHand(dt); }, "growHand", static_cast<float>(kDecisionDelay));
}

void FourCardPokerGameplayScene::colourFaces(int hand, engine::Color3B colour) {
    table_kit::colourFaces(cardSprites[hand], colour);
}

void FourCardPokerGameplayScene::colourOtherHandsGrey(int exceptHand) {
    for (int h = 0; h < kHands; ++h)
        if (h != exceptHand) colourFaces(h, kGreyedButton);
}

void FourCardPokerGameplayScene::determineAvailableBettingOptions() {
    // Each raise is a multiple of this hand's own Ante. With an Ante of 50 the three checks are
    // for 50, 100 and 150, so a player able to stake 120 can press 1X and 2X while 3X is grey.
    const int64_t ante = grid.bet(currentHand, kAnteSlot);
    for (int k = 1; k <= 3; ++k) {
        const bool affordable = screen_kit::RoundCoins::canStake(k * ante);
        raiseButtons[k - 1]->setEnabled(affordable);
        raiseButtons[k - 1]->setColor(affordable ? kWhite : kEngineGrey);
    }
    // Folding stakes nothing, so it is open even when no raise can be afforded.
    foldButton->setEnabled(true);
}

// The hand's name in the player's language, on its banner: a longer language's name is made smaller
// until it fits, each name starting from the banner's own text size.
void FourCardPokerGameplayScene::showHandName(int row) {
    engine::Label* label = valueLabels[row];
    const std::string key = fcp::handNameKey(round->value(row));
    label->setFontSize(valueTextSize(valueBanners[row]));
    // A value without a name has an empty key, which clears the label instead of being looked up.
    label->setString(key.empty() ? std::string() : LanguageManager::getString(key));
    // A banner 200 wide leaves 184 for the name.
    label->shrinkToFit({0.92f * valueBanners[row]->getContentSize().width, 0});
}

void FourCardPokerGameplayScene::determineHand() { showHandName(currentHand); }

void FourCardPokerGameplayScene::showValueHand(float) {
    if (currentHand >= 0 && currentHand < kHands) valueBanners[currentHand]->setVisible(true);
}

void FourCardPokerGameplayScene::determineHandDealer() {
    showHandName(kDealerRow);
    valueBanners[kDealerRow]->setVisible(true);
}

// Opens the decision for currentHand or, when no dealt hand is left, starts the dealer's reveal.
// It runs once for each dealt hand and one last time with currentHand at kHands.
void FourCardPokerGameplayScene::growHand(float) {
    if (isLeaving()) return;
    disableAllChipButtons();
    if (currentHand >= kHands) {
        enterPhase(table_kit::RoundPhase::revealing);
        for (int h = 0; h < kHands; ++h) colourFaces(h, kGreyedButton);
        // No hand is asking for a bet any more, so the reminder keeps its sign but loses its
        // amount.
        playReminderLabel->setString("$");
        reveal1rsdDealerCard();
        // Card 0 is turned at once by the call above. The other four each get a timer with a name
        // of its own, so that all can be pending together.
        for (int card = 1; card < fcp::kCardsPerHand; ++card)
            scheduleOnce([this, card](float) { revealDealerCard(card); },
                         "revealDealerCard" + std::to_string(card), static_cast<float>(kRevealTimes[card]));
        return;
    }
    const int h = currentHand;
    // The timer is set before determineHand writes the name but fires after it. The touch handler
    // cancels it by this same name, so the two strings must match.
    scheduleOnce([this](float dt) { showValueHand(dt); }, "showValueHand",
                 static_cast<float>(kShowValueDelay));
    determineAvailableBettingOptions();
    determineHand();
    // The best four grow; the fifth stays small and greyed.
    const fcp::HandValue& value = round->value(h);
    // The entries are positions within the row: if excludedCard is 2, these are 0, 1, 3 and 4.
    // After an earlier decision shrinkHand has greyed all hands, so these cards need their white
    // back.
    for (int p : value.bestCards) {
        engine::Sprite* card = cardSprites[h][p];
        card->runAction(engine::scaleTo(kGrowSeconds, kGrownCardScale));
        card->setColor(kWhite);
        // The face is a sprite of its own, so it is coloured separately from the card under it,
        // and it is skipped if the card has none.
        if (engine::Sprite* face = screen_kit::cardFace(card)) {
            face->setColor(kWhite);
            face->setOpacity(255);
        }
    }
    engine::Sprite* fifth = cardSprites[h][value.excludedCard];
    fifth->setColor(kEngineGrey);
    if (engine::Sprite* face = screen_kit::cardFace(fifth)) {
        face->setColor(kEngineGrey);
        face->setOpacity(kExcludedFaceOpacity);
    }
    colourOtherHandsGrey(h);
    playReminderLabel->setString(screen_kit::dollarText(grid.bet(h, kAnteSlot)));
}

// Handles all four buttons. The order matters: check the touch, take the stake, disable the
// buttons, tell the round, then show the result and schedule shrinkHand.
void FourCardPokerGameplayScene::menuLetItRideOrPullBackTouched(engine::MenuItem* item) {
    if (!item || !item->isEnabled() || isLeaving() || !round || currentHand < 0 || currentHand >= kHands)
        return;
    const int h = currentHand;
    // The round takes decisions strictly in hand order, so a touch counts only if the hand on
    // screen is the one the round is waiting for.
    if (round->pendingHand() != h) return;
    const int tag = item->getTag();
    const int k = tag - kFoldButtonTag;  // 0 fold, 1..3 the raise
    if (k < 0 || k > 3) return;
    // With an Ante of 50, RAISE 2X gives k = 2 and a Play of 100; a fold gives 0.
    const int64_t play = k * grid.bet(h, kAnteSlot);
    // The stake is taken before the round hears of the raise. If it is refused, the decision stays
    // open and the buttons are set anew for what can be paid.
    if (k > 0 && !roundCoins.takeRoundStake(play)) {
        determineAvailableBettingOptions();
        return;
    }
    // currentHand doesn't change until shrinkHand runs, so the buttons are shut at once to keep a
    // second touch out of the delay.
    for (engine::MenuItem* b : {foldButton, raiseButtons[0], raiseButtons[1], raiseButtons[2]})
        b->setEnabled(false);
    // A quick decision comes before the banner would show: it stays hidden with the decision taken.
    unschedule("showValueHand");
    valueBanners[h]->setVisible(false);
    // The cast relies on Decision counting from fold at 0 to the triple raise at 3. The call must
    // come before recordRound, so that the fold is part of the round being recorded.
    round->decide(h, static_cast<fcp::Decision>(k));
    if (k == 0) {
        // A fold risks nothing more, which is what finishing a saved round assumes: no save here.
        recordRound(false);
        foldMarkers[h]->setVisible(true);
    } else {
        // Remembered so that reveal1rsdDealerCard brings back the banners of raised hands only.
        raised[h] = true;
        showPlay(h, play);
    }
    scheduleOnce([this](float dt) { shrinkHand(dt); }, "shrinkHand", static_cast<float>(kShrinkDelay));
}

void FourCardPokerGameplayScene::shrinkHand(float) {
    if (isLeaving()) return;
    disableAllChipButtons();
    for (int h = 0; h < kHands; ++h) colourFaces(h, kGreyedButton);
    for (engine::MenuItem* b : {foldButton, raiseButtons[0], raiseButtons[1], raiseButtons[2]})
        b->setEnabled(false);
    // All five cards get the action, so the fifth, which did not grow, needs no case of its own.
    if (currentHand >= 0 && currentHand < kHands)
        for (engine::Sprite* card : cardSprites[currentHand])
            card->runAction(engine::scaleTo(kGrowSeconds, cardScale));
    // Moves on only after the shrink actions above, which still need the old hand. With no dealt
    // hand left this becomes kHands, which growHand takes as the sign to reveal the dealer.
    currentHand = grid.nextDealtHand(currentHand);
    scheduleOnce([this](float dt) { growHand(dt); }, "growHand", static_cast<float>(kDecisionDelay));
}

// ====================================================================== the dealer's reveal

void FourCardPokerGameplayScene::reveal1rsdDealerCard() {
    // The banners of the raised hands come back, smaller, under their hands.
    for (int h = 0; h < kHands; ++h) {
        engine::Sprite* banner = valueBanners[h];
        const engine::Size cs = cardSprites[h][2]->getContentSize();
        // Hidden banners are moved and scaled too, so position and size are the same for folded
        // and raised hands; visibility alone tells them apart.
        banner->setScale(kBannerScaleUnder);
        banner->setPosition(0.5f * cs.width, kBannerUnderY * cs.height);
        if (raised[h]) {
            banner->setVisible(true);
            // Its one use is over, so the flag is already false when the next round starts.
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
    // The card turns by way of a point slightly left of its place: on a screen 1000 by 600 that is
    // 10 to the left, at height 492. revealCard is the callback that puts the face on show.
    table_kit::turnCard(cardSprites[kDealerRow][card],
                        {rest.x - 0.01f * visibleSize.width, 0.82f * visibleSize.height}, rest,
                        [this, card] { revealCard(card); });
}

void FourCardPokerGameplayScene::revealCard(int card) {
    if (isLeaving()) return;
    table_kit::playFlipCardSound();
    screen_kit::showCardFace(cardSprites[kDealerRow][card]);
    // The first four cards stop here. The fifth has to be the last one turned, because what
    // follows names the dealer's whole hand and settles the round.
    if (card != fcp::kCardsPerHand - 1) return;
    determineHandDealer();
    lastActiveHand = round->lastActiveHand();
    // The rules settle every hand now; what the round returns is held at once, so it is paid even if
    // the app ends during the settlement that follows.
    round->settle();
    // totalReturned adds up results that settle() has just filled in, so the two calls can't
    // change places.
    settleRound(round->totalReturned());
    // currentHand stands at kHands after the decisions, so the first hand to settle is looked up
    // afresh.
    const int first = grid.nextDealtHand(-1);
    scheduleOnce([this, first](float) { didWeWinHand(first); }, "didWeWinHand",
                 static_cast<float>(kFirstSettlementDelay));
}

// ====================================================================== clearing the cards

void FourCardPokerGameplayScene::takeAwayCardsFunc() {
    cardsOnTable = false;
    beginClearing();
    hidePayoutButtons();
    grid.menu()->setLocalZOrder(kBettingAreasZ);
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
    // The extra spacing gives the dealer's row time to leave. With three hands the rows go at 0,
    // 1, 2 and 3 spacings and newCards follows at 5.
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
        // The dealer's banner stays in its place through the round, so hiding is enough; the
        // players' banners were moved by reveal1rsdDealerCard and must go back.
        banner->setVisible(false);
        if (row != kDealerRow) {
            // Back above the hand; a banner once shown under it keeps its smaller scale.
            const engine::Size cs = cardSprites[row][2]->getContentSize();
            banner->setPosition(0.5f * cs.width, cs.height + banner->getContentSize().height);
        }
        for (engine::Sprite* card : cardSprites[row]) {
            // Actions still running are stopped first; otherwise an unfinished flight or fade
            // would go on changing the card after it has been reset.
            card->stopAllActions();
            card->setOpacity(255);
            card->setColor(kWhite);
            table_kit::returnCardToShoe(card, shoe);
        }
    }
    cardsBackAtShoe();
}

// ====================================================================== settlement

void FourCardPokerGameplayScene::didWeWin(float) {
    if (isLeaving() || !round || !round->settled()) return;
    // After the decisions currentHand can be one past the last hand, and bets()[h] below needs a
    // valid index.
    const int h = std::clamp(currentHand, 0, kHands - 1);
    // This method runs hand by hand but the average belongs to the round, so the flag lets it
    // through once; clearPreviousGameForNewGame opens it again.
    if (!averageBetRecorded) {
        // The average is held to the 32-bit range: 3,000,000,000 is stored as 2,147,483,647
        // instead of wrapping to a negative number.
        gameManager->setAverageBetPerHand(saturateToInt32(fcp::averageBetPerHand(round->bets())));
        averageBetRecorded = true;
    }
    // Played back as the rules settled it: the scene grades nothing itself.
    const fcp::HandSettlement& s = round->settlement(h);
    unlockAchievements(s.achievements);

    const auto rows = fcp::resultRows(round->bets()[h], s);
    showResultRows(h, {rows.begin(), rows.end()}, s.playOutcome);

    playPaySteps(h, s.steps, [this, h](fcp::PayStep step) { runPayStep(h, step); });
}

void FourCardPokerGameplayScene::runPayStep(int hand, fcp::PayStep step) {
    currentHand = hand;
    // The step names differ from the slots they act on: the plain Bonus steps work on Queens, the
    // Bonus6Card steps on Bonus, Regular1 is the Ante and Regular2 the Play. returnRegular2 slides
    // the Play bet back without building a payout.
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
            return collectWinnings(hand, kPlaySlot);
        case fcp::PayStep::takeAwayRegularChips2:
            return takeAwayLostChips(hand, kPlaySlot, 0.2);
        case fcp::PayStep::takeAwayBonus6CardChips:
            return takeAwayLostChips(hand, kBonusSlot, 0.25);
        case fcp::PayStep::payoutBonus6Card:
            return arrangeCoinsPayout(hand, kBonusSlot);
    }
}

void FourCardPokerGameplayScene::arrangeCoinsPayout(int hand, int slot) {
    // Amounts are read from the settlement rather than worked out again, so the chips shown agree
    // with the round. A slot outside the four bets builds nothing.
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
    buildPayout(hand, slot, amount);
}

void FourCardPokerGameplayScene::collectWinnings(int hand, int slot) {
    const float w = visibleSize.width, h = visibleSize.height;
    // Hand 3's Ante and Play go right, towards the player's side; everything else left.
    const float x = hand == 2 && (slot == kAnteSlot || slot == kPlaySlot) ? 0.1f * w : -0.7f * w;
    const float step = chipStep();
    table_kit::ChipStack& bet = grid.betStack(hand, slot);
    // The payout lands on top of the bet: with 3 chips in the bet it ends three chip steps higher.
    grid.payoutStack(hand, slot)
        .slideTo(x, whole(-0.8 * h) + step * static_cast<float>(bet.count()), step, 0.3);
    bet.slideTo(x, whole(-0.8 * h), step, 0.3);
}

// ====================================================================== round end

void FourCardPokerGameplayScene::clearPreviousGameForNewGame() {
    if (isLeaving()) return;
    activateBettingAreas();
    averageBetRecorded = false;
    lastActiveHand = 0;
    // The clean-up is passed as a callback, so finishRound decides when it runs.
    finishRound([this] {
        displayPayoutButtons();
        // rebetAllowed refuses while an area is selected, so the selection is dropped to let REBET
        // answer again.
        grid.select(table_kit::noBettingArea);
        for (engine::Sprite* marker : foldMarkers) marker->setVisible(false);
        grid.clearStacks();
        for (engine::MenuItem* b : {foldButton, raiseButtons[0], raiseButtons[1], raiseButtons[2]}) {
            b->setVisible(false);
            b->setEnabled(false);
        }
    });
    offerLastBets();
    activateBettingAreas();
    updateChipBetting();
}

bool FourCardPokerGameplayScene::rebetAllowed() const {
    // REBET answers only while no area is selected: the first area tap of a round withdraws it.
    const int64_t total = grid.lastBetsTotal();
    // A total of 0 means there is nothing to repeat. Otherwise the whole sum must be payable:
    // three hands at 50 need 150, and a part of it is not enough.
    return grid.selected() == table_kit::noBettingArea && total > 0 &&
           screen_kit::RoundCoins::canStake(total);
}

bool FourCardPokerGameplayScene::rebetOnOffer() const {
    // Unlike rebetAllowed, this takes no notice of the selected area: it tells whether the offer
    // stands, not whether a tap is answered.
    return fcp::rebetOffered(grid.handBets<fcp::HandBets>(true), gameManager->getNumberOfCoins());
}

// ====================================================================== hand result panels

void FourCardPokerGameplayScene::positionPayoutButtons(float) {
    unschedule("positionPayoutButtons");
    for (int h = 0; h < kHands; ++h) {
        const engine::Sprite* middle = cardSprites[h][2];
        // The panels follow the middle card's present position: a card at height 300 that is 200
        // high puts its panel at 440.
        const engine::Vec2 at{middle->getPositionX(),
                              middle->getPositionY() + 0.7f * middle->getContentSize().height};
        handPanels.place(h, at, at);
    }
}
