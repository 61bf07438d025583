/*
 * Plays back a three-hand round whose cards are all fixed at once in dealRound; the rest shows it
 * over time in scheduled steps. dealCards2 flies the cards out and opens the decisions,
 * revealDealer turns the dealer's cards, and the third of them settles the round and starts the
 * payback, hand by hand, through didWeWin and runPayStep. The optional round must be set before a
 * card face is shown, and settlement before a payout is built, as those methods dereference them
 * unchecked. Several stages first test isLeaving, because a timer can fire while the screen is
 * being left.
 */
#include "three_card_poker/ThreeCardPokerGameplayScene.h"

#include <algorithm>
#include <new>

#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"

using namespace tcp::layout;
using screen_kit::frameItem;
using screen_kit::imageItem;
using screen_kit::menuAt;
using table_kit::whole;

// ====================================================================== construction

void ThreeCardPokerGameplayScene::loadTable() {
    // The order matters: loadMenuPayout ends by placing the panels from the positions of the card
    // sprites, so loadPlayingCards has to create those first.
    grid.select(table_kit::noBettingArea);
    loadChips(kChipsMenuTag);
    loadBettingAreas(betGrid());
    loadPlayingCards();
    loadMenuPullBackOrLetItRide();
    loadMenuPayout();
    clearWagers();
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
    // The mark is a child of the hand's third card, so it travels and scales with it. Its anchor
    // (1, 0) at x = card width, y = 0 puts its lower right corner on the card's lower right
    // corner.
    for (int hand = 0; hand < 3; ++hand) {
        engine::Sprite* third = playerCardSprites[hand][2];
        engine::Sprite* mark = screen_kit::frameSprite("Fold_red_bg_fold.png");
        mark->setAnchorPoint({1.f, 0.f});
        mark->setPosition(third->getContentSize().width, 0);
        mark->setVisible(false);
        third->addChild(mark, 10, kFoldMarkTag);
        foldMarks[hand] = mark;
    }
}

void ThreeCardPokerGameplayScene::loadMenuPullBackOrLetItRide() {
    // Without its image the panel is empty and so is the label's size.
    loadPlayOrFold(decisionButtons(), 0.9f, 0.4f, 0.f);
}

// ====================================================================== helpers

std::vector<PlayingCard> ThreeCardPokerGameplayScene::getPlayerCards(int hand) const {
    // The round knows all three cards from the moment of the deal, so the list is cut at
    // cardsDealt: with two dealt, only the first two are returned. No round or a hand outside 0..2
    // gives an empty list.
    if (!round || hand < 0 || hand > 2) return {};
    const auto& cards = round->cards(hand);
    return {cards.begin(), cards.begin() + cardsDealt[hand]};
}

std::vector<PlayingCard> ThreeCardPokerGameplayScene::getDealerCards() const {
    if (!round) return {};
    const auto& cards = round->dealerCards();
    return {cards.begin(), cards.begin() + cardsDealt[kDealerRow]};
}

// ====================================================================== betting

void ThreeCardPokerGameplayScene::menuDealCards(engine::MenuItem*) {
    // A call that does not come from a live button is ignored too, so a disabled DEAL cannot start
    // a second round.
    if (!dealButton || !dealButton->isEnabled()) return;
    disableAllChipButtons();
    dealCards();
}

std::vector<int32_t> ThreeCardPokerGameplayScene::dealRound(shell::Shoe& shoe) {
    round = tcp::Round::deal(grid.handBets<tcp::HandBets>(), shoe);
    // Drops the previous round's result, which stays readable until here; didWeWin does nothing
    // until the new round has its own.
    settlement.reset();
    return round->save();
}

// Queues the whole deal as evenly spaced steps and ends by opening the decisions. With antes on
// hands 1 and 3 only, each of the three passes is hand 1, hand 3, dealer: nine card steps, then
// the buttons. It reads the round, so dealRound must have run.
void ThreeCardPokerGameplayScene::dealCards2(float) {
    if (isLeaving()) return;
    cardsOnTable = true;
    grid.select(table_kit::noBettingArea);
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
    // The count of cards dealt is also the index of the next one. showFaceCardHand reads the same
    // count when the card lands, so it must not change during the flight, or the face would go on
    // another sprite.
    const int c = cardsDealt[hand];
    if (c > 2) return;
    const float w = visibleSize.width, h = visibleSize.height;
    const float dx = 0.7f * playerCardSprites[0][0]->getContentSize().width * kCardScale;
    // Cards 0, 1 and 2 get -dx, 0 and +dx, so the middle card lands on the hand's landing point
    // and the others on either side of it.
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
    // The panels are placed from where the cards stand, so they are placed again once the last
    // card of the deal has been sent off.
    if (card == 2)
        scheduleOnce([this](float dt) { positionPayoutButtons(dt); }, "positionPayoutButtons", 0.5f);
}

