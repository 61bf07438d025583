#pragma once
// The two decision buttons of a round (PLAY and FOLD, LET IT RIDE and PULL BACK, a raise and a
// fold): side by side in one menu, waiting below the screen, disabled and hidden until a decision.
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Types.h"

namespace table_kit {

struct DecisionButtonsStyle {
    float firstRight = 0.84f;  ///< the first button's bottom-right corner, fraction of w
    float secondLeft = 0.85f;  ///< the second button's bottom-left corner, fraction of w
    float hiddenY = -0.3f;     ///< where both wait, fraction of h
    float scale = 0.8f;
    int menuZ = 100;
    int itemZ = 9;
    int menuTag = 0;
    int firstTag = 1;
    int secondTag = 2;
};

struct DecisionButtons {
    engine::Menu* menu = nullptr;
    engine::MenuItem* first = nullptr;
    engine::MenuItem* second = nullptr;
};

/// Builds both; each shows the frames the language gives for `key` + "1" (normal) and "2" (pressed).
DecisionButtons buildDecisionButtons(engine::Node* layer, engine::Size visible,
                                     const DecisionButtonsStyle& style, const char* firstKey,
                                     const char* secondKey, engine::MenuItem::Callback onTap);

}  // namespace table_kit
