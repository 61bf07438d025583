#pragma once
// The betting areas of a table as one grid (hands x areas).
#include <array>

#include "engine/Menu.h"

namespace table_kit {

/// The turn of each hand's areas at a three-hand table: hand 1 on the right leans left, hand 3 right.
inline constexpr std::array<float, 3> kThreeHandRotation{-30.f, 0.f, 30.f};

/// Enables or disables every area of the grid; a missing (null) area is skipped.
template <class Grid>
void setAreasEnabled(const Grid& areas, bool enabled) {
    for (const auto& hand : areas)
        for (engine::MenuItem* area : hand)
            if (area) area->setEnabled(enabled);
}

}  // namespace table_kit
