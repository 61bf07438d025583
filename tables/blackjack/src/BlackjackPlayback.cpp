// The deal and the playback: the rules' round is dealt from the shoe, and the events it hands back
// are shown one after another with their timing.
#include <functional>
#include <string>

#include "BlackjackScreenParts.h"
#include "blackjack/Blackjack.h"
#include "plugins/GameService.h"

using namespace bj::layout;
using bj::EventKind;
using bj::screen::playSound;
using screen_kit::frameSprite;
using table_kit::whole;

namespace {

// Deals a round and turns the events it hands back into a timed show. dealRound creates the round,
// afterRulesMoved settles or records it, and playEvents queues callbacks and delays for the events
// not yet played and runs them as one sequence. The rules are therefore ahead of the screen: when
// a card is shown, the moves and coins behind it are already decided. playingBack blocks the
// player until playbackDone, shownCards holds what the table shows so far, and roundSettled
// decides whether a credit step still pays coins.
constexpr int kPlaybackActionTag = 77;

}  // namespace

bool Blackjack::prepareDeal() {
    // Leaves before anything is changed, so without a bet to deal the betting stays open as it
    // was.
    if (!hasDealtBet()) return false;
    // A box below the minimum gets no cards: its bet and its side bets go back before the deal.
    for (int k = 0; k < bj::kBoxes; ++k) {
        bj::BoxBets& box = bets[static_cast<size_t>(k)];
        // Boxes that will be dealt and boxes with nothing on them are passed over. A box with side
        // bets of 20 but a main bet below the minimum does not pass, and its whole total goes
        // back.
        if (box.bet >= bj::kMinDealtBet || box.total() == 0) continue;
        // The box is cleared only once the refund has gone through; otherwise its bets would
        // vanish without being paid back.
        if (!roundCoins.refundStake(box.total())) continue;
        box = {};
        // Comes after the box is emptied, so the stacks are arranged from the cleared bets.
        arrangeCoins(boxTag(k));
        for (int t = 0; t < bj::kSideBets; ++t) arrangeCoins(sideSpotTag(k, t));
    }
    bettingOpen = false;
    table_kit::disableAllChips(chipButtons);
    disableAllBettingAreas();
    determineGamePlayButtons();
    updateCoinBalance();
    return true;
}

// The shoe lasts across rounds, so the base's fresh deck of the round is not used.
std::vector<int32_t> Blackjack::dealRound(shell::Shoe&) {
    round.emplace(shoe, bets);
    shoeInRound = true;
    // These marks belong to a single round. A roundSettled left true would keep afterRulesMoved
    // from recording or settling the new round, and an old eventsPlayed would skip its first
    // events.
    heldReturns = 0;
    roundSettled = false;
    settlementShown = false;
    averageBetRecorded = false;
    eventsPlayed = 0;
    initialCardCount = 0;
    // Counts the unbroken run of card events at the start, which is the opening deal. Six cards, a
    // side bet and another card give 6, so the last card is later paced as a draw.
    while (initialCardCount < round->events().size() &&
           round->events()[initialCardCount].kind == EventKind::card)
        ++initialCardCount;
    return round->save(0);
}

void Blackjack::onDeal() {
    setLeaveButtonsEnabled(false);
    if (sneakPeekButton->isEnabled()) sneakPeekButton->runAction(engine::fadeOut(0.3));
    // Index 2 is the odds tab. It closes while fewer than the minimum number of cards have been
    // dealt, and stays as it is from exactly that number on.
    if (shoe.cardsDealt() < kOddsTabMinimumDealt) {
        panelTabButtons[2]->setEnabled(false);
        panelTabButtons[2]->setColor(kLeaveButtonsGrey);
    }
    afterRulesMoved();
}

// The rules moved on (DEAL, an answer, a decision): a finished round is settled at once, the new
// events are played back.
void Blackjack::afterRulesMoved() {
    // roundSettled is set before anything is paid, so a round is settled once however often the
    // rules move, and the credit steps played afterwards add no coins of their own.
    if (round->phase() == bj::Phase::finished && !roundSettled) {
        roundSettled = true;
        // The dealer's hand was played out by the rules with the last decision.
        if (round->end() == bj::RoundEnd::settled) enterPhase(table_kit::RoundPhase::revealing);
        // Only what was not paid during the round is still owed: with 300 returned in all and 100
        // already credited for blackjacks, 200 is left. The difference is never passed on below
        // zero.
        const int64_t owed = round->returned() - heldReturns;
        heldReturns = round->returned();
        settleRound(owed > 0 ? owed : 0);
    } else if (!roundSettled) {
        // An unfinished round is recorded before its events are shown, so the record does not wait
        // for the animation.
        recordRound(true);
    }
    playEvents();
}

