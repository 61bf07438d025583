#pragma once
// The constants the three-hand Ante tables share: slots, tags, z-orders, scales and timings. A
// table's layout header brings them in with `using namespace table_kit::ante_layout;` and states
// only its own. Scripts and tests find the nodes by these tags.
#include <array>

#include "engine/Types.h"
#include "screen_kit/Colours.h"
#include "table_kit/DecisionButtons.h"
#include "table_kit/ScreenStyle.h"

namespace table_kit::ante_layout {

// ---- slots of a hand's bets and their areas (area tag = 100 x hand number + slot)
inline constexpr int kAnteSlot = 0;
inline constexpr int kPlaySlot = 1;
inline constexpr int kFirstSideSlot = 3;
inline constexpr int kSecondSideSlot = 4;
constexpr int areaTag(int hand /*0..2*/, int slot) { return 100 * (hand + 1) + slot; }

// ---- tags of the scene's menus, so a tag path reaches every button ("9004/2" is FOLD)
inline constexpr int kChipsMenuTag = kStandardChipsMenuTag;
inline constexpr int kBettingAreasMenuTag = 9002;
inline constexpr int kPlayButtonsMenuTag = 9003;
inline constexpr int kDecisionMenuTag = 9004;
inline constexpr const ScreenTags& kScreenTags = kStandardScreenTags;
/// The node that holds the card sprites ("9013/1001" is hand 1's second card).
inline constexpr int kCardsNodeTag = 9013;

// ---- button and sprite tags
inline constexpr int kPlayButtonTag = 1;
inline constexpr int kFoldButtonTag = 2;
inline constexpr int kDealButtonTag = 4;
inline constexpr int kRebetButtonTag = 30;
inline constexpr int kFoldMarkTag = 2;
inline constexpr int kAreaDecorationTag = 2;
inline constexpr int kBonusOnMarkTag = 10;
inline constexpr int kBetLabelTag = 1;
constexpr int playerCardTag(int hand /*0..2*/, int card) { return 1000 * (hand + 1) + card; }
constexpr int dealerCardTag(int card) { return 4000 + card; }
/// Each hand's result button and panel have a menu of their own, so "96/1" .. "98/1" reach the
/// panels of hands 1 to 3.
constexpr int resultButtonMenuTag(int hand /*0..2*/) { return 105 + hand; }
constexpr int resultPanelMenuTag(int hand /*0..2*/) { return 96 + hand; }
inline constexpr int kCoinTagBase = 6000;

// ---- z-orders in the scene
inline constexpr int kBackgroundZ = 0;
inline constexpr int kBettingAreasZ = 5;
inline constexpr int kTopControlsZ = 7;
/// Behind the balance panel while it waits, so its placeholder text never shows over the balance.
inline constexpr int kCoinWinningsLabelZ = 4;
inline constexpr int kCardsZ = 15;
inline constexpr int kResultButtonsZ = 16;
inline constexpr int kResultPanelsZ = 17;
inline constexpr int kButtonsMenuZ = 100;
inline constexpr int kButtonZ = 9;
inline constexpr int kBetLabelZ = 50000;

// ---- looks
inline constexpr float kCardScale = 0.8f;
inline constexpr float kAreaScale = 0.8f;
inline constexpr float kButtonScale = 0.8f;
inline constexpr float kPlayButtonsYFraction = 0.01f;
inline constexpr float kHiddenButtonYFraction = -0.3f;
inline constexpr engine::Color3B kPlayDiamondTint{230, 15, 15};
using screen_kit::kGreyedButton;
using screen_kit::kSelectedArea;
using screen_kit::kWhite;
/// PLAY and FOLD under the menu `menuTag`.
constexpr DecisionButtonsStyle decisionButtons(int menuTag = kDecisionMenuTag) {
    return {0.84f,    0.85f,   kHiddenButtonYFraction, kButtonScale,  kButtonsMenuZ,
            kButtonZ, menuTag, kPlayButtonTag,         kFoldButtonTag};
}
/// DEAL and REBET under the menu `menuTag`.
constexpr PlayButtonsStyle playButtons(int menuTag = kPlayButtonsMenuTag) {
    return {true,     0.85f,   kPlayButtonsYFraction, kHiddenButtonYFraction, kButtonScale, kButtonsMenuZ,
            kButtonZ, menuTag, kDealButtonTag,        kRebetButtonTag};
}

// ---- timings (seconds); the settlement's step spacing sets when each hand and the reset run
inline constexpr double kDealDelay = 0.5;
inline constexpr double kDealCardSpacing = 0.4;
inline constexpr double kRebetDealDelay = 2.0;
inline constexpr double kDecisionDelay = 0.5;
inline constexpr double kShrinkDelay = 0.3;
inline constexpr double kFirstSettlementDelay = 0.4;
inline constexpr double kSettleDelay = 0.2;
inline constexpr double kPayStepSpacing = 0.35;
inline constexpr double kNextHandDelay = 0.5;
inline constexpr double kTakeAwaySpacing = 0.3;

}  // namespace table_kit::ante_layout