void ThreeCardPokerGameplayScene::showFaceCardHand(int hand) {
    const int c = cardsDealt[hand];
    if (c > 2) return;
    screen_kit::putCardFace(playerCardSprites[hand][c], round->cards(hand)[c].image, true);
    faceShown(hand, c);
}

void ThreeCardPokerGameplayScene::showFaceCardDealer(int card) {
    // The face is attached with false here, where the players' cards pass true; revealCard shows
    // it later with showCardFace.
    screen_kit::putCardFace(dealerCardSprites[card], round->dealerCards()[card].image, false);
    faceShown(kDealerRow, card);
}

void ThreeCardPokerGameplayScene::displayMenuPullOrLetItRide() {
    if (isLeaving()) return;
    enterPhase(table_kit::RoundPhase::deciding);
    slideButton(playButton, kPlayButtonsYFraction);
    slideButton(foldButton, kPlayButtonsYFraction);
    // Decisions start at the lowest hand with an ante. Hand index 2 is taken without a test, which
    // relies on at least one hand having been dealt.
    currentHand = handHasAnte(0) ? 0 : handHasAnte(1) ? 1 : 2;
    playButton->setVisible(true);
    foldButton->setVisible(true);
    scheduleOnce([this](float dt) { growHand(dt); }, "growHand", static_cast<float>(kDecisionDelay));
}

void ThreeCardPokerGameplayScene::colourFaces(int hand, engine::Color3B colour) {
    table_kit::colourFaces(playerCardSprites[hand], colour);
}

// Turns the cards at 0, 0.3 and 0.6 seconds. The third must come last, because its turn is what
// settles the round.
void ThreeCardPokerGameplayScene::revealDealer() {
    reveal1rsdDealerCard();
    scheduleOnce([this](float dt) { reveal2ndDealerCard(dt); }, "reveal2ndDealerCard",
                 static_cast<float>(kRevealSpacing));
    scheduleOnce([this](float dt) { reveal3rdDealerCard(dt); }, "reveal3rdDealerCard",
                 static_cast<float>(2 * kRevealSpacing));
}