// Queues a callback rather than running it. The test for leaving is made when its turn comes, so
// steps still waiting when the player leaves do nothing.
void Blackjack::step(std::function<void()> fn) {
    steps.push_back(engine::callFunc([this, fn = std::move(fn)] {
        if (!isLeaving()) fn();
    }));
}

void Blackjack::wait(double seconds) { steps.push_back(engine::delayTime(seconds)); }

// Plays the events added since the last call. eventsPlayed keeps its value between calls, so
// nothing is shown twice within a round.
void Blackjack::playEvents() {
    const auto& events = round->events();
    steps.clear();
    for (; eventsPlayed < events.size(); ++eventsPlayed) {
        // A look at the following event, null at the end of the list, lets queueEvent choose a
        // pause by what comes next. It is for use while queueing only; the steps capture copies of
        // their event.
        const bj::Event* next = eventsPlayed + 1 < events.size() ? &events[eventsPlayed + 1] : nullptr;
        queueEvent(events[eventsPlayed], next);
    }
    // Put last, so control returns to the player only after the whole show.
    step([this] { playbackDone(); });
    playingBack = true;
    disablePlayButtons();
    engine::ActionPtr sequence = engine::sequenceOf(std::move(steps));
    sequence->setTag(kPlaybackActionTag);
    runAction(std::move(sequence));
    // steps has been moved from, and clearing it gives the next playback a list known to be empty.
    steps.clear();
}

