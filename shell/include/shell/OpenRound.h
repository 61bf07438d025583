#pragma once
// A round dealt but not yet settled, kept with the settings so that a round the app did not finish
// is finished at the next launch. A table saves its round value at DEAL and at each decision and
// drops it in the save that holds the round's returns; the launch hands a record it finds to the
// finisher its table registered, which completes the round with the decisions that risk no more
// coins and settles it by the rules. What the finisher returns is paid as pending credit.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace shell {

struct OpenRound {
    int table = 0;  ///< the table's scene number; 0: no round is open
    std::vector<int32_t> words;
    bool isOpen() const { return table != 0; }
    bool operator==(const OpenRound&) const = default;
};

/// A stake or bet as a word of a record. Stakes come from a 32-bit balance, so a saved bet always fits.
inline int32_t coinWord(int64_t coins) {
    return static_cast<int32_t>(std::clamp<int64_t>(coins, 0, std::numeric_limits<int32_t>::max()));
}

/// Longest record the store keeps; a table's round value must fit in it.
inline constexpr std::size_t kMaxOpenRoundWords = 256;

/// Completes and settles a saved round: the coins it returns, or nullopt for a record it cannot read.
using RoundFinisher = std::optional<int64_t> (*)(std::span<const int32_t> words);

/// The app registers each table's finisher before the first GameManager is made.
void registerRoundFinisher(int table, RoundFinisher finisher);
/// The finisher of a table, or nullptr.
RoundFinisher roundFinisher(int table);

}  // namespace shell
