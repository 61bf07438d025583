/*
 * Plays a round on the screen: it builds the cards, banners and result panels, then animates what
 * asp::Round has already decided. The deal leads to the players' decisions, with each Bonus paid
 * during the turns, and then to the dealer's reveal, whose last card settles the round and starts
 * the payouts. Much of this runs in delayed callbacks that share round, settlement and
 * currentHand, so they test for a scene that is leaving or a missing round before they act.
 * Clearing sends the cards back to the shoe for the next deal.
 */
#include "asian_stud/AsianStudScene.h"

#include <algorithm>
#include <new>
#include <string>

#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"

using namespace asp::layout;
using screen_kit::frameItem;
using screen_kit::imageItem;
using screen_kit::menuAt;
using table_kit::whole;

namespace {

// An image that cannot be loaded becomes an empty sprite, so callers can set it up without a null
// test.
engine::Sprite* imageSprite(const char* file) {
    if (engine::Sprite* s = engine::Sprite::create(file)) return s;
    return engine::Sprite::createEmpty();
}

}  // namespace

// ====================================================================== construction

void AsianStudScene::loadTable() {
    grid.select(table_kit::noBettingArea);
    // The cards come before loadMenuPayout, which places the result buttons by the positions of
    // the card sprites.
    loadPlayingCards();
    loadChips(kChipsMenuTag);
    loadBettingAreas(betGrid());
    loadMenuPullBackOrLetItRide();
    loadMenuPayout();
    clearWagers();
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
    // The text given here merely fills the label until showPoints writes the grade. An image
    // without height would give a font size of 0, hence the fallback of 12.
    auto makeBanner = [&](int z, engine::Vec2 anchor, float scale) {
        engine::Sprite* banner = imageSprite("HandValueBanner.png");
        banner->setAnchorPoint(anchor);
        banner->setScale(scale);
        banner->setVisible(false);
        cardsNode->addChild(banner, z, kBannerTag);
        const engine::Size bs = banner->getContentSize();
        engine::Label* label = screen_kit::fontLabel("3 of a Kind", bs.height > 0 ? 0.6f * bs.height : 12.f);
        label->setColor(kWhite);
        label->setPosition(0.5f * bs.width, 0.5f * bs.height);
        banner->addChild(label, kBannerLabelZ, kBannerLabelTag);
        return std::pair{banner, label};
    };

    for (int hand = 0; hand < 3; ++hand) {
        for (int c = 0; c < 5; ++c)
            playerCards[hand][c] = makeCard(playerCardTag(hand, c), kPlayerCardScales[hand]);
        // Read inside the loop because playerCards[0][0] first exists once the cards of hand 0 are
        // made.
        const float ch = playerCards[0][0]->getContentSize().height;
        // Each hand has two banner places, one over the cards as dealt and one over the layout
        // that rearrangeCards makes. showPoints chooses between them.
        bannerPositions[hand] = {kHandX[hand] * w, (wide ? kHandYWide : kHandY)[hand] * h + kBannerLift * ch};
        bannerPositionsQualified[hand] = {kLaidX[hand] * w,
                                          (wide ? kLaidYWide : kLaidY)[hand] * h + kBannerLift * ch};
        auto [banner, label] = makeBanner(kHandBannerZ[hand], {0.5f, 0.f}, kHandBannerScale);
        banner->setPosition(bannerPositions[hand]);
        pointsBanners[hand] = banner;
        pointsLabels[hand] = label;

        // The fold marker is a child of the fifth card, so it moves and scales with it. Its
        // position is the card's own top right corner, not a point on the screen.
        engine::Sprite* last = playerCards[hand][4];
        engine::Sprite* marker = screen_kit::frameSprite("Fold_red_bg_fold.png");
        marker->setAnchorPoint({1.f, 1.f});
        marker->setPosition(last->getContentSize().width, last->getContentSize().height);
        marker->setVisible(false);
        last->addChild(marker, 10, kFoldMarkTag);
        foldMarkers[hand] = marker;
    }
    for (int c = 0; c < 5; ++c) dealerCards[c] = makeCard(dealerCardTag(c), kDealerCardScale);
    // Anchored at its top edge, this banner hangs down from its point, while the players' banners
    // stand on theirs.
    auto [banner, label] = makeBanner(kDealerBannerZ, {0.5f, 1.f}, kDealerBannerScale);
    banner->setPosition(kDealerBanner.x * w, kDealerBanner.y * h);
    // Later code finds this slot through asp::kDealerRow, so that constant has to stay equal to 3.
    pointsBanners[3] = banner;
    pointsLabels[3] = label;
    cardScale = kCardScale;
    turn = {kTurnCardScale, cardScale, kGrowSeconds, kDecisionDelay, kShrinkDelay};
}