void ThreeCardPokerGameplayScene::revealDealerCard(int card) {
    const float w = visibleSize.width, h = visibleSize.height;
    // The spacing is 1.1 times that of the deal, 1.045 card widths instead of 0.95, so the outer
    // cards move apart as they turn while the middle one stays centred.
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
    // On a screen being left, the third card stops here, before the settlement and its timers are
    // started; the first two cards have no such test.
    if (card == 2 && isLeaving()) return;
    table_kit::playFlipCardSound();
    screen_kit::showCardFace(dealerCardSprites[card]);
    if (card != 2) return;
    checkDealersHand();
    lastHand = handHasAnte(2) ? 2 : handHasAnte(1) ? 1 : 0;
    // Only the first dealt hand is started from here; the later ones follow from the pay steps of
    // the hand before. With antes on hands 2 and 3 this is index 1.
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
    // The card sprites are reused for the next deal, so a mark left visible would come back with
    // its card.
    for (engine::Sprite* mark : foldMarks) mark->setVisible(false);
    handPanels.hideAll();
    grid.menu()->setLocalZOrder(kBettingAreasZ);
    table_kit::SpacedSteps steps(kTakeAwaySpacing);
    // The cards that are on the table leave, whatever the bets now say.
    for (int h = 0; h < 3; ++h)
        if (cardsDealt[h] > 0) steps.then([this, h] { takeAwayPlayerCards(h); });
    // The pause leaves the dealer's cards time to slide off before newCards puts every sprite back
    // at the shoe.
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

// Returns the same twelve sprites to the shoe instead of creating new ones; each hand gets back
// its own scale, since the middle hand's cards are larger (0.84 against 0.8).
void ThreeCardPokerGameplayScene::newCards() {
    for (int h = 0; h < 3; ++h)
        table_kit::restAtShoe(playerCardSprites[h], visibleSize, kPlayerCardScales[h]);
    table_kit::restAtShoe(dealerCardSprites, visibleSize);
    cardsBackAtShoe();
}

// ====================================================================== settlement

void ThreeCardPokerGameplayScene::didWeWin(float) {
    if (isLeaving() || !settlement) return;
    const int h = currentHand == 0 || currentHand == 1 ? currentHand : 2;
    // The average is taken from the bets of all three hands, so it is recorded once per round, by
    // whichever hand settles first.
    if (!averageBetRecorded) {
        gameManager->setAverageBetPerHand(tcp::averageBetPerHand(grid.handBets<tcp::HandBets>()));
        averageBetRecorded = true;
    }
    // A hand without a dealt ante has no settlement, so it shows no rows and runs no pay steps.
    if (!settlement->hands[h]) return;
    // Played back as the rules settled it: the scene grades nothing itself.
    const tcp::HandSettlement& s = *settlement->hands[h];
    unlockAchievements(s.achievements);

    const auto rows = tcp::resultRows(round->bets()[h], s);
    showResultRows(h, {rows.begin(), rows.end()}, s.playOutcome);

    // The next hand starts one spacing after this hand's last step, then waits its own delay.
    playPaySteps(h, s.steps, [this, h](tcp::PayStep step) { runPayStep(h, step); },
                 {2 * kPayStepSpacing, kPayStepSpacing});
}

void ThreeCardPokerGameplayScene::runPayStep(int hand, tcp::PayStep step) {
    currentHand = hand;
    const PayStepShow show = payStepShow(step);
    // The paid flag is tested before the seconds, because a payout also carries 0 seconds:
    // payoutBonus is {Pair Plus, true, 0} and builds a stack, takeAwayBonusChips is {Pair Plus,
    // false, 0.25} and removes one, and only returnRegular2, with false and 0, reaches the last
    // branch.
    if (show.paid)
        buildPayout(hand, show.slot, payoutAmount(hand, show.slot));
    else if (show.seconds > 0)
        takeAwayLostChips(hand, show.slot, show.seconds);
    else  // the Play comes back unpaid: its chips leave as a win's would
        grid.betStack(hand, kPlaySlot)
            .slideTo(hand == 2 ? 0.1f * visibleSize.width : -0.7f * visibleSize.width,
                     -0.8f * visibleSize.height, chipStep(), 0.3);
}

void ThreeCardPokerGameplayScene::clearPreviousGameForNewGame() {
    if (isLeaving()) return;
    // Lets the next round record its average bet; without this only the first round on the table
    // would.
    averageBetRecorded = false;
    lastHand = 0;
    finishRound([this] {
        displayPayoutButtons();
        grid.select(table_kit::noBettingArea);
        grid.clearStacks();
        updateCoinBalance();
        for (engine::MenuItem* b : {playButton, foldButton}) {
            b->setVisible(false);
            b->setEnabled(false);
        }
    });
    offerLastBets();
    disableAllChipButtons();
    activateBettingAreas();
}

bool ThreeCardPokerGameplayScene::rebetCovered() const {
    // The balance must cover the bets and the Play of every ante.
    return grid.lastBetsTotal() > 0 &&
           screen_kit::RoundCoins::canStake(tcp::rebetRequirement(grid.handBets<tcp::HandBets>(true)));
}

// ====================================================================== payout stacks

int64_t ThreeCardPokerGameplayScene::payoutAmount(int hand, int slot) const {
    // Needs a settled, dealt hand. The Ante amount already includes the ante bonus: an ante of 10
    // with three of a kind gives 10 + 40 = 50 on a won hand and 40 on a lost one.
    const tcp::HandSettlement& won = *settlement->hands[hand];
    // A won Play is paid even money: its payout stack is the Play itself.
    return slot == kAnteSlot       ? won.anteWinnings
           : slot == kPlaySlot     ? grid.bet(hand, kPlaySlot)
           : slot == kPairPlusSlot ? won.pairPlusWinnings
                                   : won.sixCardWinnings;
}

// ====================================================================== hand payout panels

void ThreeCardPokerGameplayScene::loadMenuPayout() {
    table_kit::HandPanelsStyle style;
    style.buttonZ = kResultButtonsZ;
    style.panelZ = kResultPanelsZ;
    style.firstButtonMenuTag = resultButtonMenuTag(0);
    style.firstPanelMenuTag = resultPanelMenuTag(0);
    style.rowY = {kResultRowY.begin(), kResultRowY.end()};
    // Reads the height of playReminderPanel, so that panel must exist before this step of
    // loadTable.
    loadHandPanels(style, 0.1f * playReminderPanel->getContentSize().height);
    positionPayoutButtons(0);
}

void ThreeCardPokerGameplayScene::positionPayoutButtons(float) {
    // Cancels the timed call of the same name, so a direct call is not followed by a pending one.
    unschedule("positionPayoutButtons");
    for (int n = 0; n < 3; ++n) {
        // The first two cards serve as anchors, so the panels follow the layout of each hand, the
        // wide-banner one included, without coordinates of their own. While the cards are at the
        // shoe, the positions are provisional.
        const engine::Sprite* c1 = playerCardSprites[n][0];
        const engine::Sprite* c2 = playerCardSprites[n][1];
        handPanels.place(n,
                         {c2->getPositionX() + 0.2f * c2->getContentSize().width,
                          c2->getPositionY() + 0.7f * c2->getContentSize().height},
                         {c1->getPositionX(), c1->getPositionY() + 0.7f * c1->getContentSize().height});
    }
}
