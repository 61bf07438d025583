#pragma once
// What a placeholder for an asset name looks like: its kind, its caption and its picture.
#include <memory>
#include <string>
#include <vector>

#include "Paint.h"

namespace gen {

enum class Kind {
    CardFace,
    CardBack,
    Joker,
    Chip,
    Coin,
    Button,
    Background,
    Table,
    Icon,
    Title,
    Ring,
    Finger,
    Banner,
    Tintable,
    Panel,
    BackArrow,
    StoreIcon,
    Speaker,
    ScrollDown,
    Shadow,
    PayTable,
    Splash,
    Frame,
    LightPanel
};

/// The kind by name ("hearts_ace.png" is a card face, "Chip_25.png" a chip, "*btn*" a button, ...);
/// a non-empty `hint` ("card", "back", "chip", "button", "background", "table", "icon", "title", "ring",
/// "panel", "light-panel", ...) wins.
Kind classify(const std::string& name, const std::string& hint = "");
Kind kindFromHint(const std::string& hint, bool& known);

/// Readable text derived from a file name: "lir_titlescreen_btn-play1.png" -> "PLAY",
/// "lir_gp-total_amount.png" -> "TOTAL AMOUNT".
std::string captionFor(const std::string& name);

/// The game a file name belongs to by its prefix ("lir-icon.png" -> "LET IT RIDE"), or "".
std::string gameNameIn(const std::string& name);

/// Whether the name is the pressed look of a button ("...2.png", "..._pressed.png", "..._selected.png").
bool isPressedLook(const std::string& name);

/// The pixel size a caption starts from in a box (smaller when the painter finds it still too wide):
/// the box's height, or less so that its longest line of characters fits the width.
int captionPx(float boxH, float boxW, const std::string& text);

/// A size in pixels for an asset that the list gives none for.
void defaultSize(Kind kind, int& w, int& h);

struct Painters {
    Fonts& bold;
    Fonts& regular;
};

/// A word the real art carries at a height of the picture (fraction from its bottom, as the screen
/// places labels beside it), so the labels laid over it read as they do on the art.
struct TextRow {
    float y = 0.5f;
    std::string text;
};

/// Paints the placeholder; `caption` overrides the derived text when not empty; `rows` are drawn on
/// top, left of the middle.
std::unique_ptr<Canvas> paint(const std::string& name, Kind kind, int w, int h, const std::string& caption,
                              Painters& fonts, const std::vector<TextRow>& rows = {});

}  // namespace gen