void AsianStudScene::loadMenuPullBackOrLetItRide() {
    loadPlayOrFold(table_kit::ante_layout::decisionButtons(kDecisionMenuTag), 0.7f, 0.38f, 12.f);
}

// ====================================================================== helpers

engine::Vec2 AsianStudScene::restingCardPoint(int hand, int card) const {
    // Cards spread evenly around the middle one: with a step of 30 they lie at -60, -30, 0, 30 and
    // 60 from the hand's x.
    const float step = kHandCardStep * playerCards[0][0]->getContentSize().width * cardScale;
    const float y = (gameManager->getWideBanner() ? kHandYWide : kHandY)[hand];
    return {kHandX[hand] * visibleSize.width + static_cast<float>(card - 2) * step, y * visibleSize.height};
}

// Centred on the screen like a player's hand, but the step is a fraction of the unscaled card
// width. Callers pass a different step and height for closed and turned cards.
engine::Vec2 AsianStudScene::dealerCardPoint(int card, float step, float y) const {
    const float cw = dealerCards[0]->getContentSize().width;
    return {0.5f * visibleSize.width + static_cast<float>(card - 2) * step * cw, y * visibleSize.height};
}

// ====================================================================== betting

bool AsianStudScene::rebetCovered() const {
    // A total of 0 means there are no earlier bets to repeat, which settles the answer before the
    // balance is asked.
    const int64_t total = grid.lastBetsTotal();
    return total > 0 && screen_kit::RoundCoins::canStake(total, asp::playReserve(handBets(true)));
}

void AsianStudScene::beforeRebet() {
    for (int h = 0; h < 3; ++h) pointsBanners[h]->setVisible(false);
    disableAllChipButtons();
}

// ====================================================================== the deal

std::vector<int32_t> AsianStudScene::dealRound(shell::Shoe& shoe) {
    // All cards are fixed here, before any of them moves. The animations below only read them from
    // the round.
    round = asp::Round::deal(handBets(), shoe);
    // An empty settlement tells didWeWin and runPayStep that this round has no result yet; the
    // previous one must not be paid again.
    settlement.reset();
    return round->save();
}

void AsianStudScene::onDeal() {
    disableAllChipButtons();
    AnteTable::onDeal();
}

void AsianStudScene::dealCards2(float) {
    if (isLeaving()) return;
    disableAllChipButtons();
    cardsOnTable = true;
    grid.select(table_kit::noBettingArea);
    // The cards fly in the order the round drew them, one every 0.4 s.
    table_kit::SpacedSteps steps(kDealCardSpacing);
    for (const asp::DealtCard& d : round->drawOrder()) {
        // The steps run after this loop has ended and the list from drawOrder is gone, so they
        // capture copies of the row and position.
        const int row = d.row, position = d.position;
        steps.then([this, row, position] {
            if (row == asp::kDealerRow)
                moveDealerCard(position);
            else
                movePlayerCard(row, position);
        });
    }
    // The decision buttons wait for the last step, so nobody is asked to decide before the deal
    // has been played out.
    steps.last([this] { displayMenuPullOrLetItRide(); });
    steps.runOn(this);
}

// The card flies to a point beside its place and then into it. Its face is put on in the callback,
// so the back shows during the flight.
void AsianStudScene::movePlayerCard(int hand, int card) {
    if (card > 4) return;
    const engine::Vec2 rest = restingCardPoint(hand, card);
    const engine::Vec2 first{rest.x + kApproachDx * visibleSize.width,
                             rest.y + kApproachDy * visibleSize.height};
    table_kit::dealCard(playerCards[hand][card], first, rest, [this, hand, card] {
        screen_kit::putCardFace(playerCards[hand][card], round->cards(hand)[card].image, true);
        faceShown(hand, card);
    });
}

