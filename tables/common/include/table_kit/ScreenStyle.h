#pragma once
// What the table screen base builds for every table (top bar, balance panel, instructions) and
// the tags a script reaches them by, as data a table fills in its constants header.
#include "engine/Types.h"
#include "screen_kit/Fallbacks.h"

class GameManager;

namespace table_kit {

/// Tags of the base's menus and panels. Every item inside one of these menus carries kItemTag,
/// so "<menu tag>/1" reaches it.
struct ScreenTags {
    int backMenu = 0;
    int coinsMenu = 0;
    int soundMenu = 0;
    int showPayoutsMenu = 0;
    int payoutsMenu = 0;
    int instructionsMenu = 0;
    int tenHandsMenu = 0;
    int balancePanel = 0;
};
/// The tags the poker-style tables give their top bar and panels, so a script reaches the same
/// button by the same path at each of them.
inline constexpr ScreenTags kStandardScreenTags{9005, 9006, 9007, 9008, 9009, 9010, 9011, 9012};
/// The chip menu's tag at those tables ("9001/1025" is the 25 chip).
inline constexpr int kStandardChipsMenuTag = 9001;

/// The top bar: back button, balance panel with its coins button, sound toggle and pay-table panel.
struct TopBarStyle {
    bool backButton = true;  ///< false on a table that is never left
    bool soundToggle = true;
    bool payoutsPanel = true;
    float left = 0.03f;  ///< x of the back button (or of the panel without one), fraction of w
    float top = 0.97f;   ///< the row hangs from this fraction of h
    float scale = 0.9f;
    int z = 7;
    int awardLabelZ = 4;
    float awardLabelSize = 0.95f;  ///< the "+ N" label's font, times the balance label's
    /// The balance font shrinks to 0.9 for a balance above 99,999 at build time.
    bool smallerFontForSixDigits = true;
    const char* backNormal = "lir_gp-total_amount_back1.png";
    const char* backPressed = "lir_gp-total_amount_back2.png";
    const char* balanceFrame = "lir_gp-total_amount.png";
    const char* coinsNormal = "lir_gp-total_amount_store1.png";
    const char* coinsPressed = "lir_gp-total_amount_store2.png";
    int backScene = 17;  ///< the game chooser
    int coinsScene = 4;  ///< the coin screen
};

/// The instructions pages and the flag that shows them on a first visit.
struct InstructionsStyle {
    const char* firstPage = nullptr;   ///< language key; null: the table has no instructions
    const char* secondPage = nullptr;  ///< language key
    bool (GameManager::*due)() const = nullptr;
    void (GameManager::*setDue)(bool) = nullptr;
};

/// DEAL and REBET: one menu; both anchored at their bottom centre at x, sliding between the shown and
/// the hidden height (fractions of w and h). A table that builds its own leaves `built` false.
struct PlayButtonsStyle {
    bool built = false;
    float x = 0.85f;
    float shownY = 0.01f;
    float hiddenY = -0.3f;
    float scale = 0.8f;
    int menuZ = 100;
    int buttonZ = 9;
    int menuTag = 0;
    int dealTag = 4;
    int rebetTag = 30;
};

/// What the base does besides: the tenth-game award and the table's background image.
struct ScreenExtras {
    bool tenthGameAward = true;
    int game = -1;                             ///< the game index of the total-winnings counter; -1: none
    const char* totalWinningsBoard = nullptr;  ///< its leaderboard, or null
    const char* background = nullptr;          ///< image file stretched over the screen
    bool backgroundIsFrame = false;            ///< `background` is a sprite frame of the atlases
    int backgroundZ = 0;
    /// Every rewrite of the balance label also saves the settings.
    bool saveWithBalance = false;
    double awardFlightDelay = 0.5;  ///< from the end-of-round reset to the award's coins taking off
};

}  // namespace table_kit
