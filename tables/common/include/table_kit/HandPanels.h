#pragma once
// Each hand's result panel: a small button over the hand's cards that opens a panel of result rows,
// and the panel, which closes on a tap. Hand n's button (1-based) sits in a menu of its own, as does
// its panel, each item tagged n, so a script reaches every one by its own path.
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Types.h"

namespace table_kit {

struct HandPanelsStyle {
    const char* buttonImage = "P_red.png";
    const char* panelImage = "hand_result.png";
    int buttonZ = 16;
    int panelZ = 17;
    int firstButtonMenuTag = 105;  ///< hand n's button menu: this + n - 1
    int firstPanelMenuTag = 96;    ///< hand n's panel menu: this + n - 1
    std::vector<float> rowY;       ///< y fractions of the panel, one per row, top first
    float lastRowScale = 1.1f;     ///< the last row (the hand's total) is written larger
    float rowX = 0.82f;            ///< rows are anchored right at this fraction of the panel's width
    float minRowFont = 0.065f;     ///< the rows' smallest font, a fraction of the panel's height
};

class HandPanels {
  public:
    /// Builds `hands` buttons and panels, hidden, with rows of `fontSize` in white. A tap on button n
    /// calls `onButton`, on panel n `onPanel`, with the item (tag n).
    void build(engine::Node* layer, const HandPanelsStyle& style, int hands, float fontSize,
               engine::MenuItem::Callback onButton, engine::MenuItem::Callback onPanel);
    /// Puts hand `hand`'s button and panel at these points, the panel moved in as far as it takes to
    /// lie whole on screen when open.
    void place(int hand, engine::Vec2 button, engine::Vec2 panel);
    /// The button of a hand grows in from 0.01 to 1 in 0.2 s, enabled.
    void showButton(int hand);
    /// Every button and panel hidden at once; the panels back at 0.01.
    void hideAll();
    /// The panel of the hand whose button was tapped grows to 1 in 0.25 s.
    void open(const engine::MenuItem* button);
    /// A tapped panel shrinks to 0.01 in 0.25 s, then hides.
    void close(const engine::MenuItem* panel);

    engine::MenuItem* button(int hand) const { return valid(hand) ? buttons_[hand] : nullptr; }
    engine::MenuItem* panel(int hand) const { return valid(hand) ? panels_[hand] : nullptr; }
    engine::Label* row(int hand, int row) const;
    /// Writes the rows of a hand's panel.
    void setRows(int hand, const std::vector<std::string>& texts);

  private:
    bool valid(int hand) const { return hand >= 0 && hand < static_cast<int>(buttons_.size()); }
    std::vector<engine::MenuItem*> buttons_;
    std::vector<engine::MenuItem*> panels_;
    std::vector<std::vector<engine::Label*>> rows_;
};

}  // namespace table_kit
