/*
 * Runs one round as plain data, without a screen. The stakes fix which hands take part, the hands
 * fix the order in which cards are drawn, and the cards fill the player and community places.
 * Decisions then go round the dealt hands, and the last one triggers settlement, which prices the
 * hands and lists the pay steps to show. A live round draws from a shoe, while a saved one replays
 * its stored cards and decisions through the same constructor and decide(), so both reach the same
 * state. An interrupted round is finished by pulling back what can still be pulled.
 */
#include <algorithm>
#include <limits>

#include "let_it_ride/LetItRideRound.h"
#include "shell/RoundWords.h"

namespace lir {

// The variant is kept by pointer, so it must outlive the round and its copies. A main bet has to
// be above minDealtMainBet, not equal to it, for the hand to be dealt. Hands are added in
// ascending order, which nextDealtHand() and the turn order rely on.
Round::Round(const RoundVariant& variant, const RoundStakes& stakes) : variant_(&variant), stakes_(stakes) {
    for (int h = 0; h < std::min(variant.hands, kMaxHands); ++h)
        if (stakes_[h].mainBet > variant.minDealtMainBet) dealtHands_.push_back(h);
    // Each circle starts with the whole main bet, so a main bet of 10 puts 30 on the table.
    for (int h : dealtHands_) circleBets_[h] = {stakes_[h].mainBet, stakes_[h].mainBet, stakes_[h].mainBet};
    planDeal();
}

void Round::planDeal() {
    // Three rounds of one card to every dealt hand in order; each community card follows the
    // round of player cards its variant names. This is the order the cards leave the shoe.
    dealOrder_.clear();
    if (dealtHands_.empty()) return;
    for (int round = 0; round < 3; ++round) {
        for (int h : dealtHands_) dealOrder_.push_back({h, round, {}});
        // Hand -1 marks a community card, and its card field is then the community index. If both
        // cards named round 2, three hands would give nine player cards, then community cards 0
        // and 1.
        for (int c = 0; c < 2; ++c)
            if (variant_->communityAfterRound[c] == round) dealOrder_.push_back({-1, c, {}});
    }
}

Round Round::deal(const RoundVariant& variant, const RoundStakes& stakes, shell::Shoe& shoe) {
    Round r(variant, stakes);
    // Each value is stored twice: in the deal order, which toWords() saves and the table animates,
    // and in the per-hand arrays, which settlement reads.
    for (DealtCard& d : r.dealOrder_) {
        d.value = shoe.draw();
        if (d.hand < 0)
            r.community_[d.card] = d.value;
        else
            r.playerCards_[d.hand][d.card] = d.value;
    }
    // With no dealt hand there is no decision to trigger settlement in decide(), so the round
    // settles here.
    if (r.dealtHands_.empty()) r.settle();
    return r;
}

std::optional<Round> Round::restore(const RoundVariant& variant, const RoundStakes& stakes,
                                    const std::vector<PlayingCard>& dealt,
                                    const std::vector<Decision>& decisions) {
    Round r(variant, stakes);
    // The stakes alone determine how many cards the round needs. Any other count would put cards
    // in the wrong places, so it is refused.
    if (dealt.size() != r.dealOrder_.size()) return std::nullopt;
    for (size_t i = 0; i < dealt.size(); ++i) {
        DealtCard& d = r.dealOrder_[i];
        d.value = dealt[i];
        if (d.hand < 0)
            r.community_[d.card] = d.value;
        else
            r.playerCards_[d.hand][d.card] = d.value;
    }
    if (r.dealtHands_.empty()) r.settle();
    // Replaying through decide() rebuilds the pull-backs and, after the last decision, the
    // settlement. Surplus decisions find no open hand and are refused; too few are accepted and
    // leave the round open at that point.
    for (Decision d : decisions) {
        if (!r.openHand()) return std::nullopt;
        r.decide(d);
    }
    return r;
}

bool Round::handDealt(int hand) const {
    return std::find(dealtHands_.begin(), dealtHands_.end(), hand) != dealtHands_.end();
}

std::optional<int> Round::nextDealtHand(int hand) const {
    for (int h : dealtHands_)
        if (h > hand) return h;
    return std::nullopt;
}

std::optional<int> Round::openHand() const {
    if (settled() || dealtHands_.empty()) return std::nullopt;
    // The turn is the decision count modulo the dealt hands. With hands 0 and 2 dealt and three
    // decisions made, 3 % 2 = 1 selects hand 2.
    return dealtHands_[decisions_.size() % dealtHands_.size()];
}

int Round::decisionRound() const {
    if (dealtHands_.empty()) return kDecisionRounds;
    return static_cast<int>(std::min<size_t>(decisions_.size() / dealtHands_.size(), kDecisionRounds));
}

// The result has no slot when no hand is open, when the bet rides, or when no circle qualifies. In
// the last two cases the decision is still recorded, because the turn has to move on.
PullBack Round::decide(Decision decision) {
    PullBack pulled;
    const std::optional<int> hand = openHand();
    if (!hand) return pulled;
    if (decision == Decision::pullBack) {
        // From 10/10/10 the first pull empties slot 2 and the next one slot 1. Slot 0 is not in
        // the list, so it stays in play.
        std::array<int64_t, 3>& circles = circleBets_[*hand];
        // Slot 2 first, then slot 1; a slot counts when it still holds more than a hand needs to play.
        for (int slot : {2, 1})
            if (circles[slot] > variant_->minDealtMainBet) {
                pulled = {slot, circles[slot]};
                circles[slot] = 0;
                pulledBack_ += pulled.coins;
                break;
            }
    }
    decisions_.push_back(decision);
    // This check has to follow the pull-back above, since settle() pays on what circleBets_ holds
    // at that moment.
    if (decisions_.size() == dealtHands_.size() * kDecisionRounds) settle();
    return pulled;
}

void Round::finishWithPullBacks() {
    while (openHand()) decide(Decision::pullBack);
}

// Counts the stakes as placed: pull-backs are not subtracted, and hands too small to be dealt are
// included.
int64_t Round::staked() const {
    int64_t sum = 0;
    for (const HandStake& s : stakes_) sum += 3 * s.mainBet + (s.bonus ? kBonusStake : 0) + s.threeCardBonus;
    return sum;
}

std::vector<PayStep> payStepsFor(const RoundVariant& variant, const HandSettlement& amounts,
                                 const HandBets& bets) {
    std::vector<PayStep> steps;
    const auto code = static_cast<size_t>(amounts.fiveCardResult);
    bool delaysHeld = false;
    // The first payout of a winning 5-card hand waits for the hand's title (the variant's run).
    auto firstPayoutDelays = [&](const std::array<int, kHandRankCount>& run) {
        // The first paying step takes the whole run and later ones get 0. If the Bonus and three
        // circles win, the Bonus step carries the delay; without side bets, circle 0 does.
        if (delaysHeld || !amounts.mainWins()) return 0;
        delaysHeld = true;
        return run[code];
    };
    if (amounts.bonusPays())
        steps.push_back({true, kBonusSlot, firstPayoutDelays(variant.sideBetWinDelays), 1});
    if (bets.threeCardBonus > 0) {
        if (amounts.threeCardBonusWins())
            steps.push_back({true, kThreeCardSlot, firstPayoutDelays(variant.sideBetWinDelays), 1});
        else
            steps.push_back({false, kThreeCardSlot, 0, 1});
    }
    for (int slot = 0; slot < 3; ++slot) {
        // A circle that was pulled back holds 0 and gets no step, neither win nor loss.
        if (bets.circleBets[slot] <= 0) continue;
        if (amounts.mainWins())
            steps.push_back({true, slot, firstPayoutDelays(variant.circleWinDelays), 1});
        else
            steps.push_back({false, slot, 0, variant.lostCircleDelays});
    }
    return steps;
}

void Round::settle() {
    RoundSettlement s;
    int64_t best = 0;
    bool anyHand = false;
    int64_t averageSum = 0;
    int averageHands = 0;
    for (int h = 0; h < kMaxHands; ++h) {
        const HandStake& stake = stakes_[h];
        // Every hand whose circle 0 holds a bet counts in the average, with what it still stakes.
        if (stake.mainBet > 0) {
            const std::array<int64_t, 3>& circles =
                handDealt(h) ? circleBets_[h]
                             : std::array<int64_t, 3>{stake.mainBet, stake.mainBet, stake.mainBet};
            averageSum +=
                circles[0] + circles[1] + circles[2] + (stake.bonus ? kBonusStake : 0) + stake.threeCardBonus;
            ++averageHands;
        }
        SettledHand& out = s.hands[h];
        if (!handDealt(h)) {
            // A hand that did not take part returns nothing; what it staked is lost with the round.
            const int64_t lost = 3 * stake.mainBet + (stake.bonus ? kBonusStake : 0) + stake.threeCardBonus;
            s.net -= lost;
            continue;
        }
        out.dealt = true;
        HandBets bets{stake.mainBet, circleBets_[h], stake.bonus, stake.threeCardBonus};
        const std::array<HandCard, 3> player{handCard(playerCards_[h][0]), handCard(playerCards_[h][1]),
                                             handCard(playerCards_[h][2])};
        // The circles are passed as they stand after pull-backs, while mainBet stays as staked,
        // because the winnings of each circle are worked out from mainBet.
        out.amounts = settleHand(player, {handCard(community_[0]), handCard(community_[1])}, bets);
        out.steps = payStepsFor(*variant_, out.amounts, bets);
        s.totalReturned += out.amounts.totalReturned;
        s.net += out.amounts.netWin();
        // The first dealt hand sets best even when its net is negative. Starting from 0 alone
        // would hide the loss when no hand wins.
        if (!anyHand || out.amounts.netWin() > best) best = out.amounts.netWin();
        anyHand = true;

        const auto five = static_cast<size_t>(out.amounts.fiveCardResult);
        const auto three = static_cast<size_t>(out.amounts.threeCardResult);
        if (out.amounts.mainWins() && !(*variant_->mainAchievements)[five].empty())
            out.achievements.push_back((*variant_->mainAchievements)[five]);
        if (stake.threeCardBonus > 0 && out.amounts.threeCardBonusWins() &&
            !(*variant_->threeCardAchievements)[three].empty())
            out.achievements.push_back((*variant_->threeCardAchievements)[three]);
    }
    s.largestWin = variant_->winRecord == WinRecord::wholeReturn ? s.totalReturned : best;
    // Integer division drops the remainder: hands staking 30 and 25 give 55 / 2 = 27.
    if (variant_->recordsAverageBet && averageHands > 0) s.averageBet = averageSum / averageHands;
    settlement_ = std::move(s);
}

}  // namespace lir