// Adds the steps and pauses for one event. Code outside a step runs now, for all new events in one
// go, while code inside a step runs when the show gets there. Anything that depends on the table's
// look, such as sprite positions or focusedHand, therefore belongs inside a step.
void Blackjack::queueEvent(const bj::Event& e, const bj::Event* next) {
    // eventsPlayed is still the index of this event here, as playEvents moves it on only after the
    // call. With six opening cards, indexes 0 to 5 count as the deal.
    const bool dealing = eventsPlayed < initialCardCount;
    switch (e.kind) {
        case EventKind::card: {
            const bool initial = dealing;
            if (!initial && e.hand == bj::kDealer && e.slot == 2) {
                // Before his first draw the dealer slides the hole card aside.
                wait(kDealerDrawWait);
                step([this] {
                    engine::Sprite* up = cardSprites[bj::kDealer][0];
                    engine::Sprite* hole = cardSprites[bj::kDealer][1];
                    const engine::Size s = up->getContentSize();
                    const engine::Vec2 p0 = up->getPosition();
                    hole->runAction(engine::sequence(
                        engine::moveTo(0.2,
                                       {p0.x + 0.333f * s.width - 0.1f * s.width, p0.y + 0.05f * s.height}),
                        engine::moveTo(0.2, {p0.x + 0.333f * s.width, p0.y})));
                });
                // The 0.4 covers the two slides of 0.2 seconds each, and the rest is a pause
                // before the drawn card flies in.
                wait(0.4 + 0.5);
            }
            step([this, e] { showCard(e); });
            if (initial) {
                wait(kDealSpacing);
                // The last opening card gets a further pause before the table goes on to something
                // other than cards.
                if (!next || next->kind != EventKind::card) wait(kSideBetSpacing);
            } else if (e.hand == bj::kDealer) {
                wait(kCardFlight + kCardSettle + kDealerCardPause);
            } else {
                wait(kCardFlight + kCardSettle + kAfterHitPause);
            }
            break;
        }
        case EventKind::sideBetWon:
            step([this, e] { showSidePayout(e.box, e.side, e.amount); });
            wait(kSideBetSpacing);
            break;
        case EventKind::sideBetLost:
            step([this, e] { takeAwaySideLosses(e.box, e.side); });
            wait(kSideBetSpacing);
            break;
        // No pause is queued, so the following events begin while the spot is still blinking.
        case EventKind::sideBetWouldHaveWon:
            step([this, e] {
                // Side spots lie in one array, three to a box: box 1 with side 2 is entry 5.
                sideButtons[static_cast<size_t>(3 * e.box + e.side)]->runAction(engine::blink(1.6, 4));
            });
            break;
        case EventKind::sideBetsCredited:
            step([this, e] { creditStep(e.amount); });
            wait(kSideBetSpacing);
            break;
        case EventKind::blackjack:
            step([this, e] {
                showPayout(e.hand, e.amount, false);
                totalBackgrounds[static_cast<size_t>(e.hand)]->setVisible(false);
                engine::Sprite* first = cardSprites[static_cast<size_t>(e.hand)][0];
                engine::Sprite* badge = frameSprite("bj_gp-special_bj.png");
                badge->setAnchorPoint({0.f, 0.5f});
                // Half a card's width left of the first card's position, together with the badge's
                // left-middle anchor, makes the badge begin at the card's left edge.
                badge->setPosition(first->getPositionX() - 0.5f * first->getContentSize().width,
                                   first->getPositionY());
                addChild(badge, kBadgeZ, blackjackBadgeTag(e.box));
            });
            wait(kBlackjackSpacing);
            break;
        case EventKind::blackjacksCredited:
            step([this, e] { creditStep(e.amount); });
            wait(kBlackjackSpacing);
            step([this] {
                for (int k = 0; k < bj::kBoxes; ++k) {
                    // Skips boxes that took no part and boxes without a blackjack, whose cards
                    // must stay on the table.
                    if (!round->isBlackjackHand(bj::handIndex(k, 0)) || !round->dealt(k)) continue;
                    removeChildByTag(blackjackBadgeTag(k));
                    takeAwayCards(bj::handIndex(k, 0));
                }
            });
            wait(kBlackjackSpacing);
            break;
        // The prompt appears while playingBack is still set, so an answer counts only after
        // playbackDone has run.
        case EventKind::insuranceAsked:
            step([this, e] { showInsurancePrompt(e.box, e.flag); });
            break;
        case EventKind::insuranceTaken:
            step([this, e] {
                const engine::MenuItem* box = boxButtons[static_cast<size_t>(e.box)];
                const engine::Size s = box->getContentSize();
                engine::Vec2 a = kInsuranceStacks[static_cast<size_t>(e.box)];
                if (e.box == 1 && gameManager->getWideBanner()) a.y = kMiddleInsuranceBaseYTablet;
                table_kit::StackStyle style = constants.betStack;
                style.tagBase = kInsuranceStackTag;
                insuranceStacks[static_cast<size_t>(e.box)].build(
                    boxButtons[static_cast<size_t>(e.box)], e.amount, style,
                    table_kit::uniformStackLayout(a.x * s.width, whole(a.y * s.height),
                                                  kStackStep * chipHeight()));
                screen_kit::playBettingSound();
                updateCoinBalance();
            });
            break;
        // The prompt is cleared first, then the hole card slides aside and returns. The second
        // move takes the first one's values with their signs turned, so the two cancel out. The
        // card is turned over in between only when the event's flag is set.
        case EventKind::peek:
            step([this] { hideInsurance(); });
            wait(kPeekWait);
            step([this] { moveHoleCard(-0.2f, 0.05f); });
            wait(kPeekHold);
            if (e.flag) step([this] { flipHoleCard(); });
            step([this] { moveHoleCard(0.2f, -0.05f); });
            wait(kPeekWait);
            break;
        case EventKind::insuranceWon:
            step([this, e] { takeAwayWinnings(bj::handIndex(e.box, 0)); });
            wait(kInsuranceSpacing);
            break;
        case EventKind::boxLost:
            step([this, e] { takeAwayLosses(bj::handIndex(e.box, 0)); });
            wait(kInsuranceSpacing);
            break;
        case EventKind::insuranceLost:
            step([this, e] { takeAwayInsurance(e.box); });
            wait(kInsuranceSpacing);
            break;
        case EventKind::dealerBlackjackCredited:
            step([this, e] { creditStep(e.amount); });
            wait(kRoundEndSpacing);
            break;
        case EventKind::handStarted:
            if (e.hand == bj::kDealer) {
                // The dealer's turn has no focused player hand, so focus, play buttons and peek
                // are all withdrawn together.
                step([this] {
                    if (focusedHand >= 0) shrinkHand(focusedHand);
                    focusedHand = -1;
                    disablePlayButtons();
                    if (sneakPeekButton->isEnabled()) sneakPeekButton->runAction(engine::fadeOut(0.3));
                    // Comes after the isEnabled test, which would otherwise fail and leave the
                    // button without its fade.
                    sneakPeekButton->setEnabled(false);
                });
                if (next && next->kind == EventKind::holeCardTurned) wait(kDealerHandOver);
            } else {
                step([this, e] {
                    // A hand that is started again while in focus is not shrunk first, so it does
                    // not get two opposing scale actions.
                    if (focusedHand >= 0 && focusedHand != e.hand) shrinkHand(focusedHand);
                    growHand(e.hand);
                });
                wait(kFocusGrow);
            }
            break;
        // The split is shown in order: the old bet makes room, the new hand's bet is built, then
        // the cards part. Each stage has its own pause, so moving a step means moving its wait
        // too.
        case EventKind::split:
            wait(kSplitSlide);
            step([this, e] {
                const int box = bj::boxOf(e.hand);
                // Only the box's first hand changes its bet position. It is stored in betPositions
                // before the slide, so a later double on that hand is placed by the new spot.
                if (bj::handInBox(e.hand) == 0) {
                    const engine::Size s = boxButtons[static_cast<size_t>(box)]->getContentSize();
                    betPositions[static_cast<size_t>(e.hand)] = {kSplitFirstBetPosition.x * s.width,
                                                                 kSplitFirstBetPosition.y * s.height};
                    const engine::Vec2 p = betPositions[static_cast<size_t>(e.hand)];
                    betStacks[static_cast<size_t>(e.hand)].slideTo(whole(p.x), whole(p.y),
                                                                   kStackStep * chipHeight(), 0.2);
                }
            });
            wait(kSplitNewBet);
            step([this, e] {
                const engine::Vec2 p = betPositions[static_cast<size_t>(e.other)];
                table_kit::StackStyle style = constants.betStack;
                style.tagBase = betStackTag(bj::boxOf(e.other), bj::handInBox(e.other));
                betStacks[static_cast<size_t>(e.other)].build(
                    boxButtons[static_cast<size_t>(bj::boxOf(e.other))], e.amount, style,
                    table_kit::uniformStackLayout(p.x, whole(p.y), kStackStep * chipHeight()));
                screen_kit::popBetLabel(betLabels[static_cast<size_t>(e.other)], e.amount,
                                        constants.betLabelPop);
                updateCoinBalance();
            });
            wait(kSplitCards);
            step([this, e] { showSplit(e.hand, e.other); });
            wait(kSplitSettle);
            break;
        case EventKind::doubled:
            // The added stake becomes a stack of its own, set below the hand's bet and placed from
            // betPositions, so it follows a bet that a split has moved.
            step([this, e] {
                const engine::Vec2 p = betPositions[static_cast<size_t>(e.hand)];
                table_kit::StackStyle style = constants.betStack;
                style.tagBase = doubleStackTag(bj::boxOf(e.hand), bj::handInBox(e.hand));
                style.zBase = 331;
                doubleStacks[static_cast<size_t>(e.hand)].build(
                    boxButtons[static_cast<size_t>(bj::boxOf(e.hand))], e.amount, style,
                    table_kit::uniformStackLayout(p.x, whole(whole(p.y) - kDoubleDrop * chipHeight()),
                                                  kStackStep * chipHeight()));
                updateCoinBalance();
            });
            wait(kDoubleCardDelay);
            break;
        case EventKind::bust:
            step([this, e] { takeAwayLosses(e.hand); });
            wait(kBustCardsAway);
            step([this, e] { takeAwayCards(e.hand); });
            // The rest of the time, so that the next hand starts kBustNextHand after the chips go.
            // With 0.5 for the cards and 1.5 in all, the two waits are 0.5 and 1.0.
            wait(kBustNextHand - kBustCardsAway);
            break;
        case EventKind::charlie:
            step([this, e] {
                totalBackgrounds[static_cast<size_t>(e.hand)]->setVisible(false);
                engine::Sprite* first = cardSprites[static_cast<size_t>(e.hand)][0];
                engine::Sprite* badge = frameSprite("bj_gp-special_6-card.png");
                badge->setAnchorPoint({0.f, 0.5f});
                badge->setScale(1.1f);
                badge->setPosition(first->getPositionX() - 0.55f * first->getContentSize().width,
                                   first->getPositionY());
                addChild(badge, kBadgeZ - 100, kCharlieBadgeTag);
                playSound("sound/winner6card.mp3");
            });
            wait(kCharlieBadge + kCharlieSpacing);
            step([this, e] { showPayout(e.hand, e.amount, false); });
            wait(kCharlieSpacing);
            // The event's amount is the winnings alone, so the stake is added to get what goes
            // back: a stake of 100 with 100 won credits 200.
            step([this, e] { creditStep(round->hand(e.hand).stake + e.amount); });
            wait(kCharlieSpacing);
            step([this, e] {
                removeChildByTag(kCharlieBadgeTag);
                takeAwayCards(e.hand);
                // The cards have left the table, and a focus kept on this hand would make the next
                // handStarted shrink it.
                if (focusedHand == e.hand) focusedHand = -1;
            });
            wait(kCharlieSpacing);
            break;
        case EventKind::holeCardTurned:
            wait(kPeekWait);
            step([this] { moveHoleCard(-0.2f, 0.05f); });
            wait(kPeekHold);
            step([this] {
                flipHoleCard();
                moveHoleCard(0.2f, -0.05f);
            });
            wait(kPeekHold);
            // With no dealer card to follow, this pause separates the turned card from the
            // results. A draw brings its own wait.
            if (next && next->kind != EventKind::card) wait(kSettleSpacing);
            break;
        case EventKind::handSettled:
            // Tested and set while queueing, so the totals are refreshed once, ahead of the first
            // settled hand, and not again for the others.
            if (!settlementShown) {
                settlementShown = true;
                step([this] {
                    // The upper bound is included because the dealer's entry is kDealer itself.
                    // Hands with no cards shown are left out.
                    for (int i = 0; i <= bj::kDealer; ++i)
                        if (!shownCards[static_cast<size_t>(i)].empty()) updateTotal(i);
                });
            }
            step([this, e] {
                // Only a lost hand has its chips taken; each other result goes on to showPayout,
                // with winnings of 0 if the round gives no settlement.
                if (e.result == bj::HandResult::lost) {
                    takeAwayLosses(e.hand);
                    return;
                }
                const bj::Settlement* s = round->settlement();
                const int64_t won = s ? s->handWinnings[static_cast<size_t>(e.hand)] : 0;
                showPayout(e.hand, won, s && s->doubleWinnings[static_cast<size_t>(e.hand)] > 0);
            });
            wait(kSettleSpacing);
            break;
        // The result is recorded before the cards are cleared, with a pause after each step.
        case EventKind::settled:
            step([this] { recordSettlement(); });
            wait(kRoundEndSpacing);
            step([this] { takeAwayAllCardsOnTable(); });
            wait(kRoundEndSpacing);
            break;
        case EventKind::achievement:
            step([e] { plugins::GameService::unlockAchievement(std::string(e.text)); });
            break;
        case EventKind::roundEnded:
            // Chosen while queueing, when the round's end is already known. Each branch finishes
            // with endRound, and what differs is how much is left to clear: the dealer's cards,
            // the whole table, or nothing further in the default branch.
            switch (round->end()) {
                case bj::RoundEnd::noBoxToPlay:
                    step([this] { takeAwayCards(bj::kDealer); });
                    wait(kEarlyEndAfterBlackjacks);
                    step([this] { endRound(bj::RoundEnd::noBoxToPlay); });
                    break;
                case bj::RoundEnd::noLiveHand:
                    step([this] {
                        if (focusedHand >= 0) shrinkHand(focusedHand);
                        takeAwayCards(bj::kDealer);
                    });
                    wait(kEarlyEndNoLiveHand);
                    step([this] { endRound(bj::RoundEnd::noLiveHand); });
                    break;
                case bj::RoundEnd::dealerBlackjack:
                    wait(kRoundEndSpacing);
                    step([this] { takeAwayAllCardsOnTable(); });
                    wait(kRoundEndSpacing);
                    step([this] { endRound(bj::RoundEnd::dealerBlackjack); });
                    break;
                default:
                    step([this] { endRound(bj::RoundEnd::settled); });
                    break;
            }
            break;
    }
}

