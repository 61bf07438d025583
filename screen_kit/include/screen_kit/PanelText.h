#pragma once
// The boxed text that stands on a panel or a button, in the panels' colour.
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"

namespace screen_kit {

/// A system-font label of `text` wrapped in `box` and centred both ways, in the panels' text colour,
/// centred at `at` on `parent` at z-order `z`. Null (nothing added) when the label cannot be made.
engine::Label* addPanelText(engine::Node* parent, const std::string& text, const std::string& font,
                            float size, engine::Size box, engine::Vec2 at, int z);

}  // namespace screen_kit
