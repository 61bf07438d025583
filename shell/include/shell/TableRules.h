#pragma once
// What the tables' rules share beside the cards: the texts of a hand's result panel, the average
// bet per hand, and the whole numbers a saved round is written in. Engine-free.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "shell/PlayingCard.h"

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

// ---- a saved round's words
/// A card as one word (0 for no card).
int32_t cardWord(const PlayingCard& card);
/// The card of a word; a default card for 0; nullopt for a word that is no card.
std::optional<PlayingCard> cardFromWord(int32_t word);
/// A stake as one word: stakes come from a 32-bit balance, so a saved stake always fits.
int32_t stakeWord(int64_t stake);

}  // namespace shell