void AsianStudScene::moveDealerCard(int card) {
    const engine::Vec2 rest = dealerCardPoint(card, kDealerCardStep, kDealerY);
    const engine::Vec2 first{rest.x + kApproachDx * visibleSize.width,
                             rest.y + kDealerApproachDy * visibleSize.height};
    table_kit::dealCard(dealerCards[card], first, rest, [this, card] {
        if (card == 0 || card == 4) disableAllChipButtons();
        // The face is set but not yet shown; revealCard shows it when the dealer's cards are
        // turned.
        screen_kit::putCardFace(dealerCards[card], round->dealerCards()[card].image, false);
        faceShown(kDealerRow, card);
    });
    // The result buttons follow the cards' current positions, so they are placed again while the
    // last cards come in. The card number in the key keeps the three timers apart.
    if (card >= 2)
        scheduleOnce([this](float dt) { positionPayoutButtons(dt); },
                     "positionPayoutButtons" + std::to_string(card), static_cast<float>(kPayoutButtonsDelay));
}

// ====================================================================== decisions

void AsianStudScene::displayMenuPullOrLetItRide() {
    if (isLeaving()) return;
    enterPhase(table_kit::RoundPhase::deciding);
    for (engine::MenuItem* b : {playButton, foldButton}) {
        // Stops a slide that is still running, such as the one that takes the buttons away in
        // revealDealerCard, so that two moves do not pull at the same button.
        b->stopAllActions();
        b->runAction(
            engine::moveTo(kButtonSlide, {b->getPositionX(), kPlayButtonsYFraction * visibleSize.height}));
        b->setVisible(true);
    }
    // Undealt hands are skipped: with bets on hands 1 and 2 alone, the turns begin at hand 1.
    currentHand = round->firstDealtHand();
    scheduleOnce([this](float dt) { growHand(dt); }, "growHand", static_cast<float>(kDecisionDelay));
}

void AsianStudScene::colourFaces(int hand, engine::Color3B colour) {
    table_kit::colourFaces(playerCards[hand], colour);
}

// determineBestHand and didWeWinBonusHand take the hand from currentHand, not from this argument,
// so currentHand must already be set when this runs.
void AsianStudScene::beforeDecision(int hand) {
    determineBestHand();
    if (grid.bet(hand, kBonusSlot) > 0)
        scheduleOnce([this](float dt) { didWeWinBonusHand(dt); }, "didWeWinBonusHand",
                     static_cast<float>(kBonusDelay));
}

// Card n starts n spacings after the first. The order matters because card 4 settles the round and
// has to come last.
void AsianStudScene::revealDealer() {
    for (int card = 0; card < 5; ++card)
        scheduleOnce([this, card](float) { revealDealerCard(card); },
                     "revealDealerCard" + std::to_string(card),
                     static_cast<float>(kRevealStart + card * kRevealSpacing));
}

// ====================================================================== points

void AsianStudScene::determineBestHand() {
    if (currentHand < 0 || currentHand > 2 || !round) return;
    showPoints(currentHand, round->points(currentHand));
}

void AsianStudScene::determineBestHandDealer() {
    if (round) showPoints(asp::kDealerRow, round->dealerPoints());
}

// Writes the grade and, for a qualifying row, leaves the moving of the cards to a later
// rearrangeCards. A row that does not qualify stays as it was dealt.
void AsianStudScene::showPoints(int row, const asp::PointsGrade& grade) {
    engine::Sprite* banner = pointsBanners[row];
    engine::Label* label = pointsLabels[row];
    label->setVisible(true);
    label->setString(grade.qualifies ? std::to_string(grade.points) : "No Qualify");
    // The dealer's banner is left out here because revealCard has already placed and shown it.
    if (row < asp::kDealerRow) {
        banner->setPosition(grade.qualifies ? bannerPositionsQualified[row] : bannerPositions[row]);
        // A qualifying hand's banner shows once its cards are laid out below it.
        if (!grade.qualifies) banner->setVisible(true);
    }
    if (grade.qualifies)
        scheduleOnce([this, row](float) { rearrangeCards(row); }, "rearrangeCards" + std::to_string(row),
                     static_cast<float>(kRearrangeDelay));
}

