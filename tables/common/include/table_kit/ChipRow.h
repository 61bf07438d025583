#pragma once
// The seven chip buttons and their enabling policy.
#include <array>
#include <cstdint>

#include "engine/Menu.h"
#include "engine/Types.h"
#include "table_kit/Chips.h"

namespace table_kit {

/// The chip buttons of a table, indexed like chipDenominations (an entry is null when its frame is missing).
using ChipButtons = std::array<engine::MenuItem*, 7>;

/// Where a table puts its chip row.
struct ChipRowConstants {
    /// Button positions as fractions of the visible size, indexed like chipDenominations.
    std::array<engine::Vec2, 7> positions{};
    int menuZ = 2;  ///< z-order of the chip menu in the layer
};

/// The arc of chips in the bottom-left corner, clear of the hands' areas.
inline constexpr std::array<engine::Vec2, 7> kChipArc{{{0.285f, 0.04f},
                                                       {0.222f, 0.06f},
                                                       {0.16f, 0.089f},
                                                       {0.1f, 0.123f},
                                                       {0.046f, 0.167f},
                                                       {0.095f, 0.25f},
                                                       {0.035f, 0.3f}}};

inline constexpr engine::Color3B kChipEnabledColor{255, 255, 255};
inline constexpr engine::Color3B kChipDisabledColor{120, 120, 120};

/// Which chips may be placed, asked of the balance through RoundCoins::canStake.
struct ChipRule {
    int64_t costPerValue = 1;  ///< a chip of value v takes v x this (a bet spread over several circles)
    int64_t reserve = 0;       ///< coins that must remain after the chip (Plays still to come)
    int smallestChip = 1;      ///< chips of lower value stay grey (5 while an Ante holds 4 or less)
};

/// Builds the chip menu (at (0, 0), added to `layer` at the row's z) and its seven sprite items:
/// both images the chip's frame, tag from chipButtonTags, unscaled, created disabled and grey,
/// each calling `onChip`. Fills `out`; returns the menu (never null).
engine::Menu* loadChipButtons(engine::Node* layer, engine::Size visible, const ChipRowConstants& row,
                              ChipButtons& out, engine::MenuItem::Callback onChip);
/// Enables (white) or disables (grey) one chip button; null is ignored.
void setChipEnabled(engine::MenuItem* chip, bool enabled);
/// Every chip disabled and grey.
void disableAllChips(const ChipButtons& chips);
/// Every chip disabled, colours unchanged.
void deactivateChips(const ChipButtons& chips);
/// Chip v is enabled exactly when v >= smallestChip and the balance covers v x costPerValue plus the reserve.
void enableChips(const ChipButtons& chips, const ChipRule& rule);
/// Whether the rule lets a chip of `value` be placed now (the same test enableChips makes).
bool chipAllowed(int value, const ChipRule& rule);
/// The unit of stack heights: 0.08 x the unscaled height of the 1-coin chip button (0 when it is missing).
float chipStackStep(const ChipButtons& chips);
/// The unscaled height of the 1-coin chip button (0 when it is missing).
float chipButtonHeight(const ChipButtons& chips);

}  // namespace table_kit
