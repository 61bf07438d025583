#pragma once
// The constants of the Four Card Poker table in one place: tags, z-orders, timings, scales and the
// kit's styles. Tests and scripts find the table's nodes by these tags.
#include <array>

#include "four_card_poker/FourCardPokerRules.h"
#include "shell/GameManager.h"
#include "table_kit/AnteTableLayout.h"
#include "table_kit/BetGrid.h"
#include "table_kit/TableKit.h"

namespace fcp::layout {

using namespace table_kit::ante_layout;

// ---- slots of a hand's bets and their areas (area tag = 100 x hand number + slot)
inline constexpr int kQueensSlot = kFirstSideSlot;
inline constexpr int kBonusSlot = kSecondSideSlot;

// ---- button and sprite tags
/// RAISE 1X, 2X and 3X: the raise is (tag - 2) times the ante.
inline constexpr int kRaise1xButtonTag = 3;
inline constexpr int kRaise2xButtonTag = 4;
inline constexpr int kRaise3xButtonTag = 5;
inline constexpr int kValueBannerTag = 5;
inline constexpr int kValueLabelTag = 5;

// ---- z-orders in the scene
inline constexpr int kChipsZ = 2;
inline constexpr int kValueBannerZ = 10;
inline constexpr int kValueLabelZ = 50000;
inline constexpr int kFoldMarkZ = 10;

// ---- looks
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
/// The bet reminder's lower edge above the decision row, in the buttons' heights.
inline constexpr float kReminderLift = 1.06f;
inline constexpr float kBannerScaleUnder = 0.5f;
inline constexpr float kBannerUnderY = -0.15f;      ///< fraction of the card's height, under the hand
inline constexpr float kDecisionButtonStep = 0.9f;  ///< RAISE buttons step leftwards from FOLD by their width
inline constexpr float kFoldButtonX = 0.98f;
inline constexpr float kDealButtonX = 0.85f;
inline constexpr float kDecisionOffY = -0.2f;
inline constexpr engine::Color3B kEngineGrey{166, 166, 166};
inline constexpr int kExcludedFaceOpacity = 230;
/// Betting areas on a phone-shaped screen stand a little lower than on a tablet.
inline constexpr float kPhoneAreaDrop = 0.02f;
inline constexpr float kPhoneMiddleAreaDrop = 0.04f;
/// x of a bet stack's chips, fraction of its area's width, by hand.
inline constexpr std::array<float, 3> kStackX{0.46f, 0.5f, 0.54f};

// ---- timings (seconds); the settlement's step spacing sets when each hand and the reset run
inline constexpr double kButtonsRise = 0.35;
inline constexpr double kGrowSeconds = 0.2;
inline constexpr double kShowValueDelay = 0.3;
/// The dealer's cards turn at these times after the dealer's turn begins.
inline constexpr std::array<double, 5> kRevealTimes{0.0, 0.3, 0.55, 0.8, 1.05};
inline constexpr double kResultButtonsDelay = 0.5;

/// The frames of a hand's four areas: Ante, Play, Queens, Bonus.
inline constexpr std::array<const char*, 4> kAreaFrames{"symbol-ante_diamond.png", "symbol-play2.png",
                                                        "symbol-queens.png", "symbol-bigbonus.png"};

/// Where a hand's four areas stand (Ante, Play, Queens, Bonus) and their z-orders, from the unscaled
/// sizes of an Ante, a Play and a Queens area; on a phone they stand a little lower.
inline std::array<table_kit::HandAreas, 3> areaPlacements(engine::Size visible, engine::Size an,
                                                          engine::Size p, engine::Size q, bool phone) {
    const float w = visible.width, h = visible.height;
    const float a = phone ? kPhoneAreaDrop : 0.f, b = phone ? kPhoneMiddleAreaDrop : 0.f;
    std::array<table_kit::HandAreas, 3> placed;
    {
        const engine::Vec2 P{0.83f * w, (0.37f - a) * h};
        const engine::Vec2 A{P.x - 0.5f * an.width, P.y + (0.7f - a) * p.height};
        placed[0] = {{A,
                      P,
                      {A.x - 0.45f * q.width, A.y + (0.65f - a) * an.height},
                      {A.x + 0.6f * an.width, A.y + (0.74f - a) * an.height}},
                     {10, 11, 9, 12}};
    }
    {
        const engine::Vec2 P{0.5f * w, (0.265f - b) * h};
        const engine::Vec2 A{P.x, P.y + 0.9f * an.height};
        placed[1] = {
            {A, P, {P.x, A.y + 0.77f * an.height}, {A.x + 0.85f * an.width, A.y + 0.35f * an.height}},
            {10, 11, 9, 9}};
    }
    {
        const engine::Vec2 P{0.17f * w, (0.37f - a) * h};
        const engine::Vec2 A{P.x + 0.45f * an.width, P.y + (0.7f - a) * p.height};
        placed[2] = {{A,
                      P,
                      {A.x + 0.5f * q.width, A.y + (0.65f - a) * an.height},
                      {A.x + 0.95f * an.width, A.y + 0.01f * an.height}},
                     {10, 11, 9, 9}};
    }
    return placed;
}

/// The three hands' areas, bets and stacks: the antes' Plays stay in the balance for Ante chips only,
/// and the chips follow the balance alone until an area is chosen.
inline table_kit::BetGridLayout betGrid(bool phone) {
    table_kit::BetGridLayout g;
    g.frames = kAreaFrames;
    g.place = [phone](engine::Size visible, engine::Size ante, engine::Size play, engine::Size queens) {
        return areaPlacements(visible, ante, play, queens, phone);
    };
    g.labelAt = {{{-0.2f, 1.1f}, {-0.2f, 1.f}, {1.2f, 1.f}}};
    g.labelSizeFromHeight = true;
    for (int hand = 0; hand < 3; ++hand) g.stackX[hand].fill(kStackX[hand]);
    g.anteIsDealt = fcp::anteIsDealt;
    g.openingChipsByBalance = true;
    return g;
}

/// The kit's pieces with this table's constants.
inline table_kit::TableConstants tableConstants() {
    table_kit::TableConstants c = baseConstants(12);
    c.extras.background = "4c_m-table_full.png";
    c.extras.game = gameFourCardPoker;
    c.extras.totalWinningsBoard = fcp::kTotalWinningsLeaderboard.data();
    c.instructionsText = {"4C_INSTRUCTIONS1", "4C_INSTRUCTIONS2", &GameManager::getDescribed4C,
                          &GameManager::setDescribed4C};
    c.playButtons.x = kDealButtonX;
    c.chipRow.menuZ = kChipsZ;
    c.coinFlight.nearY = 0.1f;
    c.coinFlight.alwaysShrink = true;
    c.payoutsPanel = {"4c-payout.png", 150, 7};
    return c;
}

}  // namespace fcp::layout