namespace lir {

namespace {

// Layout of the saved words: a format number, then per hand (main bet as two words, Bonus, 3 Card
// Bonus as two words), then the count and the cards (suit x 16 + face value), then the count and
// the decisions.
constexpr int32_t kWordsFormat = 1;

// Writes the high half first, so 5 becomes the words 0 and 5. Going through unsigned keeps the
// shift and the split free of sign effects.
void putCoins(std::vector<int32_t>& out, int64_t v) {
    const auto u = static_cast<uint64_t>(v);
    out.push_back(static_cast<int32_t>(static_cast<uint32_t>(u >> 32)));
    out.push_back(static_cast<int32_t>(static_cast<uint32_t>(u)));
}

}  // namespace

// Pull-backs and settlement are not written, as replaying the decisions restores them. fromWords()
// reads the same fields in the same order, so the two must change together.
std::vector<int32_t> Round::toWords() const {
    std::vector<int32_t> out{kWordsFormat};
    for (const HandStake& s : stakes_) {
        putCoins(out, s.mainBet);
        out.push_back(s.bonus ? 1 : 0);
        putCoins(out, s.threeCardBonus);
    }
    out.push_back(static_cast<int32_t>(dealOrder_.size()));
    // Suit 2 with face value 13 is stored as 2 x 16 + 13 = 45; face values stay below 16, so the
    // two parts do not overlap.
    for (const DealtCard& d : dealOrder_) out.push_back(d.value.suit * 16 + d.value.faceValue);
    out.push_back(static_cast<int32_t>(decisions_.size()));
    for (Decision d : decisions_) out.push_back(static_cast<int32_t>(d));
    return out;
}

std::optional<Round> Round::fromWords(const RoundVariant& variant, std::span<const int32_t> words) {
    shell::RoundReader in(words, kWordsFormat);
    RoundStakes stakes{};
    for (HandStake& s : stakes) {
        s.mainBet = in.wideCoin(true);
        s.bonus = in.word(0, 1) == 1;
        s.threeCardBonus = in.wideCoin(true);
    }
    std::vector<PlayingCard> dealt(in.count(std::numeric_limits<int32_t>::max()));
    for (PlayingCard& c : dealt) {
        c = in.card();
        in.check(c.suit != 0);
    }
    in.dealtFrom();
    std::vector<Decision> decisions(in.count(std::numeric_limits<int32_t>::max()));
    for (Decision& d : decisions) d = static_cast<Decision>(in.word(0, 1));
    // Read errors are collected by the reader and tested once here, before the values are used to
    // build a round.
    if (!in.ok()) return std::nullopt;
    return restore(variant, stakes, dealt, decisions);
}

std::optional<shell::FinishedRound> Round::finishSaved(const RoundVariant& variant,
                                                       std::span<const int32_t> words) {
    std::optional<Round> r = fromWords(variant, words);
    if (!r) return std::nullopt;
    // Pull-backs made before the save were paid when they were made.
    const int64_t paidBefore = r->pulledBack();
    r->finishWithPullBacks();
    const RoundSettlement& s = r->settlement();
    shell::FinishedRound f;
    // If 10 coins were pulled before the save and 10 more are pulled here, pulledBack() goes from
    // 10 to 20 and just the new 10 are added.
    f.returns = s.totalReturned + (r->pulledBack() - paidBefore);
    f.net = s.net;
    f.largestWin = s.largestWin;
    for (const SettledHand& hand : s.hands)
        if (hand.dealt)
            f.achievements.insert(f.achievements.end(), hand.achievements.begin(), hand.achievements.end());
    return f;
}

std::optional<shell::FinishedRound> finishSavedThreeHandRound(std::span<const int32_t> words) {
    return Round::finishSaved(kThreeHandRound, words);
}

std::optional<shell::FinishedRound> finishSavedOneHandRound(std::span<const int32_t> words) {
    return Round::finishSaved(kOneHandRound, words);
}

}  // namespace lir
