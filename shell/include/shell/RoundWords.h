#pragma once
// The whole numbers a table's saved round is written in (see OpenRound.h). Engine-free, so the
// tables' rules libraries write and read their rounds with it.
#include <cstdint>
#include <optional>

#include "shell/PlayingCard.h"

namespace shell {

/// A card as one number: suit x 16 + face value, 0 for no card.
int32_t cardWord(const PlayingCard& card);
/// The card of a word; the default card for 0, nullopt for a word that is no card of the 52.
std::optional<PlayingCard> cardFromWord(int32_t word);
/// A stake as one number; stakes come from the 32-bit balance, so a saved one always fits.
int32_t stakeWord(int64_t stake);

}  // namespace shell
