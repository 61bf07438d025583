#pragma once
// The constants of the Four Card Poker table in one place: tags, z-orders, timings, scales and the
// kit's styles. Tests and scripts find the table's nodes by these tags.
#include <array>

#include "shell/GameManager.h"
#include "table_kit/TableKit.h"

namespace fcp::layout {

// ---- slots of a hand's bets and their areas (area tag = 100 x hand number + slot)
inline constexpr int kAnteSlot = 0;
inline constexpr int kPlaySlot = 1;
inline constexpr int kQueensSlot = 3;
inline constexpr int kBonusSlot = 4;
/// The four kinds of area of a hand, in the order of the scene's per-hand arrays.
inline constexpr std::array<int, 4> kAreaSlots{kAnteSlot, kPlaySlot, kQueensSlot, kBonusSlot};
constexpr int areaTag(int hand /*0..2*/, int slot) { return 100 * (hand + 1) + slot; }

// ---- tags of the scene's menus, so a tag path reaches every button ("9004/3" is RAISE 1X)
inline constexpr int kChipsMenuTag = 9001;
inline constexpr int kBettingAreasMenuTag = 9002;
inline constexpr int kPlayButtonsMenuTag = 9003;
inline constexpr int kDecisionMenuTag = 9004;
inline constexpr int kBackMenuTag = 9005;
inline constexpr int kBuyCoinsMenuTag = 9006;
inline constexpr int kSoundMenuTag = 9007;
inline constexpr int kShowPayoutsMenuTag = 9008;
inline constexpr int kPayoutsMenuTag = 9009;
inline constexpr int kInstructionsMenuTag = 9010;
inline constexpr int kTenHandsMenuTag = 9011;
inline constexpr int kBalancePanelTag = 9012;
/// The node that holds the twenty card sprites ("9013/1004" is hand 1's fifth card).
inline constexpr int kCardsNodeTag = 9013;

// ---- button and sprite tags
inline constexpr int kFoldButtonTag = 2;
/// RAISE 1X, 2X and 3X: the raise is (tag - 2) times the ante.
inline constexpr int kRaise1xButtonTag = 3;
inline constexpr int kRaise2xButtonTag = 4;
inline constexpr int kRaise3xButtonTag = 5;
inline constexpr int kDealButtonTag = 4;
inline constexpr int kRebetButtonTag = 30;
inline constexpr int kFoldMarkTag = 2;
inline constexpr int kValueBannerTag = 5;
inline constexpr int kValueLabelTag = 5;
inline constexpr int kAreaDecorationTag = 2;
inline constexpr int kBonusOnMarkTag = 10;
inline constexpr int kBetLabelTag = 1;
constexpr int playerCardTag(int hand /*0..2*/, int card /*0..4*/) { return 1000 * (hand + 1) + card; }
constexpr int dealerCardTag(int card /*0..4*/) { return 4000 + card; }
constexpr int resultButtonMenuTag(int hand /*0..2*/) { return 105 + hand; }
/// Each hand's result panel has its own menu, so "96/1" .. "98/1" reach hands 1 to 3.
constexpr int resultPanelMenuTag(int hand /*0..2*/) { return 96 + hand; }
inline constexpr int kCoinTagBase = 6000;

// ---- z-orders in the scene
inline constexpr int kBackgroundZ = 0;
inline constexpr int kChipsZ = 2;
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
inline constexpr int kValueBannerZ = 10;
inline constexpr int kValueLabelZ = 50000;
inline constexpr int kFoldMarkZ = 10;

// ---- looks
inline constexpr float kCardScale = 0.8f;
/// Hand 2 stands a little larger until its first decision; the dealer's row larger still.
inline constexpr std::array<float, 3> kPlayerCardScales{0.8f, 0.8f * 1.02f, 0.8f};
inline constexpr float kDealerCardScale = 0.8f * 1.15f;
inline constexpr float kGrownCardScale = 1.f;
/// A hand's cards overlap (0.65 of their width apart); the dealer's stand almost edge to edge.
inline constexpr float kHandCardStep = 0.65f;
inline constexpr float kDealerCardStep = 0.95f;
inline constexpr std::array<float, 3> kHandX{0.845f, 0.5f, 0.155f};
inline constexpr std::array<float, 3> kHandY{0.31f, 0.20f, 0.31f};
inline constexpr std::array<float, 3> kHandYWide{0.30f, 0.20f, 0.30f};
inline constexpr float kDealerX = 0.5f;
inline constexpr float kDealerY = 0.81f;
/// A dealt card first flies to a point short of its place, then settles.
inline constexpr engine::Vec2 kHandApproach{-0.01f, 0.02f};
inline constexpr engine::Vec2 kDealerApproach{-0.01f, 0.01f};
inline constexpr float kBannerScale = 0.8f;
inline constexpr float kBannerScaleUnder = 0.5f;
inline constexpr float kBannerUnderY = -0.15f;  ///< fraction of the card's height, under the hand
inline constexpr float kAreaScale = 0.8f;
inline constexpr float kButtonScale = 0.8f;
inline constexpr float kDecisionButtonStep = 0.9f;  ///< RAISE buttons step leftwards from FOLD by their width
inline constexpr float kFoldButtonX = 0.98f;
inline constexpr float kDealButtonX = 0.85f;
inline constexpr float kPlayButtonsYFraction = 0.01f;
inline constexpr float kHiddenButtonYFraction = -0.3f;
inline constexpr float kDecisionOffY = -0.2f;
using table_kit::kGreyedButton;
using table_kit::kSelectedArea;
using table_kit::kWhite;
inline constexpr engine::Color3B kEngineGrey{166, 166, 166};
inline constexpr engine::Color3B kPlayDiamondTint{230, 15, 15};
inline constexpr int kExcludedFaceOpacity = 230;
/// Betting areas on a phone-shaped screen stand a little lower than on a tablet.
inline constexpr float kPhoneAreaDrop = 0.02f;
inline constexpr float kPhoneMiddleAreaDrop = 0.04f;
/// x of a bet stack's chips, fraction of its area's width, by hand.
inline constexpr std::array<float, 3> kStackX{0.46f, 0.5f, 0.54f};

// ---- timings (seconds); the settlement's step spacing sets when each hand and the reset run
inline constexpr double kDealDelay = 0.5;
inline constexpr double kDealCardSpacing = 0.4;
inline constexpr double kRebetDealDelay = 2.0;
inline constexpr double kButtonsRise = 0.35;
inline constexpr double kDecisionDelay = 0.5;
inline constexpr double kGrowSeconds = 0.2;
inline constexpr double kShowValueDelay = 0.3;
inline constexpr double kShrinkDelay = 0.3;
/// The dealer's cards turn at these times after the dealer's turn begins.
inline constexpr std::array<double, 5> kRevealTimes{0.0, 0.3, 0.55, 0.8, 1.05};
inline constexpr double kFirstSettlementDelay = 0.4;
inline constexpr double kSettleDelay = 0.2;
inline constexpr double kPayStepSpacing = 0.35;
inline constexpr double kNextHandDelay = 0.5;
inline constexpr double kTakeAwaySpacing = 0.3;
inline constexpr double kResultButtonsDelay = 0.5;

/// The kit's pieces with this table's constants.
inline table_kit::TableConstants tableConstants() {
    table_kit::TableConstants c;
    c.scene = 12;
    c.extras.background = "4c_m-table_full.png";
    c.extras.backgroundZ = kBackgroundZ;
    c.topBar.z = kTopControlsZ;
    c.topBar.awardLabelZ = kCoinWinningsLabelZ;
    c.tags = {kBackMenuTag,    kBuyCoinsMenuTag,     kSoundMenuTag,    kShowPayoutsMenuTag,
              kPayoutsMenuTag, kInstructionsMenuTag, kTenHandsMenuTag, kBalancePanelTag};
    c.instructionsText = {"4C_INSTRUCTIONS1", "4C_INSTRUCTIONS2", &GameManager::getDescribed4C,
                          &GameManager::setDescribed4C};
    c.playButtons = {
        true,          kDealButtonX, kPlayButtonsYFraction, kHiddenButtonYFraction, kButtonScale,
        kButtonsMenuZ, kButtonZ,     kPlayButtonsMenuTag,   kDealButtonTag,         kRebetButtonTag};
    c.chipRow.menuZ = kChipsZ;
    c.coinFlight.tagBase = kCoinTagBase;
    c.coinFlight.nearY = 0.1f;
    c.coinFlight.alwaysShrink = true;
    c.instructions = {"lir_gp-pullout.png", {0.5f, 0.5f}, 1.f, 115};
    c.payoutsPanel = {"4c-payout.png", 150, 7};
    return c;
}

}  // namespace fcp::layout
