#pragma once
// The per-hand result panels of the multi-hand tables: after a round a small button grows in over
// each hand that had an ante; tapping it opens the hand's panel with its rows of amounts, tapping
// the panel closes it. The rules write the rows; the table places the buttons by its cards.
#include <array>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Types.h"

namespace table_kit {

/// Rows a result panel may hold; the last one is the hand's net result.
inline constexpr int kResultRows = 6;

struct HandResultsStyle {
    const char* buttonImage = "P_red.png";
    const char* panelImage = "hand_result.png";
    /// y of each row's label, fraction of the panel's height; a negative y builds no label there.
    std::array<float, kResultRows> rowY{};
    float netRowSize = 1.1f;  ///< the net row's font size relative to the others
    int buttonsZ = 16;
    int panelsZ = 17;
    int buttonMenuTagBase = 105;  ///< hand h's button menu: base + h
    int panelMenuTagBase = 96;    ///< hand h's panel menu: base + h, so "96/1" reaches hand 1's panel
};

/// The three hands' buttons, panels and row labels (a label is null where the style builds none).
struct HandResults {
    std::array<engine::MenuItem*, 3> buttons{};
    std::array<engine::MenuItem*, 3> panels{};
    std::array<std::array<engine::Label*, kResultRows>, 3> labels{};
};

/// Builds them on `layer`: each button an image item (tag hand + 1, disabled, hidden) in its own
/// menu; each panel an image item (tag hand + 1, scale 0.01, hidden) in its own menu, its labels
/// white, anchored right at 0.82 of its width, of `fontSize` ("FONT" font).
HandResults buildHandResults(engine::Node* layer, const HandResultsStyle& style, float fontSize,
                             engine::MenuItem::Callback onButton, engine::MenuItem::Callback onPanel);
/// Puts a hand's button and panel in place.
void placeHandResult(const HandResults& results, int hand, engine::Vec2 button, engine::Vec2 panel);
/// Grows a hand's button in (from 0.01 to 1 in 0.2 s), enabled.
void showResultButton(const HandResults& results, int hand);
/// Every button disabled and hidden, every panel hidden at 0.01 (the next round begins).
void hideHandResults(const HandResults& results);
/// A button's tap (its tag 1..3 picks the hand): the panel shows and grows to 1 in 0.25 s.
void openHandResult(const HandResults& results, engine::MenuItem* button);
/// A panel's tap: it shrinks to 0.01 in 0.25 s and hides.
void closeHandResult(const HandResults& results, engine::MenuItem* panel);
/// Writes a hand's rows (a row without a label is skipped).
void writeHandResult(const HandResults& results, int hand, const std::array<std::string, kResultRows>& rows);

}  // namespace table_kit
