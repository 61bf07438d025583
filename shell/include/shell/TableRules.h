#pragma once
// What the tables' rules share beside the cards: the texts of a hand's result panel and the average
// bet per hand. Engine-free.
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
