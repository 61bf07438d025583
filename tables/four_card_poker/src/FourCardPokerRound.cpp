/*
 * Holds the rules side of a round, with no drawing: the dealt hands, cards, decisions, results and
 * the list of words a round is saved as. A Round comes from deal or load, which evaluate its rows;
 * decide then takes the dealt hands in order, and settle works out the results once the decisions
 * are in. The totals read those stored results, so they mean something only after settle.
 * finishSavedRound takes a saved round down the same path, folding the hands still undecided.
 */
#include "four_card_poker/FourCardPokerRound.h"

#include <algorithm>
#include <limits>
#include <set>

#include "shell/CardText.h"
#include "shell/RoundWords.h"

namespace fcp {

std::vector<DealSlot> dealOrder(const std::array<bool, kHands>& dealt) {
    std::vector<DealSlot> order;
    // Without a dealt hand the dealer gets no cards either. With hands 0 and 2 dealt, each pass
    // gives hand 0, hand 2, dealer: 15 slots in five passes.
    if (std::none_of(dealt.begin(), dealt.end(), [](bool d) { return d; })) return order;
    for (int position = 0; position < kCardsPerHand; ++position) {
        for (int hand = 0; hand < kHands; ++hand)
            if (dealt[static_cast<std::size_t>(hand)]) order.push_back({hand, position});
        order.push_back({kDealerRow, position});
    }
    return order;
}

Round Round::deal(const std::array<HandBets, kHands>& bets, shell::Shoe& shoe) {
    Round r;
    r.bets_ = bets;
    for (int h = 0; h < kHands; ++h) {
        auto& b = r.bets_[static_cast<std::size_t>(h)];
        // dealOrder() below reads these flags, so they must be set before the first draw. Play is
        // cleared because only a decision may set it.
        r.dealt_[static_cast<std::size_t>(h)] = anteIsDealt(b.ante);
        b.play = 0;
    }
    for (const DealSlot& slot : r.dealOrder())
        r.cards_[static_cast<std::size_t>(slot.row)][static_cast<std::size_t>(slot.position)] = shoe.draw();
    if (r.anyDealt()) r.evaluate();
    return r;
}

void Round::evaluate() {
    // Rows without cards keep their default value. Both callers run this only when a hand is
    // dealt, so the dealer's row is filled.
    for (int row = 0; row <= kDealerRow; ++row)
        if (row == kDealerRow || dealt(row))
            values_[static_cast<std::size_t>(row)] = evaluateHand(fiveCards(row));
    qualifies_ = fcp::dealerQualifies(values_[kDealerRow]);
}

bool Round::dealt(int hand) const {
    return hand >= 0 && hand < kHands && dealt_[static_cast<std::size_t>(hand)];
}

bool Round::anyDealt() const {
    return std::any_of(dealt_.begin(), dealt_.end(), [](bool d) { return d; });
}

const std::array<PlayingCard, kCardsPerHand>& Round::cards(int row) const {
    // A row out of range is answered with the nearest one: -1 gives hand 0 and 7 gives the dealer.
    return cards_[static_cast<std::size_t>(std::clamp(row, 0, kDealerRow))];
}

FiveCards Round::fiveCards(int row) const { return shell::cardFaces(cards(row)); }

const HandValue& Round::value(int row) const {
    return values_[static_cast<std::size_t>(std::clamp(row, 0, kDealerRow))];
}

std::vector<DealSlot> Round::dealOrder() const { return fcp::dealOrder(dealt_); }

int Round::pendingHand() const {
    for (int h = 0; h < kHands; ++h)
        if (dealt(h) && !decisions_[static_cast<std::size_t>(h)]) return h;
    // kHands means that no decision is open, which also ends the loop in finishWithoutRisk.
    return kHands;
}

int64_t Round::raiseCost(int hand, Decision d) const {
    if (!dealt(hand)) return 0;
    return raiseAmount(d, bets_[static_cast<std::size_t>(hand)].ante);
}

bool Round::decide(int hand, Decision d) {
    // With nothing pending, pendingHand() is kHands and a hand of kHands would equal it; the last
    // test turns that away before it is used as an index.
    if (settled_ || hand != pendingHand() || hand >= kHands) return false;
    decisions_[static_cast<std::size_t>(hand)] = d;
    bets_[static_cast<std::size_t>(hand)].play = raiseCost(hand, d);
    return true;
}

// An empty optional never equals fold, so an undecided hand doesn't count as folded.
bool Round::folded(int hand) const { return decision(hand) == Decision::fold; }

std::optional<Decision> Round::decision(int hand) const {
    if (hand < 0 || hand >= kHands) return std::nullopt;
    return decisions_[static_cast<std::size_t>(hand)];
}

bool Round::settle() {
    // A repeated call succeeds without settling again; a call made too early returns false and
    // changes nothing.
    if (settled_) return true;
    if (!anyDealt() || !decided()) return false;
    for (int h = 0; h < kHands; ++h)
        if (dealt(h))
            settlements_[static_cast<std::size_t>(h)] =
                settleHand(bets_[static_cast<std::size_t>(h)], folded(h),
                           values_[static_cast<std::size_t>(h)], values_[kDealerRow], qualifies_);
    settled_ = true;
    return true;
}

const HandSettlement& Round::settlement(int hand) const {
    return settlements_[static_cast<std::size_t>(std::clamp(hand, 0, kHands - 1))];
}

int64_t Round::totalReturned() const {
    int64_t sum = 0;
    for (const HandSettlement& s : settlements_) sum += s.returnedCoins;
    return sum;
}

int64_t Round::totalStaked() const {
    int64_t sum = 0;
    for (const HandBets& b : bets_) sum += b.total();
    return sum;
}

int64_t Round::largestHandWin() const {
    // Starting from 0 means a loss is never reported: nets of -50, 120 and -30 give 120, and three
    // losses give 0.
    int64_t best = 0;
    for (const HandSettlement& s : settlements_) best = std::max(best, s.net());
    return best;
}

int Round::lastActiveHand() const {
    for (int h = kHands - 1; h > 0; --h)
        if (bets_[static_cast<std::size_t>(h)].ante >= 1) return h;
    return 0;
}

namespace {

// Bumped whenever the saved layout changes, so an old record is refused rather than misread.
constexpr int32_t kRecordVersion = 1;
constexpr std::size_t kWordsPerHand = 5;  // ante, play, queens, bonus, decision
// With three hands and five cards a row this is 1 + 15 + 20 = 36 words.
constexpr std::size_t kRecordWords = 1 + kHands * kWordsPerHand + (kHands + 1) * kCardsPerHand;

// 0 while the hand's decision is open, else 1 + the decision.
int32_t decisionWord(const std::optional<Decision>& d) { return d ? 1 + static_cast<int32_t>(*d) : 0; }

}  // namespace

int64_t Round::finishWithoutRisk() {
    // Each fold closes the pending hand, so pendingHand() moves forward until it reaches kHands.
    // Decisions already made are kept.
    for (int h = pendingHand(); h < kHands; h = pendingHand()) decide(h, Decision::fold);
    settle();
    return totalReturned();
}

std::vector<int32_t> Round::save() const {
    shell::RoundWriter out(kRecordVersion, kRecordWords);
    for (int h = 0; h < kHands; ++h) {
        const HandBets& b = bets_[static_cast<std::size_t>(h)];
        // load reads in exactly this order, so a change here needs the same change there and a new
        // kRecordVersion.
        out.coins({b.ante, b.play, b.queens, b.bonus});
        out.word(decisionWord(decisions_[static_cast<std::size_t>(h)]));
    }
    for (const auto& row : cards_) out.cards(row);
    return out.take();
}

std::optional<Round> Round::load(std::span<const int32_t> words) {
    shell::RoundReader in(words, kRecordVersion, kRecordWords);
    Round r;
    for (int h = 0; h < kHands; ++h) {
        HandBets& b = r.bets_[static_cast<std::size_t>(h)];
        // A braced list is evaluated from left to right, so the four reads match the order in
        // which save writes them.
        b = {in.coin(), in.coin(), in.coin(), in.coin()};
        const int32_t d = in.word(0, 1 + static_cast<int32_t>(Decision::raise3x));
        r.dealt_[static_cast<std::size_t>(h)] = anteIsDealt(b.ante);
        if (d > 0) {
            const auto decision = static_cast<Decision>(d - 1);
            // A decision only stands on a dealt hand, with the Play it stakes.
            in.check(r.dealt(h) && b.play == raiseAmount(decision, b.ante));
            r.decisions_[static_cast<std::size_t>(h)] = decision;
        } else {
            in.check(b.play == 0);
        }
    }
    std::set<int32_t> seen;
    for (int row = 0; row <= kDealerRow; ++row) {
        // Exactly the dealt rows hold cards, and a card is dealt once.
        const bool needed = row == kDealerRow ? r.anyDealt() : r.dealt(row);
        for (PlayingCard& c : r.cards_[static_cast<std::size_t>(row)]) {
            c = in.card();
            // A suit of 0 marks an empty place, so a dealt row must have none and an undealt row
            // nothing else.
            in.check(needed == (c.suit != 0));
            if (needed) in.check(seen.insert(shell::cardWord(c)).second);
        }
    }
    in.check(r.anyDealt());
    // Failed checks above don't stop the reading; the verdict falls here, before evaluate() sees
    // any cards.
    if (!in.ok()) return std::nullopt;
    r.evaluate();
    return r;
}

std::optional<shell::FinishedRound> finishSavedRound(std::span<const int32_t> words) {
    std::optional<Round> round = Round::load(words);
    if (!round) return std::nullopt;
    shell::FinishedRound f;
    // This call settles the round, so it must come before the net, the largest win and the
    // achievements are read.
    f.returns = round->finishWithoutRisk();
    f.net = round->net();
    f.largestWin = round->largestHandWin();
    for (int h = 0; h < kHands; ++h) {
        if (!round->dealt(h)) continue;
        const auto& unlocked = round->settlement(h).achievements;
        f.achievements.insert(f.achievements.end(), unlocked.begin(), unlocked.end());
    }
    return f;
}

}  // namespace fcp
