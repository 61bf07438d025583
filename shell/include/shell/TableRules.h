#pragma once
// What the tables' rules share beside the cards: the texts of a hand's result panel and the average
// bet per hand. Engine-free.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace shell {

/// "$" + n for n >= 0, "-$" + |n| otherwise (the lowest value included).
std::string signedDollars(int64_t n);
/// A side bet's row: "--" without a stake, "$" and the win when it paid, "-$" and the stake otherwise.
std::string sideBetRow(int64_t stake, bool paid, int64_t win);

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