// Lays the three qualifying cards above the two that make the points. It runs after a delay, so it
// asks the round for the grade again instead of relying on what showPoints held.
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
        // qualifyCards holds positions within the row, the same numbering as the sprites, so no
        // cards need to be compared.
        const bool inTop = std::find(grade.qualifyCards.begin(), grade.qualifyCards.end(), position) !=
                           grade.qualifyCards.end();
        float offset, lower = 0;
        if (inTop) {
            // The counter gives the three cards the offsets -d, 0 and d in the order they were
            // dealt.
            offset = static_cast<float>(top++ - 1) * d;
            card->setLocalZOrder(kTopRowCardZ);
        } else {
            // The two remaining cards sit half a step to each side of the centre, so they lie
            // under the gaps of the row above.
            offset = (bottom++ == 0 ? -0.5f : 0.5f) * d;
            lower = kBottomRowDrop * card->getContentSize().height;
            card->setLocalZOrder(kBottomRowCardZ);
        }
        // Two legs as in the deal: first to a point beside the new place, then into it.
        card->runAction(engine::sequence(
            engine::moveTo(kRearrangeFirst, {x2 + kApproachDx * w + offset, y2 + dy - lower}),
            engine::moveTo(kRearrangeSecond, {x2 + offset, y2 - lower})));
    }
}

// ====================================================================== the Bonus

void AsianStudScene::didWeWinBonusHand(float) {
    if (isLeaving()) return;
    // Any value other than 0 or 1 is taken as hand 2, so the index always fits the three hands.
    payBonus(currentHand == 0 || currentHand == 1 ? currentHand : 2);
}

void AsianStudScene::payBonus(int hand) {
    // The round is tested first because the other tests read it. A hand whose Bonus is already
    // marked ends here, so a second call neither credits nor animates anything.
    if (!round || round->bonusPaid(hand) || !round->isDealt(hand)) return;
    const asp::BonusSettlement bonus = round->bonus(hand);
    // The saved round knows the Bonus is paid in the very save that holds its coins.
    round->markBonusPaid(hand);
    recordRound(false);
    if (bonus.returned > 0) {
        // returned contains the stake as well as the win, so a lost Bonus has 0 here and skips the
        // credit.
        roundCoins.holdReturns(bonus.returned);
        roundCoins.creditRound();
        updateCoinBalance();
    }
    // Without a Bonus bet there is no step, and no chips move.
    if (bonus.step) runPayStep(hand, *bonus.step);
}

// ====================================================================== the dealer's reveal

void AsianStudScene::revealDealerCard(int card) {
    if (isLeaving()) return;
    // The first card also closes the decision phase on screen by sending the Play and Fold buttons
    // away.
    if (card == 0) {
        disableAllChipButtons();
        for (engine::MenuItem* b : {playButton, foldButton}) {
            b->stopAllActions();
            b->runAction(engine::moveTo(kButtonSlide,
                                        {b->getPositionX(), kDecisionAwayYFraction * visibleSize.height}));
        }
    }
    // The card turns at its old height, shifted to the side and already at the wider or narrower
    // turned step, then settles at the turned height. revealCard runs as the turn's callback.
    const engine::Vec2 lift =
        dealerCardPoint(card, kDealerTurnedStep, kDealerY) + engine::Vec2{kApproachDx * visibleSize.width, 0};
    table_kit::turnCard(dealerCards[card], lift, dealerCardPoint(card, kDealerTurnedStep, kDealerTurnedY),
                        [this, card] { revealCard(card); });
}

void AsianStudScene::fitDealerBanner() {
    // Over the dealer's cards at the top edge, the banner shares its height with the coins button
    // and the pay-table tab: on a narrow frame it moves right of the one and narrows before the other.
    engine::Sprite* banner = pointsBanners[asp::kDealerRow];
    const float w = visibleSize.width, bw = banner->getContentSize().width;
    // Without the coins button there is no left limit, and a width of 0 would be a division by
    // zero below, so the banner stays as it is.
    if (!buyCoinsButton || bw <= 0) return;
    // Fraction 1 gives the right edge of a node and 0 its left edge, in world coordinates, so
    // buttons with different parents can be compared.
    const auto edgeX = [](const engine::Node* n, float fraction) {
        return n->convertToWorldSpace({fraction * n->getContentSize().width, 0}).x;
    };
    const float left = edgeX(buyCoinsButton, 1.f) + kDealerBannerGap * w;
    const float right = showPayoutsButton ? edgeX(showPayoutsButton, 0.f) - kDealerBannerGap * w : w;
    // The banner shrinks to the gap but never grows past its normal scale. With limits 100 and 300
    // and an image 400 wide, the scale is at most 0.5. A gap below zero counts as 0.
    const float scale = std::min(kDealerBannerScale, std::max(0.f, right - left) / bw);
    const float half = 0.5f * scale * bw;
    banner->setScale(scale);
    // Keeps both ends of the scaled banner inside the limits. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp does not allow.
    banner->setPositionX(std::clamp(kDealerBanner.x * w, left + half, std::max(left + half, right - half)));
}

