#pragma once
// The betting areas of a table as one grid (hands x areas).
#include "engine/Menu.h"

namespace table_kit {

/// Enables or disables every area of the grid; a missing (null) area is skipped.
template <class Grid>
void setAreasEnabled(const Grid& areas, bool enabled) {
    for (const auto& hand : areas)
        for (engine::MenuItem* area : hand)
            if (area) area->setEnabled(enabled);
}

}  // namespace table_kit
