#pragma once
// Pieces the bonus screens share: the background, the balance panel, the back button, the day of
// the clock and the configured links.
#include <initializer_list>
#include <string>

#include "bonus/BonusRules.h"
#include "engine/Engine.h"
#include "shell/SettingsKeys.h"

namespace bonus::detail {

/// A configured text (the outgoing links).
std::string configText(Setting s);

/// Loads the sprite atlases a screen names.
void loadAtlases(std::initializer_list<const char*> atlases);
/// The coin screens' and statistics screen's fourth atlas: the tablet or the phone one.
const char* wrenfoldAtlas();

/// A sprite of the frame stretched over the visible area, centred, at `z` of `layer`.
engine::Sprite* addFullScreenFrame(engine::Node* layer, const char* frame, int z);

/// The screen's top banner: anchor (0.5, 1) at the top centre, as wide as the screen in the
/// background's proportion, 0.95 of that high, at `z` of `layer`.
engine::Sprite* addTopBanner(engine::Node* layer, const char* frame, const engine::Sprite* background, int z);

/// The balance panel "lir_gp-total_amount.png" with its right edge at 0.97 w and its top at 0.98 h,
/// and its label (white, 0.45 x the panel's height, right-aligned at (0.95, 0.45) of the panel).
/// The panel is anchored at its top-left corner, so the coin flight and the "+ N" label of
/// screen_kit::Award find their places on it as on a table's panel.
struct BalancePanel {
    engine::Sprite* panel = nullptr;
    engine::Label* label = nullptr;
};
BalancePanel loadBalancePanel(engine::Node* layer, engine::Size visible, int z, int tag);
/// Writes the balance into the label: thousands grouping, scale 0.9 above 99,999 and 0.8 above 999,999.
void updateCoinsStatus(engine::Label* label);

/// The back button "bj_back1.png" / "bj_back2.png", anchor (0, 1) at (0.025 w, 0.97 h), in its own
/// menu (tagged `menuTag`, the item 1) at `z` of `layer`.
struct BackButton {
    engine::Menu* menu = nullptr;
    engine::MenuItem* button = nullptr;
};
BackButton loadBackButton(engine::Node* layer, engine::Size visible, int z, int menuTag,
                          engine::MenuItem::Callback onTap);

/// Scales `node` uniformly so that its height becomes `height` (unchanged when it has none).
void scaleToHeight(engine::Node* node, float height);

}  // namespace bonus::detail
