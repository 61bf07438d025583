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
#include <string_view>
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

/// A saved round completed and settled by its table's rules: what it pays, and what the table's own
/// settlement would have counted in the statistics.
struct FinishedRound {
    int64_t returns = 0;  ///< credited to the balance
    int64_t net = 0;      ///< the round's result for the game's total winnings (negative: lost)
    /// The figure held against the largest single win ...
    int64_t largestWin = 0;
    /// ... and what the record becomes when it is beaten; -1: largestWin itself.
    int64_t largestWinRecorded = -1;
    std::vector<std::string_view> achievements;  ///< in the order the settlement unlocks them
    bool operator==(const FinishedRound&) const = default;
};

/// The coins a finished round pays; nullopt for a record its finisher refused.
inline std::optional<int64_t> returnsOf(const std::optional<FinishedRound>& finished) {
    return finished ? std::optional<int64_t>(finished->returns) : std::nullopt;
}

/// Completes and settles a saved round, or nullopt for a record it cannot read.
using RoundFinisher = std::optional<FinishedRound> (*)(std::span<const int32_t> words);

/// Where a table's rounds count besides the balance: its game's total-winnings counter (-1: none)
/// and that counter's leaderboard (null: none).
struct RoundCounters {
    int game = -1;
    const char* winningsBoard = nullptr;
};

/// The app registers each table's finisher before the first GameManager is made.
void registerRoundFinisher(int table, RoundFinisher finisher, RoundCounters counters = {});
/// The finisher of a table, or nullptr.
RoundFinisher roundFinisher(int table);
/// The counters a table's finished rounds go to.
RoundCounters roundCounters(int table);

}  // namespace shell
