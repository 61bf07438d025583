#pragma once
// What the tables' rules share beside the cards: the hands' PLAY-or-FOLD turns, the texts of a
// hand's result panel and the average bet per hand. Engine-free.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace shell {

/// A hand with an ante above this is dealt, decided and settled; a side bet needs it too.
inline constexpr int64_t kMaxUndealtAnte = 4;
constexpr bool anteIsDealt(int64_t ante) { return ante > kMaxUndealtAnte; }

/// A hand's decision at a PLAY-or-FOLD table; the values are stored in saved rounds.
enum class PlayDecision : int32_t { open = 0, play = 1, fold = 2 };

/// The first dealt hand whose decision is open, or -1 when every dealt hand has decided.
template <class Bets, std::size_t N>
int openPlayHand(const std::array<Bets, N>& bets, const std::array<PlayDecision, N>& decisions) {
    for (std::size_t h = 0; h < N; ++h)
        if (anteIsDealt(bets[h].ante) && decisions[h] == PlayDecision::open) return static_cast<int>(h);
    return -1;
}
/// Takes `d` on the open hand (a Play bet equal to its Ante on PLAY). False unless `hand` is the open hand.
template <class Bets, std::size_t N>
bool decidePlay(std::array<Bets, N>& bets, std::array<PlayDecision, N>& decisions, int hand, PlayDecision d) {
    if (hand < 0 || hand != openPlayHand(bets, decisions)) return false;
    decisions[static_cast<std::size_t>(hand)] = d;
    if (d == PlayDecision::play)
        bets[static_cast<std::size_t>(hand)].play = bets[static_cast<std::size_t>(hand)].ante;
    return true;
}

/// The bets and decisions of a round at a PLAY-or-FOLD table: each dealt hand in turn, first to
/// last, plays (its Play bet becomes its Ante) or folds.
template <class Bets, std::size_t N>
class PlayOrFoldHands {
  public:
    bool isDealt(int hand) const {
        return valid(hand) && anteIsDealt(bets_[static_cast<std::size_t>(hand)].ante);
    }
    bool anyDealt() const { return firstDealtHand() >= 0; }
    /// The first / last dealt hand, or -1 when none is dealt.
    int firstDealtHand() const {
        for (int h = 0; h < kCount; ++h)
            if (isDealt(h)) return h;
        return -1;
    }
    int lastDealtHand() const {
        for (int h = kCount - 1; h >= 0; --h)
            if (isDealt(h)) return h;
        return -1;
    }
    const std::array<Bets, N>& bets() const { return bets_; }

    /// The first dealt hand whose decision is open, or -1 when every dealt hand has decided.
    int openHand() const { return openPlayHand(bets_, decisions_); }
    PlayDecision decision(int hand) const {
        return valid(hand) ? decisions_[static_cast<std::size_t>(hand)] : PlayDecision::open;
    }
    bool folded(int hand) const { return decision(hand) == PlayDecision::fold; }
    /// PLAY on the open hand: its Play bet becomes its Ante. False unless `hand` is the open hand.
    bool play(int hand) { return decidePlay(bets_, decisions_, hand, PlayDecision::play); }
    /// FOLD on the open hand. False unless `hand` is the open hand.
    bool fold(int hand) { return decidePlay(bets_, decisions_, hand, PlayDecision::fold); }
    bool decided() const { return openHand() < 0; }

  protected:
    static constexpr int kCount = static_cast<int>(N);
    static bool valid(int hand) { return hand >= 0 && hand < kCount; }
    /// A player who stopped playing folds every open hand: a fold risks no more coins.
    void foldOpenHands() {
        for (int h = openHand(); h >= 0; h = openHand()) fold(h);
    }

    std::array<Bets, N> bets_{};
    std::array<PlayDecision, N> decisions_{};
};

/// "$" + n for n >= 0, "-$" + |n| otherwise (the lowest value included).
std::string signedDollars(int64_t n);
/// A side bet's row: "--" without a stake, "$" and the win when it paid, "-$" and the stake otherwise.
std::string sideBetRow(int64_t stake, bool paid, int64_t win);

/// The Ante row: "$" and the ante when the hand won, "-$" and the ante otherwise.
std::string anteRow(bool won, int64_t ante);

/// How the Play row of a hand's result panel reads.
enum class PlayOutcome { folded, wonPaid, wonNoQualify, lostWithPlay, lostWithoutPlay };
/// The Play row's text for a Play bet of `play` (a won Play is paid 1:1).
std::string playRow(PlayOutcome outcome, int64_t play);

/// What the Play bet of a hand that beat the dealer gives: paid 1:1 against a dealer who qualifies,
/// else given back.
struct WonPlay {
    bool paid = false;
    int64_t win = 0;       ///< the 1:1 win (0 when only given back)
    int64_t returned = 0;  ///< the stake and the win
    PlayOutcome outcome = PlayOutcome::wonNoQualify;
};
constexpr WonPlay wonPlay(int64_t play, bool dealerQualifies) {
    if (dealerQualifies) return {true, play, 2 * play, PlayOutcome::wonPaid};
    return {false, 0, play, PlayOutcome::wonNoQualify};
}
/// How the Play row of a hand that lost to the dealer or folded reads.
constexpr PlayOutcome lostPlay(bool folded, int64_t play) {
    if (folded) return PlayOutcome::folded;
    return play > 0 ? PlayOutcome::lostWithPlay : PlayOutcome::lostWithoutPlay;
}

/// The average bet per hand recorded at a round's first settlement: all bets of the hands with an
/// ante of at least 1, divided by their number (0 when there is none).
template <class Bets, std::size_t N>
int64_t averageBetOver(const std::array<Bets, N>& bets) {
    int64_t sum = 0, hands = 0;
    for (const Bets& b : bets) {
        if (b.ante < 1) continue;
        sum += b.total();
        ++hands;
    }
    return hands == 0 ? 0 : sum / hands;
}

}  // namespace shell