void AsianStudScene::revealCard(int card) {
    if (isLeaving()) return;
    table_kit::playFlipCardSound();
    screen_kit::showCardFace(dealerCards[card]);
    // Cards 0 to 3 are just shown; the rest runs once, on the fifth card, when the whole dealer's
    // hand is visible.
    if (card < 4) return;
    fitDealerBanner();
    pointsBanners[asp::kDealerRow]->setVisible(true);
    determineBestHandDealer();
    lastActiveHand = round->lastDealtHand();
    // Settled a single time and kept, so the panels and chip moves of all the hands work from the
    // same result.
    settlement = round->settle();
    // Bonuses are paid as each turn begins; one that was not yet paid goes with the returns.
    int64_t returns = settlement->returnedCoins;
    for (int h = 0; h < 3; ++h)
        if (settlement->hands[h] && !round->bonusPaid(h)) {
            returns += settlement->hands[h]->bonus.returned;
            // Marked as soon as it is added, so a payBonus that fires later finds it paid and does
            // not credit it a second time.
            round->markBonusPaid(h);
        }
    settleRound(returns);
    const int first = round->firstDealtHand();
    scheduleOnce([this, first](float) { didWeWinHand(first); }, "didWeWinHand",
                 static_cast<float>(kFirstSettlementDelay));
}

// ====================================================================== settlement

void AsianStudScene::didWeWin(float) {
    if (isLeaving() || !settlement) return;
    // The same reading of currentHand as in didWeWinBonusHand: anything but 0 and 1 means hand 2.
    const int h = currentHand == 0 || currentHand == 1 ? currentHand : 2;
    // A hand that was not dealt has no settlement and shows no result.
    if (!settlement->hands[h]) return;
    const asp::HandSettlement& s = *settlement->hands[h];

    // This runs for each hand, but the average covers the whole round, so the flag lets it through
    // once. clearPreviousGameForNewGame resets it.
    if (!averageBetRecorded) {
        gameManager->setAverageBetPerHand(saturateToInt32(settlement->averageBet));
        averageBetRecorded = true;
    }
    unlockAchievements(s.achievements);

    const asp::ResultLines lines = asp::resultLines(round->bets()[h], s);
    // The order of the texts is the order of the panel rows, which makes Play row 2 below.
    handPanels.setRows(h, {lines.bonus, lines.ante, lines.play, lines.total});
    if (engine::Label* playLine = handPanels.row(h, 2)) {
        // Full width is restored first, or the squeeze from an earlier round would remain. The
        // longer fold and no-qualify texts are then narrowed.
        playLine->setScale(1.f);
        if (s.playLine == asp::PlayLine::folded) playLine->setScaleX(0.8f);
        if (s.playLine == asp::PlayLine::noQualify) playLine->setScaleX(0.65f);
    }

    // The hand is captured by value, so a later change of currentHand does not send these chips to
    // another hand.
    playPaySteps(h, s.steps, [this, h](asp::PayStep step) { runPayStep(h, step); });
}

