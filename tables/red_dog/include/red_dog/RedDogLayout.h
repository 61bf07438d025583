#pragma once
// The constants of the Red Dog table in one place: tags, z-orders, positions, timings and the kit's
// styles. Tests and scripts find the table's nodes by these tags.
#include <array>

#include "shell/GameManager.h"
#include "table_kit/TableKit.h"

namespace red_dog::layout {

// ---- tags of the scene's menus and nodes ("<menu>/<item>" reaches every button)
inline constexpr int kChipsMenuTag = table_kit::kStandardChipsMenuTag;
inline constexpr int kGameplayMenuTag = 9003;
inline constexpr int kInstructionsMenuTag = table_kit::kStandardScreenTags.instructionsMenu;
inline constexpr int kBetCircleTag = 9014;
inline constexpr int kInnerGridTag = 9015;
inline constexpr int kMarkerTag = 1;  ///< below the inner grid

// ---- gameplay buttons (tags the menu call-back dispatches on)
inline constexpr int kDealTag = 1;
inline constexpr int kClearTag = 2;
inline constexpr int kCallTag = 3;
inline constexpr int kRaiseTag = 5;
inline constexpr int kRebetTag = 6;
/// Card backs 1, 2 and the third card.
constexpr int cardTag(int card /*0..2*/) { return 101 + card; }

// ---- stacks on the betting circle
inline constexpr table_kit::StackStyle kAnteStack{50000, 301, 1.f, table_kit::kMaxStackSprites};
inline constexpr table_kit::StackStyle kRaiseStack{60000, 331, 1.f, table_kit::kMaxStackSprites};
inline constexpr table_kit::StackStyle kAntePayoutStack{5000, 321, 1.f, table_kit::kMaxStackSprites};
inline constexpr table_kit::StackStyle kRaisePayoutStack{6000, 336, 1.f, table_kit::kMaxStackSprites};
/// Base heights of the ante and raise stacks, fractions of the circle's height.
inline constexpr float kAnteBase = 0.25f;
inline constexpr float kRaiseBase = 0.85f;
inline constexpr float kStackX = 0.5f;
inline constexpr float kPayoutX = 0.35f;

// ---- z-orders
inline constexpr int kBackgroundZ = 0;
inline constexpr int kChipsZ = 2;
inline constexpr int kGridZ = 2;
inline constexpr int kBannerZ = 3;
inline constexpr int kCardsZ = 6;
inline constexpr int kMenusZ = 7;
inline constexpr int kGameplayZ = 20;
inline constexpr int kLabelZ = 50000;

// ---- looks
inline constexpr engine::Color3B kWhite{255, 255, 255};
inline constexpr engine::Color3B kChipOff{100, 100, 100};
inline constexpr engine::Vec2 kAnteLabel{0.45f, 0.28f};
inline constexpr engine::Vec2 kRaiseLabel{0.45f, 0.33f};
inline constexpr engine::Vec2 kBanner{0.5f, 0.78f};
inline constexpr engine::Vec2 kGrid{0.5f, 0.55f};
inline constexpr engine::Vec2 kCircle{0.5f, 0.28f};
inline constexpr float kMarkerHeight = 0.88f;  ///< of the inner grid's height

// ---- card places: x as 0.5 w + k x card width, y fraction of h
inline constexpr float kCardY = 0.77f, kCardLiftY = 0.8f;
inline constexpr float kLeftX = -1.1f, kRightX = 1.1f;

// ---- timings (seconds): the round's schedule from the DEAL tap
inline constexpr double kSecondCardDelay = 0.4;
inline constexpr double kThirdCardDelay = 0.7;
inline constexpr double kDecisionDelay = 0.8;
inline constexpr double kAutoThirdCardDelay = 1.0;
inline constexpr double kRaiseThirdCardDelay = 1.2;
inline constexpr float kDiamondsCheckDelay = 0.3f;
inline constexpr float kSettleDelay = 1.2f;
inline constexpr double kResetDelay = 1.0;
inline constexpr float kCardsAwayDelay = 1.8f;
inline constexpr float kLabelDelay = 0.49f;
inline constexpr float kCollectDelay = 0.65f;
inline constexpr double kDiamondBlink = 0.25;

/// The kit's pieces with this table's constants.
inline table_kit::TableConstants tableConstants() {
    table_kit::TableConstants c;
    c.scene = 13;
    c.atlases = {"Multihand_Template.plist", "Multihand_Game.plist", "chipsAtlasBJ.plist",
                 "playingCardsAtlas.plist", "AD_Game-hd2.plist"};
    c.extras.background = "casino-table_blue_full.jpg";
    c.extras.backgroundZ = kBackgroundZ;
    c.extras.game = gameRedDog;
    c.extras.totalWinningsBoard = "total_win_rdp";
    c.topBar.left = 0.02f;
    c.topBar.top = 0.98f;
    c.topBar.z = kMenusZ;
    c.topBar.payoutsPanel = false;
    c.tags = table_kit::kStandardScreenTags;
    c.instructionsText = {"RDP_INSTRUCTIONS1", "RDP_INSTRUCTIONS2", &GameManager::getDescribedAD,
                          &GameManager::setDescribedAD};
    c.instructions.position = {0.5f, 0.55f};
    c.chipRow.menuZ = kChipsZ;
    c.countUp = screen_kit::CountUpRule::EveryPlace;
    c.betLabelPop = c.winLabelPop;  // a bet's label pops as a win's does
    return c;
}

}  // namespace red_dog::layout
