/*
 * Holds the rules and the saved form of a round, with no drawing or coin handling. A Round draws
 * its three cards when built and then goes through the steps Dealt, Decided and Settled; a raise
 * or call decides it, and settle() works out the result once and keeps it. save() and load() turn
 * a round into words and back, and finishSavedRound uses them to bring a stored round to its
 * result.
 */
#include "red_dog/RedDogRules.h"

#include <cstdlib>
#include <limits>

#include "shell/RoundWords.h"

namespace red_dog {

namespace {

constexpr int kDiamonds = 3;
// Bumped whenever the saved layout changes, so an old record is refused rather than misread.
constexpr int32_t kRecordVersion = 1;
constexpr std::size_t kRecordWords = 7;  // version, ante, raise, step, three cards

int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t out = 0;
    // Overflow needs two numbers of the same sign, so the sign of b alone tells which limit was
    // passed.
    if (__builtin_add_overflow(a, b, &out)) return b > 0 ? INT64_MAX : INT64_MIN;
    return out;
}

int64_t saturatingMul(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
    return out;
}

}  // namespace

// A 4 and a 9 give 5 in either order, a pair gives 0.
int spreadOf(const PlayingCard& first, const PlayingCard& second) {
    return std::abs(first.faceValue - second.faceValue);
}

int payoutMultiplier(int spread) {
    // The spread is the table's index; one outside the table pays nothing.
    if (spread < 0 || spread >= static_cast<int>(kSpreadTable.size())) return 0;
    return kSpreadTable[static_cast<size_t>(spread)].multiplier;
}

int markerCellAfterDeal(int spread) {
    if (spread == 0) return kPairCell;
    if (spread == 1) return kConsecutiveCell;
    // Spread 2 is the first with room for a card between, so it takes cell 0, and spread 12 takes
    // cell 10.
    return spread - 2;
}

Settlement settle(const PlayingCard& first, const PlayingCard& second, const PlayingCard& third, int64_t ante,
                  int64_t raise) {
    Settlement s;
    const int f = first.faceValue;
    const int k = second.faceValue;
    const int t = third.faceValue;
    const int spread = spreadOf(first, second);
    // The cards come in deal order, so both directions are tested. The comparison is strict:
    // between 4 and 9 an 8 wins, while another 9 loses.
    if ((f < t && t < k) || (k < t && t < f)) {
        s.outcome = Outcome::Between;
        s.anteWin = saturatingMul(payoutMultiplier(spread), ante);
        s.raiseWin = saturatingMul(payoutMultiplier(spread), raise);
    } else if (t == f && t == k) {
        s.outcome = Outcome::ThreeOfAKind;
        s.markerCell = kThreeOfAKindCell;
        s.achievement = kThreeOfAKindAchievement;
        s.anteWin = saturatingMul(kThreeOfAKindMultiplier, ante);
        s.raiseWin = saturatingMul(kThreeOfAKindMultiplier, raise);
    } else if (spread <= 1) {
        // A pair or two neighbouring values leave no room between them. Three equal cards also
        // have spread 0, so they must be caught before this branch.
        s.outcome = Outcome::Push;
        s.isPush = true;
    }

    s.threeDiamonds = first.suit == kDiamonds && second.suit == kDiamonds && third.suit == kDiamonds;
    if (s.threeDiamonds) {
        // Tested before the bonus is added: the marker goes to the diamonds cell only when the
        // cards have won nothing else.
        if (s.anteWin == 0) s.markerCell = kDiamondsCell;
        s.anteWin = saturatingAdd(s.anteWin, saturatingMul(kThreeDiamondsMultiplier, ante));
        s.raiseWin = saturatingAdd(s.raiseWin, saturatingMul(kThreeDiamondsMultiplier, raise));
    }

    const int64_t stakes = saturatingAdd(ante, raise);
    const int64_t won = saturatingAdd(s.anteWin, s.raiseWin);
    // Tested before isPush, because the diamonds bonus can give a push winnings while isPush stays
    // set. With 10 on the ante, 10 on the raise and a multiplier of 2, won is 40, returns is 60
    // and netResult is 40.
    if (s.won()) {
        s.returns = saturatingAdd(won, stakes);
        s.netResult = won;
        // The bonus replaces the spread's achievement; three of a kind keeps its own.
        if (s.outcome == Outcome::Between && !s.threeDiamonds)
            s.achievement = kSpreadTable[static_cast<size_t>(spread)].achievement;
    } else if (s.isPush) {
        s.returns = ante;
        s.netResult = 0;
    } else {
        s.returns = 0;
        s.netResult = -stakes;
    }
    return s;
}

// The constructor called here stores the shoe's random state, so the caller's seed is put in its
// place afterwards.
Round::Round(uint64_t seed, int64_t ante) : Round(shell::Shoe::standard(seed), ante) { seed_ = seed; }

Round::Round(shell::Shoe shoe, int64_t ante) : seed_(shoe.random().state()), ante_(ante) {
    for (auto& card : cards_) card = shoe.draw();
}

bool Round::takeRaise() {
    if (!canRaise()) return false;
    raise_ = ante_;
    step_ = Step::Decided;
    return true;
}

bool Round::call() {
    if (step_ != Step::Dealt) return false;
    step_ = Step::Decided;
    return true;
}

const Settlement& Round::settle() {
    // An undecided round counts as called. Later calls skip both steps and return the stored
    // result.
    if (step_ == Step::Dealt) call();
    if (step_ == Step::Decided) {
        settlement_ = red_dog::settle(cards_[0], cards_[1], cards_[2], ante_, raise_);
        step_ = Step::Settled;
    }
    return settlement_;
}

std::vector<int32_t> Round::save() const {
    // load() reads the words in this same order, so the two have to change together.
    shell::RoundWriter out(kRecordVersion, kRecordWords);
    out.coins({ante_, raise_});
    out.word(static_cast<int32_t>(step_));
    out.cards(cards_);
    return out.take();
}

std::optional<Round> Round::load(std::span<const int32_t> words) {
    shell::RoundReader in(words, kRecordVersion, kRecordWords);
    Round r;
    r.ante_ = in.word(static_cast<int32_t>(kMinimumAnte), std::numeric_limits<int32_t>::max());
    r.raise_ = in.coin();
    in.check(r.raise_ == 0 || r.raise_ == r.ante_);
    r.step_ =
        static_cast<Step>(in.word(static_cast<int32_t>(Step::Dealt), static_cast<int32_t>(Step::Settled)));
    in.cards(r.cards_, true);
    in.dealtFrom();
    // Comes after the cards are read, because the spread depends on them.
    in.check(r.raise_ == 0 || raiseAllowed(r.spread()));
    if (!in.ok()) return std::nullopt;
    // The settlement isn't among the saved words, so a settled round has to go back one step for
    // settle() to work it out.
    if (r.step_ == Step::Settled)
        r.step_ = Step::Decided;  // settle again: the same cards give the same result
    return r;
}

std::optional<shell::FinishedRound> finishSavedRound(std::span<const int32_t> words) {
    std::optional<Round> round = Round::load(words);
    if (!round) return std::nullopt;
    const Settlement& s = round->settle();
    shell::FinishedRound f;
    f.returns = s.returns;
    f.net = s.netResult;
    f.largestWin = s.anteWin + s.raiseWin;
    if (!s.achievement.empty()) f.achievements.push_back(s.achievement);
    return f;
}

}  // namespace red_dog