void AsianStudScene::runPayStep(int hand, asp::PayStep step) {
    currentHand = hand;
    // A Bonus is paid before the dealer's reveal, when no settlement exists, so s can be null
    // here. Once there is one, the hand must be a dealt one, as its entry is read without a test.
    const asp::HandSettlement* s = settlement ? &*settlement->hands[hand] : nullptr;
    switch (step) {
        case asp::PayStep::takeAwayBonusChips:
            takeAwayLostChips(hand, kBonusSlot, 0.25);
            break;
        case asp::PayStep::payoutBonus:
            // Taken from the round rather than the settlement, since this step can run before the
            // round is settled. The stack shows the win without the stake.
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
            // Hand 2 gets another sideways value than the other two: on a screen 1000 wide, 100
            // instead of -700.
            const float x = (hand == 2 ? 0.1f : -0.7f) * visibleSize.width;
            grid.betStack(hand, slot).slideTo(x, -0.8f * visibleSize.height, chipStep(), 0.3, false);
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
    // Opens the way for the next round to record its own average.
    averageBetRecorded = false;
    lastActiveHand = 0;

    // Which hands get a button depends on the Antes in the grid, so this runs ahead of the
    // clearing below.
    displayPayoutButtons();
    grid.select(table_kit::noBettingArea);
    grid.clearStacks();
    for (engine::MenuItem* b : {playButton, foldButton}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    finishRound();

    // REBET is offered only when the balance covers the bets and the Play of every Ante.
    offerLastBets();
    activateBettingAreas();
    updateChipBetting();
    disableAllChipButtons();
}

// ====================================================================== payout stacks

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
    // The dealer's cards leave after the last player's hand, whether or not any hand had an Ante.
    steps.then([this] {
        table_kit::playFlipCardSound();
        table_kit::takeAwayCards(dealerCards, visibleSize, 0.2);
    });
    // One more pause lets the dealer's cards leave before newCards hides the banners and puts all
    // the sprites back at the shoe.
    steps.pause(kTakeAwaySpacing).last([this] { newCards(); });
    steps.runOn(this);
    // Runs at once, while the steps above are still waiting for their turn.
    determineAvailablePlayButtons();
}

void AsianStudScene::newCards() {
    // Includes the dealer's banner, which beforeRebet leaves alone.
    for (engine::Sprite* banner : pointsBanners) banner->setVisible(false);
    // Laying a hand out changed its cards' order; each waits at the shoe again without its face.
    for (auto& hand : playerCards) table_kit::restAtShoe(hand, visibleSize);
    table_kit::restAtShoe(dealerCards, visibleSize);
    for (auto& hand : playerCards)
        for (engine::Sprite* card : hand) card->setLocalZOrder(kCardsZ);
    for (engine::Sprite* card : dealerCards) card->setLocalZOrder(kCardsZ);
    // Comes last, when the sprites are back at the shoe with their stacking order restored.
    cardsBackAtShoe();
}

// ====================================================================== result panels

void AsianStudScene::loadMenuPayout() {
    table_kit::HandPanelsStyle style;
    style.panelImage = "hand_result_asian.png";
    style.buttonZ = kResultButtonsZ;
    style.panelZ = kResultPanelsZ;
    style.firstButtonMenuTag = resultButtonMenuTag(0);
    style.firstPanelMenuTag = resultPanelMenuTag(0);
    // One height for each result line, in the order in which didWeWin fills the rows.
    style.rowY = {kResultLineY.begin(), kResultLineY.end()};
    style.rowX = 0.85f;
    handPanels.build(
        this, style, 3, 0.095f * playReminderPanel->getContentSize().height,
        [this](engine::MenuItem* item) { menuDisplayPayout(item); },
        [this](engine::MenuItem* item) { menuHidePayout(item); });
    // The button stands at the outer end of the hand's points banner (the left hand's on its left),
    // level with it: above the banner it would lie over the middle of the hand's Ante, where a tap
    // must select the Ante.
    for (int n = 0; n < 3; ++n) handPanels.button(n)->setAnchorPoint({n == kLeftHand ? 1.f : 0.f, 0.5f});
    // The cards still wait at the shoe, so this is a first placement; moveDealerCard repeats it
    // once the hands are on the table.
    positionPayoutButtons(0);
}

// Derives both points from the second and middle card of each hand as they stand now, so it has to
// be called again after the cards move. The float is there for the scheduler and is not used.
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

// Moves each result button from its place at the cards to the end of the points banner, then shows
// it. A hand without an Ante keeps its button hidden.
void AsianStudScene::displayPayoutButtons() {
    for (int n = 0; n < 3; ++n) {
        if (grid.bet(n, kAnteSlot) <= 0) continue;
        const engine::Sprite* banner = pointsBanners[n];
        const engine::Size bs = banner->getContentSize();
        // The left hand's button goes to the left and the others to the right, matching the
        // anchors set in loadMenuPayout, so the button grows away from the banner.
        const float side = n == kLeftHand ? -1.f : 1.f;
        // The content size is unscaled, so it is multiplied by the banner's scale: 200 wide at 0.5
        // puts the edge 50 from the centre, and the gap is added to that. The banner stands on its
        // lower edge, so half its scaled height reaches its middle.
        const engine::Vec2 at{banner->getPositionX() + side * (0.5f * bs.width * banner->getScaleX() +
                                                               kResultButtonGap * visibleSize.width),
                              banner->getPositionY() + 0.5f * bs.height * banner->getScaleY()};
        handPanels.place(n, at, at);
        handPanels.showButton(n);
    }
}
