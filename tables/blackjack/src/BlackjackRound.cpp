/*
 * Plays one blackjack round as a state machine that the constructor starts and the insurance
 * answers and decisions drive. Construction deals, settles side bets, pays blackjacks, then either
 * asks about insurance, starts the first hand or finishes. Each accepted answer or decision adds a
 * character to moves_, and with the starting shoe and the bets asked that is enough to replay the
 * round. What happens is reported through events_ in order, while hands_, bets_ and phase_ hold
 * the state between calls. One call can run far: the last stand goes through the dealer's turn and
 * the settlement to the end of the round.
 */
#include "blackjack/BlackjackRound.h"

#include <utility>

namespace bj {

namespace {

constexpr int firstHand(int box) { return handIndex(box, 0); }

}  // namespace

// The shoe's state is copied before any card leaves it, because a replay must start from the same
// point. The order of the four steps matters: side bets and blackjacks need the dealt cards, and
// the last step looks for boxes that the blackjacks left in play. The round may already be
// finished when the constructor returns.
Round::Round(SixDeckShoe shoe, const RoundBets& bets)
    : shoe_(std::move(shoe)), start_(shoe_.state()), askedBets_(bets) {
    for (int k = 0; k < kBoxes; ++k) {
        const BoxBets& box = bets[static_cast<size_t>(k)];
        if (box.bet >= kMinDealtBet) {
            bets_[static_cast<size_t>(k)] = box;
            hands_[static_cast<size_t>(firstHand(k))].stake = box.bet;
            staked_ += box.total();
        } else {
            // A box below the minimum gets no cards, so its bet and side bets go back at DEAL.
            undealtReturn_ += box.total();
        }
    }
    dealInitial();
    settleSideBets();
    payBlackjacks();
    afterBlackjacks();
}

// Every caller here fills in the returned event before it pushes another, so none depends on the
// reference staying valid while events_ grows.
Event& Round::push(EventKind kind) {
    events_.push_back(Event{});
    events_.back().kind = kind;
    return events_.back();
}

void Round::achieve(std::string_view name) { push(EventKind::achievement).text = name; }

// Does nothing, without an event, when the hand is at its limit. The event's slot is the count
// before the increment, so a hand's first card is reported in slot 0.
void Round::dealTo(int index) {
    Hand& hand = hands_[static_cast<size_t>(index)];
    const int limit = index == kDealer ? kMaxDealerCards : kMaxPlayerCards;
    if (hand.count >= limit) return;
    const PlayingCard card = shoe_.deal();
    hand.cards[static_cast<size_t>(hand.count)] = card;
    Event& e = push(EventKind::card);
    e.hand = index;
    e.slot = hand.count;
    e.card = card;
    ++hand.count;
}

void Round::dealInitial() {
    // Card 1 to each box in play, the dealer's up card, card 2 to the same boxes, the hole card.
    for (int k = 0; k < kBoxes; ++k)
        if (dealt(k)) dealTo(firstHand(k));
    dealTo(kDealer);
    for (int k = 0; k < kBoxes; ++k)
        if (dealt(k)) dealTo(firstHand(k));
    dealTo(kDealer);
}

// Only the first hand of a box can be a blackjack, and the box's split state is passed on for it.
// The dealer has no box, so he is handled before boxOf and handInBox are used.
bool Round::isBlackjackHand(int index) const {
    if (index == kDealer) return isBlackjack(dealer().dealt(), false);
    if (handInBox(index) != 0) return false;
    return isBlackjack(hand(index).dealt(), splitCounts_[static_cast<size_t>(boxOf(index))] > 0);
}

// Tells whether a player hand still has an open result: staked, not a blackjack and at most five
// cards. The total is not looked at, so a bust hand of five cards or fewer still counts as live
// and callers that care must test for it.
bool Round::live(int index) const {
    if (index < 0 || index >= kPlayerHands) return false;
    const Hand& h = hand(index);
    return h.stake > 0 && !isBlackjackHand(index) && h.count <= 5;
}

// Grades every bet of each dealt box, even one without a stake, so that a missed win can be
// reported. A win returns the stake as well: 10 at a multiplier of 5 records winnings of 50 and
// credits 60. All credits are summed and paid in one go, followed by one event.
void Round::settleSideBets() {
    const PlayingCard& up = dealer().cards[0];
    int64_t credited = 0;
    for (int k = 0; k < kBoxes; ++k) {
        if (!dealt(k)) continue;
        const Hand& h = hand(firstHand(k));
        for (int s = 0; s < kSideBets; ++s) {
            const auto bet = static_cast<SideBet>(s);
            const int64_t stake = bets_[static_cast<size_t>(k)].side[static_cast<size_t>(s)];
            const int grade = sideGrade(bet, h.cards[0], h.cards[1], up);
            const SidePayLine* line = sidePayLine(bet, grade);
            if (stake > 0 && line) {
                achieve(line->achievement);
                if (!line->alsoAchievement.empty()) achieve(line->alsoAchievement);
                const int64_t winnings = line->multiplier * stake;
                sideWinnings_[static_cast<size_t>(k * kSideBets + s)] = winnings;
                credited += stake + winnings;
                Event& e = push(EventKind::sideBetWon);
                e.box = k;
                e.side = s;
                e.grade = grade;
                e.amount = winnings;
            } else if (stake > 0) {
                Event& e = push(EventKind::sideBetLost);
                e.box = k;
                e.side = s;
            } else if (line) {
                Event& e = push(EventKind::sideBetWouldHaveWon);
                e.box = k;
                e.side = s;
                e.grade = grade;
            }
        }
    }
    sideReturns_ = credited;
    if (credited > 0) {
        credit(credited);
        push(EventKind::sideBetsCredited).amount = credited;
    }
}

void Round::payBlackjacks() {
    // Paid before the dealer's up card is looked at: no even money, and a dealer blackjack found
    // later does not take the payout back.
    int64_t credited = 0;
    for (int k = 0; k < kBoxes; ++k) {
        if (!dealt(k) || !isBlackjackHand(firstHand(k))) continue;
        achieve(kBlackjackAchievement);
        const int64_t bet = bets_[static_cast<size_t>(k)].bet;
        const int64_t winnings = blackjackWinnings(bet);
        blackjackWinnings_ += winnings;
        credited += bet + winnings;
        Event& e = push(EventKind::blackjack);
        e.hand = firstHand(k);
        e.box = k;
        e.amount = winnings;
    }
    if (credited > 0) {
        credit(credited);
        push(EventKind::blackjacksCredited).amount = credited;
    }
}

bool Round::insuranceEligible(int box) const { return dealt(box) && !isBlackjackHand(firstHand(box)); }

void Round::afterBlackjacks() {
    // No eligible box means that none was dealt or that all of them were blackjacks already paid,
    // so the dealer's hand no longer matters.
    if (nextInsuranceBox(-1) < 0) {
        finish(RoundEnd::noBoxToPlay);
        return;
    }
    if (dealer().cards[0].faceValue == 1) {
        // The phase must be set first, because askInsurance reports insuranceShortcuts, which is
        // false outside the insurance phase.
        phase_ = Phase::insurance;
        askInsurance(nextInsuranceBox(-1), true);
    } else {
        // No peek behind a ten: a dealer blackjack shows only at his turn and beats doubles and splits.
        startPlay();
    }
}

int Round::nextInsuranceBox(int after) const {
    for (int k = after + 1; k < kBoxes; ++k)
        if (insuranceEligible(k)) return k;
    return -1;
}

void Round::askInsurance(int box, bool first) {
    insuranceBox_ = box;
    firstInsuranceQuestion_ = first;
    Event& e = push(EventKind::insuranceAsked);
    e.box = box;
    e.flag = insuranceShortcuts();
}

// The answers for all boxes are offered only on the first question and only if another eligible
// box follows. After one single answer the remaining boxes are asked one at a time.
bool Round::insuranceShortcuts() const {
    return phase_ == Phase::insurance && firstInsuranceQuestion_ && nextInsuranceBox(insuranceBox_) >= 0;
}

int64_t Round::insuranceCost(InsuranceAnswer answer) const {
    if (phase_ != Phase::insurance) return 0;
    switch (answer) {
        case InsuranceAnswer::yes:
            return insuranceStake(bets_[static_cast<size_t>(insuranceBox_)].bet);
        case InsuranceAnswer::yesToAll: {
            int64_t sum = 0;
            for (int k = insuranceBox_; k < kBoxes; ++k)
                sum += insuranceStake(bets_[static_cast<size_t>(k)].bet);
            return sum;
        }
        default:
            return 0;
    }
}

bool Round::answerInsurance(InsuranceAnswer answer) {
    if (phase_ != Phase::insurance) return false;
    const bool shortcut = answer == InsuranceAnswer::yesToAll || answer == InsuranceAnswer::noToAll;
    if (shortcut && !insuranceShortcuts()) return false;
    // Recorded only once the answer is accepted, so a refused answer leaves no trace in a replay.
    moves_ += static_cast<char>(answer);
    auto take = [this](int box) {
        insured_[static_cast<size_t>(box)] = true;
        const int64_t stake = insuranceStake(bets_[static_cast<size_t>(box)].bet);
        staked_ += stake;
        Event& e = push(EventKind::insuranceTaken);
        e.box = box;
        e.amount = stake;
    };
    switch (answer) {
        case InsuranceAnswer::yes:
        case InsuranceAnswer::no: {
            if (answer == InsuranceAnswer::yes) take(insuranceBox_);
            const int next = nextInsuranceBox(insuranceBox_);
            if (next >= 0) {
                askInsurance(next, false);
                return true;
            }
            break;
        }
        case InsuranceAnswer::yesToAll:
            // Starting at box 0 is right because this answer is accepted only on the first
            // question, when no box has been answered yet.
            for (int k = 0; k < kBoxes; ++k)
                if (live(firstHand(k))) take(k);
            break;
        case InsuranceAnswer::noToAll:
            break;
    }
    peek();
    return true;
}

// Ends the insurance phase one way or the other. With a dealer blackjack, insured boxes get their
// insurance return, uninsured ones are reported lost, and the round finishes without settle().
// Otherwise the insurance is reported lost and play begins. Boxes paid for a blackjack are not
// live and are passed over in both cases.
void Round::peek() {
    insuranceBox_ = -1;
    const bool blackjack = isBlackjackHand(kDealer);
    push(EventKind::peek).flag = blackjack;
    if (blackjack) {
        int64_t paid = 0;
        for (int k = 0; k < kBoxes; ++k) {
            if (!live(firstHand(k))) continue;
            if (insured(k)) {
                const int64_t back = insuranceReturn(bets_[static_cast<size_t>(k)].bet);
                paid += back;
                Event& e = push(EventKind::insuranceWon);
                e.box = k;
                e.amount = back;
            } else {
                push(EventKind::boxLost).box = k;
            }
        }
        credit(paid);
        push(EventKind::dealerBlackjackCredited).amount = paid;
        finish(RoundEnd::dealerBlackjack);
        return;
    }
    for (int k = 0; k < kBoxes; ++k)
        if (live(firstHand(k)) && insured(k)) push(EventKind::insuranceLost).box = k;
    startPlay();
}

void Round::startPlay() {
    phase_ = Phase::playing;
    for (int k = 0; k < kBoxes; ++k)
        if (live(firstHand(k))) {
            startHand(firstHand(k));
            return;
        }
    finish(RoundEnd::noBoxToPlay);
}

// Starting the dealer's hand plays it out at once, so any call to advance() may return with the
// round finished.
void Round::startHand(int index) {
    current_ = index;
    push(EventKind::handStarted).hand = index;
    if (index == kDealer) dealerTurn();
}

// A split hand needs only a stake to be next, since it cannot be a blackjack and has not been
// played yet. A later box's first hand can be a blackjack, so it is tested with live().
int Round::nextHand(int from) const {
    // Within a box the next split hand with a stake; then the first hand of each later box that is
    // live; then the dealer.
    const int box = boxOf(from);
    for (int j = handInBox(from) + 1; j < kHandsPerBox; ++j)
        if (hand(handIndex(box, j)).stake > 0) return handIndex(box, j);
    for (int k = box + 1; k < kBoxes; ++k)
        if (live(firstHand(k))) return firstHand(k);
    return kDealer;
}

void Round::advance() { startHand(nextHand(current_)); }

Offers Round::offers(int64_t balance) const {
    Offers o;
    if (phase_ != Phase::playing || current_ < 0 || current_ >= kPlayerHands) return o;
    const Hand& h = hand(current_);
    o.hit = o.stand = true;
    // Doubling and splitting need exactly two cards and a balance that covers the stake again. A
    // hand just split holds one card, so it can only hit or stand until it has drawn its second.
    if (h.count == 2) {
        o.doubleDown = balance >= h.stake;
        o.split = balance >= h.stake && isSplitPair(h.cards[0], h.cards[1]) &&
                  splitCounts_[static_cast<size_t>(boxOf(current_))] < kHandsPerBox - 1;
    }
    return o;
}

int64_t Round::decisionCost(Decision decision) const {
    if (phase_ != Phase::playing || current_ < 0 || current_ >= kPlayerHands) return 0;
    return decision == Decision::doubleDown || decision == Decision::split ? hand(current_).stake : 0;
}

bool Round::decide(Decision decision) {
    // The balance is the caller's: it takes the cost before it decides.
    const Offers legal = offers(INT64_MAX);
    const bool ok = (decision == Decision::hit && legal.hit) ||
                    (decision == Decision::stand && legal.stand) ||
                    (decision == Decision::doubleDown && legal.doubleDown) ||
                    (decision == Decision::split && legal.split);
    if (!ok) return false;
    moves_ += static_cast<char>(decision);
    switch (decision) {
        case Decision::hit:
            dealTo(current_);
            afterCard();
            break;
        case Decision::stand:
            advance();
            break;
        case Decision::doubleDown: {
            Hand& h = hands_[static_cast<size_t>(current_)];
            h.doubleStake = h.stake;
            staked_ += h.stake;
            Event& e = push(EventKind::doubled);
            e.hand = current_;
            e.amount = h.stake;
            dealTo(current_);
            // Doubling ends the hand whatever the card, so only a bust is checked here instead of
            // going through afterCard, and advance() is called once.
            if (h.hard() > 21) push(EventKind::bust).hand = current_;
            advance();
            break;
        }
        case Decision::split:
            splitHand();
            break;
    }
    return true;
}

void Round::afterCard() {
    Hand& h = hands_[static_cast<size_t>(current_)];
    const int hard = h.hard();
    // Tested before the 21 rule, so a full hand that totals 21 is paid as a charlie. It is
    // credited now and settle() must not pay it again.
    if (hard <= 21 && h.count >= kMaxPlayerCards) {
        achieve(kCharlieAchievement);
        const int64_t winnings = charlieWinnings(h.stake);
        lastCharlieWinnings_ = winnings;
        credit(h.stake + winnings);
        Event& e = push(EventKind::charlie);
        e.hand = current_;
        e.amount = winnings;
        advance();
    } else if (hard == 21) {
        // A hard 21 stands by itself; a soft 21 waits for the player.
        advance();
    } else if (hard > 21) {
        push(EventKind::bust).hand = current_;
        advance();
    }
}

void Round::splitHand() {
    const int box = boxOf(current_);
    // Split hands are opened in order: the first split of a box opens hand 1, the second hand 2.
    // The new hand therefore lies after the current one, where nextHand finds it.
    const int opened = handIndex(box, splitCounts_[static_cast<size_t>(box)] + 1);
    Hand& h = hands_[static_cast<size_t>(current_)];
    Hand& t = hands_[static_cast<size_t>(opened)];
    const bool aces = h.ace();
    t.cards[0] = h.cards[1];
    t.count = 1;
    t.stake = h.stake;
    // The moved card stays in its slot but no longer counts, and the next card dealt overwrites
    // it.
    h.count = 1;
    ++splitCounts_[static_cast<size_t>(box)];
    staked_ += t.stake;
    Event& e = push(EventKind::split);
    e.hand = current_;
    e.other = opened;
    e.amount = t.stake;
    if (!aces) return;
    // Split aces take one card each and no further decision, even on another ace.
    dealTo(current_);
    // Making the opened hand current lets advance() go on from there, so it does not return to the
    // second ace for a decision.
    current_ = opened;
    push(EventKind::handStarted).hand = opened;
    dealTo(opened);
    advance();
}

// A peek during the round is recorded as a move, so a replay looks at the shoe at the same point
// between the other moves.
const PlayingCard& Round::peekNextCard() {
    if (phase_ != Phase::finished) moves_ += 'k';
    return shoe_.peek();
}

// Declines insurance and then stands on every hand, so nothing more is staked. Each answer or
// stand moves the round forward, which is why both loops end.
void Round::finishUnattended() {
    while (phase_ == Phase::insurance)
        answerInsurance(insuranceShortcuts() ? InsuranceAnswer::noToAll : InsuranceAnswer::no);
    while (phase_ == Phase::playing) decide(Decision::stand);
}

void Round::dealerTurn() {
    bool anyLive = false;
    // The bust test is needed because live() ignores totals. If only blackjacks, charlies and
    // busts remain, the dealer draws nothing and settle() is not run.
    for (int i = 0; i < kPlayerHands; ++i) anyLive = anyLive || (live(i) && hand(i).hard() <= 21);
    if (!anyLive) {
        finish(RoundEnd::noLiveHand);
        return;
    }
    push(EventKind::holeCardTurned).flag = isBlackjackHand(kDealer);
    // The card limit also keeps this loop from running forever, since dealTo adds nothing to a
    // full hand.
    while (!dealerStands(dealer().hard(), dealer().ace()) && dealer().count < kMaxDealerCards)
        dealTo(kDealer);
    settle();
}

void Round::settle() {
    Settlement& s = settlement_;
    s.dealerBlackjack = isBlackjackHand(kDealer);
    s.dealerTotal = dealer().soft();

    // The average is taken per box, not per hand, and rounds down: two boxes of 10 with one of
    // them split give 30 / 2 = 15. Side bets and doubled stakes are in the sum too.
    int boxes = 0;
    int64_t all = 0;
    for (int k = 0; k < kBoxes; ++k) {
        all += bets_[static_cast<size_t>(k)].side[0] + bets_[static_cast<size_t>(k)].side[1] +
               bets_[static_cast<size_t>(k)].side[2];
        if (hand(firstHand(k)).stake <= 0) continue;
        ++boxes;
        for (int j = 0; j < kHandsPerBox; ++j) all += hand(handIndex(k, j)).stake;
    }
    for (int i = 0; i < kPlayerHands; ++i) all += hand(i).doubleStake;
    s.averageBet = boxes > 0 ? all / boxes : 0;

    for (int i = 0; i < kPlayerHands; ++i) {
        const Hand& h = hand(i);
        auto& result = s.results[static_cast<size_t>(i)];
        if (h.stake <= 0) continue;
        if (isBlackjackHand(i)) {
            result = HandResult::blackjack;
            continue;
        }
        // Blackjacks, charlies and busts get a result but no handSettled event and no credit here,
        // since the first two were paid when they happened.
        if (h.count > 5 && h.hard() <= 21) {
            result = HandResult::charlie;
            continue;
        }
        const int total = h.soft();
        if (total > 21) {
            result = HandResult::bust;
            continue;
        }
        const int d = s.dealerTotal;
        // The dealer's blackjack is tested before the totals, so a player's ordinary 21 loses to
        // it instead of pushing.
        result = s.dealerBlackjack     ? HandResult::lost
                 : d > 21 || d < total ? HandResult::won
                 : d == total          ? HandResult::push
                                       : HandResult::lost;
        int64_t handCredit = 0;
        if (result == HandResult::won || result == HandResult::push) {
            s.returnedStakes += h.stake + h.doubleStake;
            if (result == HandResult::won) {
                s.handWinnings[static_cast<size_t>(i)] = h.stake;
                s.doubleWinnings[static_cast<size_t>(i)] = h.doubleStake;
            }
            // For a stake of 10 doubled by another 10, a win gives 20 back plus 20 in winnings, 40
            // in all, and a push gives 20.
            handCredit = h.stake + h.doubleStake + s.handWinnings[static_cast<size_t>(i)] +
                         s.doubleWinnings[static_cast<size_t>(i)];
            // The first hand of box 1 unlocks nothing on a push, the other first hands do.
            const bool split = handInBox(i) != 0;
            if (result == HandResult::won || i != firstHand(0)) {
                achieve(split ? kSplitAchievement : kWinAchievement);
                if (h.doubleStake > 0) achieve(kDoubleAchievement);
            }
        }
        Event& e = push(EventKind::handSettled);
        e.hand = i;
        e.result = result;
        e.amount = handCredit;
    }

    int64_t won = 0, lost = 0;
    for (int i = 0; i < kPlayerHands; ++i) {
        won += s.handWinnings[static_cast<size_t>(i)];
        lost += hand(i).stake;
        s.credit += s.handWinnings[static_cast<size_t>(i)] + s.doubleWinnings[static_cast<size_t>(i)];
    }
    for (int k = 0; k < kBoxes; ++k)
        for (int t = 0; t < kSideBets; ++t) {
            won += sideWinnings_[static_cast<size_t>(k * kSideBets + t)];
            lost += bets_[static_cast<size_t>(k)].side[static_cast<size_t>(t)];
        }
    s.credit += s.returnedStakes;
    s.totalWinnings = won - lost;
    s.largestWinCompared = s.credit + sideReturns_;
    s.largestWinStored = s.largestWinCompared + blackjackWinnings_ + lastCharlieWinnings_;
    // Covers only the hands settled above. Side bets, blackjacks and charlies were credited
    // earlier in the round.
    credit(s.credit);
    push(EventKind::settled).amount = s.credit;
    finish(RoundEnd::settled);
}

// Every way a round ends passes through here. Money must be credited before the call, and the
// closing event is the last one the round pushes.
void Round::finish(RoundEnd end) {
    phase_ = Phase::finished;
    end_ = end;
    current_ = -1;
    insuranceBox_ = -1;
    push(EventKind::roundEnded);
}

}  // namespace bj
