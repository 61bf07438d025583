/*
 * Holds the chip arithmetic the tables share: lookups between denomination, button tag and sprite
 * frame, and the split of an amount into chips. The lookups search fixed seven-entry tables whose
 * order must match, and answer an unknown key with -1, 0 or an empty name.
 */
#include "table_kit/Chips.h"

#include <algorithm>

namespace table_kit {

int chipIndexOf(int denomination) {
    for (int i = 0; i < 7; ++i)
        if (chipDenominations[i] == denomination) return i;
    return -1;
}

int chipValueForTag(int tag) {
    for (int i = 0; i < 7; ++i)
        if (chipButtonTags[i] == tag) return chipDenominations[i];
    return 0;
}

const char* chipFrameName(int denomination) {
    static constexpr std::array<const char*, 7> kFrames{"Chip_1.png",   "Chip_5.png",   "Chip_25.png",
                                                        "Chip_100.png", "Chip_500.png", "Chip_1000.png",
                                                        "Chip_5000.png"};
    const int i = chipIndexOf(denomination);
    return i < 0 ? "" : kFrames[i];
}

int64_t ChipCounts::chips() const {
    int64_t n = 0;
    for (int64_t c : count) n += c;
    return n;
}

int64_t ChipCounts::amount() const {
    int64_t sum = 0;
    for (int i = 0; i < 7; ++i) sum += count[i] * chipDenominations[i];
    return sum;
}

// Relies on the denominations rising with the index. With the values in the frame names, 137
// becomes one 100, one 25, two 5s and two 1s; zero or less gives no chips.
ChipCounts greedyChips(int64_t amount) {
    ChipCounts out;
    if (amount <= 0) return out;
    for (int i = 6; i >= 0; --i) {
        out.count[i] = amount / chipDenominations[i];
        amount %= chipDenominations[i];
    }
    return out;
}

std::vector<int> stackChips(int64_t amount, int maxSprites) {
    const ChipCounts split = greedyChips(amount);
    const int64_t limit = std::max(maxSprites, 0);
    // Collected top-down from the smallest value, then reversed so the largest sit at the bottom.
    std::vector<int> top;
    // When the limit cuts the stack, the large chips are the ones left out: 137 with maxSprites 4
    // gives 5, 5, 1, 1 from the bottom, so the sprites can add up to less than the amount.
    for (int i = 0; i < 7 && static_cast<int64_t>(top.size()) < limit; ++i) {
        const int64_t take = std::min(split.count[i], limit - static_cast<int64_t>(top.size()));
        top.insert(top.end(), static_cast<size_t>(take), chipDenominations[i]);
    }
    std::reverse(top.begin(), top.end());
    return top;
}

}  // namespace table_kit
