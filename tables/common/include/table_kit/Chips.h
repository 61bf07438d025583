#pragma once
// Chip values, chip-button tags and the greedy split every table uses. Engine-free.
#include <array>
#include <cstdint>
#include <vector>

namespace table_kit {

/// The seven chips, smallest first; every per-chip array of the kit is indexed like this one.
inline constexpr std::array<int, 7> chipDenominations{1, 5, 25, 100, 500, 1000, 5000};
/// Tags of the chip buttons, indexed like chipDenominations.
inline constexpr std::array<int, 7> chipButtonTags{1001, 1005, 1025, 1100, 1500, 10000, 50000};
/// A table's selected-area field holds this when no area is selected.
inline constexpr int noBettingArea = 99;
/// The atlas that holds the chip frames.
inline constexpr const char* kChipsAtlas = "chipsAtlasBJ.plist";

/// Index 0..6 of a denomination, or -1.
int chipIndexOf(int denomination);
/// The chip value a chip-button tag stands for (1001 -> 1, ..., 50000 -> 5000), or 0 for any other tag.
int chipValueForTag(int tag);
/// Sprite-frame name of a chip ("Chip_25.png"); "" for a value that is not a chip.
const char* chipFrameName(int denomination);

/// How many chips of each value an amount splits into, largest value first (indexed like chipDenominations).
struct ChipCounts {
    std::array<int64_t, 7> count{};
    /// Number of chips in the whole split.
    int64_t chips() const;
    /// Coins the split is worth (equals the amount split).
    int64_t amount() const;
};
/// Greedy split from 5000 down to 1; 0 or a negative amount gives no chips.
ChipCounts greedyChips(int64_t amount);

/// Default upper bound on the sprites one stack shows; amounts stay exact beyond it.
inline constexpr int kMaxStackSprites = 24;
/// The chips a stack shows, bottom to top (largest first). When the split has more than
/// `maxSprites` chips only its top `maxSprites` are listed, so the small values that make the
/// amount exact stay visible and the pile of largest chips is shortened from the bottom.
std::vector<int> stackChips(int64_t amount, int maxSprites = kMaxStackSprites);

}  // namespace table_kit
