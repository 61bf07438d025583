#pragma once
// Screen furniture shared by the tables: the pull-out text panels (instructions, ten-hands
// notice), the sound toggle and the sliding pay-table panel.
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

namespace screen_kit {

// ---- pull-out panels
struct PullOutStyle {
    const char* frame = "lir_gp-pullout.png";
    engine::Vec2 position{0.5f, 0.5f};  ///< fractions of the visible size
    float scale = 1.f;
    int menuZ = 115;          ///< above the table's buttons
    float textSize = 0.06f;   ///< text height, fraction of the panel's height; long pages want less
    float textWidth = 0.67f;  ///< text box width, fraction of the panel's width
};
/// The ten-hands notice: smaller, between the dealer's cards and the middle hand's, and above the
/// award's coins (z 101), which fly behind it rather than across its text.
inline constexpr PullOutStyle kTenHandsNotice{"lir_gp-pullout.png", {0.5f, 0.52f}, 0.55f, 102};

struct PullOut {
    engine::Menu* menu = nullptr;
    engine::MenuItem* panel = nullptr;  ///< null when the frame is missing
    engine::Label* label = nullptr;
};
/// Shrinks a boxed label's font, 5% a step, until its text fits the box (the text keeps wrapping
/// by words at the box's width). Null or a label without a box is left as it is.
void fitTextToBox(engine::Label* label);
/// Shrinks a label's font the same way until its text is no wider than `width` (a longer language's
/// line beside a button). Null or a width of 0 is left as it is.
void fitTextToWidth(engine::Label* label, float width);

/// Builds a pull-out: a sprite item of the frame (both states) anchored at its centre, in a menu
/// at (0, 0) at the style's z; on it a system-font label (font of "FONT") of `text`, of the style's
/// size (smaller when the text needs it to fit) and box width (by 0.7 x the panel's height),
/// centred, colour (238, 201, 0), z 5.
PullOut buildPullOut(engine::Node* layer, engine::Size visible, const PullOutStyle& style,
                     const std::string& text, engine::MenuItem::Callback onTap);
/// A tap on the instructions: page + 1 and the tap sound; on page 1 the label shows `secondPage`
/// and false is returned; on a later tap the panel shrinks to 0.01 in 0.3 s and hides, and true is
/// returned (the table then clears its instructions flag and opens chips and areas).
bool turnInstructionsPage(int& instructionsPage, engine::MenuItem* panel, engine::Label* label,
                          const std::string& secondPage);
/// Shrinks a panel to 0.01 in 0.3 s, then hides it.
void shrinkAway(engine::MenuItem* panel);
/// Hides and disables a panel at once (the ten-hands notice's tap), without a sound.
void hidePanel(engine::MenuItem* panel);

// ---- sound toggle
struct SoundToggleStyle {
    engine::Vec2 position{0.98f, 0.98f};  ///< top-right corner, anchor (1, 1)
    float heightFraction = 0.06f;         ///< button height as a fraction of the visible height
    int menuZ = 7;
};
struct SoundToggle {
    engine::Menu* menu = nullptr;
    engine::MenuItem* button = nullptr;
    engine::Sprite* offMark = nullptr;  ///< shown exactly while the sound switch is off
};
/// The button from the files "soundOn.png" / "soundOff.png" (swapped while sound is off), scaled to
/// the style's height, with "soundOff.png" as the off mark at its centre.
SoundToggle buildSoundToggle(engine::Node* layer, engine::Size visible, const SoundToggleStyle& style,
                             engine::MenuItem::Callback onTap);
/// Flips GameManager's sound switch and the mark; only turning sound on plays "sound/MenuSound1.wav".
void toggleSound(engine::Sprite* offMark);

// ---- pay-table panel
struct PayoutsPanelStyle {
    const char* image = "lir-payout.png";
    int panelMenuZ = 115;  ///< above the table's buttons
    int buttonMenuZ = 7;
};
struct PayoutsPanel {
    engine::Menu* payoutsMenu = nullptr;
    engine::MenuItem* payoutsPanel = nullptr;
    engine::Menu* showPayoutsMenu = nullptr;
    engine::MenuItem* showPayoutsButton = nullptr;
};
/// The panel image item waiting at (0.5 w, 1.5 h) above the screen (tap: `onHide`) and the
/// scroll-down button "lir_gp-scrolldown_btn1.png" / "..._btn2.png", anchor (0.5, 1), scale 0.8,
/// hanging from the top edge at (0.7 w, h) (tap: `onShow`).
PayoutsPanel buildPayoutsPanel(engine::Node* layer, engine::Size visible, const PayoutsPanelStyle& style,
                               engine::MenuItem::Callback onShow, engine::MenuItem::Callback onHide);
/// The scroll-down button's tap: the tap sound, then hide when `showing`, else lower the panel to
/// (0.5 w, 0.5 h) in 0.5 s and set `showing`.
void togglePayouts(engine::MenuItem* payoutsPanel, engine::Size visible, bool& showing);
/// Raises the panel to (0.5 w, 1.5 h) in 0.5 s and clears `showing` (no sound; callers of a tap play it).
void hidePayouts(engine::MenuItem* payoutsPanel, engine::Size visible, bool& showing);

/// "sound/MenuSound1.wav" (sound switch permitting).
void playTapSound();
/// "sound/MenuSoundNotEnoughCoin.wav" (sound switch permitting).
void playRefusedSound();

}  // namespace screen_kit