void Blackjack::playbackDone() {
    // Cleared first, because determinePlayButtons returns at once while it is set. A finished
    // round then leaves without offering any move.
    playingBack = false;
    if (!round || round->phase() == bj::Phase::finished) return;
    enterPhase(table_kit::RoundPhase::deciding);
    if (round->phase() == bj::Phase::insurance) return;  // the prompt is up
    determinePlayButtons();
}

// Handles the credit events. An amount of zero, or a round already settled, pays nothing here and
// only refreshes the balance shown.
void Blackjack::creditStep(int64_t amount) {
    // Held and credited in one step, saved with the round that now counts it as paid; once the rules
    // have settled the whole round, its returns were held at once and reach the balance at the end.
    if (!roundSettled && amount > 0) {
        // Raised before recordRound so that the record includes this amount, and so that
        // afterRulesMoved later subtracts it from what is owed.
        heldReturns += amount;
        recordRound(false);
        roundCoins.holdReturns(amount);
        roundCoins.creditRound();
    }
    updateCoinBalance();
}

// Deals one card onto the sprite of its slot: it starts at the waiting point with its back
// showing, flies to a point near its place, turns over and settles.
void Blackjack::showCard(const bj::Event& e) {
    const size_t h = static_cast<size_t>(e.hand);
    // A slot beyond the sprites made for the hand is left undrawn, and shownCards does not get the
    // card either.
    if (static_cast<size_t>(e.slot) >= cardSprites[h].size()) return;
    engine::Sprite* card = cardSprites[h][static_cast<size_t>(e.slot)];
    const float w = visibleSize.width, vh = visibleSize.height;
    const engine::Size wb = boxButtons[0]->getContentSize();
    const float wc = card->getContentSize().width;
    // Cutting the list to the slot number makes the new card land at exactly that index. For slot
    // 2 the first two cards stay and the list ends with three; anything left over from slot 2 on
    // is dropped.
    shownCards[h].resize(static_cast<size_t>(e.slot));
    shownCards[h].push_back(e.card);
    // The sprite may still be moving from earlier use, and that action would compete with the new
    // flight.
    card->stopAllActions();
    card->setSpriteFrame("lir_gp-card.png");
    card->setVisible(true);
    card->setColor(kWhite);
    card->setPosition(kCardWaitingPoint.x * w, kCardWaitingPoint.y * vh);
    engine::Vec2 fly, rest;
    if (e.hand == bj::kDealer) {
        if (e.slot == 0) {
            fly = {dealerCardX - 0.1f * w, dealerCardY};
            rest = {dealerCardX, dealerCardY - 0.05f * vh};
        } else if (e.slot == 1) {
            fly = {holeCardX - 0.1f * w, dealerCardY};
            rest = {holeCardX, dealerCardY - 0.05f * vh};
        } else {
            // From the third card on, the dealer's cards line up from where his first card is now,
            // not from a fixed point.
            const engine::Vec2 p = cardSprites[bj::kDealer][0]->getPosition();
            const float n = static_cast<float>(e.slot);
            fly = {p.x - 0.1f * wb.width + 0.333f * wc * n, p.y + 0.05f * wc};
            rest = {p.x + kCardStep * wc * n, p.y};
        }
    } else {
        const engine::Vec2 p = cardPositions[h];
        const float n = static_cast<float>(e.slot);
        fly = {p.x - 0.1f * wb.width + 0.333f * wc * n, p.y + 0.05f * wb.height};
        rest = {p.x + kCardStep * wc * n, p.y};
    }
    const bool faceDown = e.hand == bj::kDealer && e.slot == 1;
    // Copied by value because the callback runs after this call has returned, when e may no longer
    // exist.
    const std::string image = e.card.image;
    table_kit::playDealCardSound();
    // The callback stands between the two moves, so face and total change as the card arrives,
    // before it slides to rest. The hole card lands too but keeps its back, which updateTotal
    // reads as a card not yet to be counted.
    card->runAction(engine::sequence(engine::moveTo(kCardFlight, fly),
                                     engine::callFunc([this, card, image, faceDown, h] {
                                         if (isLeaving()) return;
                                         if (!faceDown) card->setSpriteFrame(image);
                                         totalBackgrounds[h]->setVisible(true);
                                         updateTotal(static_cast<int>(h));
                                     }),
                                     engine::moveTo(kCardSettle, rest)));
}

// Writes the total of the cards shown so far, not of the cards the round has dealt, so the label
// never runs ahead of the playback.
void Blackjack::updateTotal(int hand) {
    const auto& cards = shownCards[static_cast<size_t>(hand)];
    engine::Label* label = totalLabels[static_cast<size_t>(hand)];
    if (!label) return;
    if (hand == bj::kDealer) {
        // The hole card counts only once it shows.
        const bool holeShown = cardSprites[bj::kDealer][1]->getFrameName() != "lir_gp-card.png";
        std::vector<PlayingCard> seen(cards.begin(), cards.end());
        // seen is a copy, so the hole card stays in shownCards for later. With a ten up and a
        // hidden seven, only the ten is counted until the card is turned.
        if (!holeShown && seen.size() > 1) seen.erase(seen.begin() + 1);
        // Needs the hole card in view, so the label cannot give away a blackjack early.
        const bool blackjack = holeShown && bj::isBlackjack(seen, false);
        label->setString(blackjack ? "BJ" : bj::totalLabel(seen, true));
        return;
    }
    label->setString(bj::totalLabel(cards, false));
}
