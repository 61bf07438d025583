#pragma once
// The constants of the Asian Stud table in one place: tags, z-orders, timings, scales, positions and
// the kit's styles. Tests and scripts find the table's nodes by these tags.
#include <array>

#include "asian_stud/AsianStudRules.h"
#include "shell/GameManager.h"
#include "table_kit/AnteTableLayout.h"
#include "table_kit/BetGrid.h"
#include "table_kit/TableKit.h"

namespace asp::layout {

/// The Ante tables' shared constants; this table has tags of its own, and takes the rest by name.
namespace ante = table_kit::ante_layout;

// ---- slots of a hand's bets and their areas (area tag = 100 x hand number + slot)
using ante::kAnteSlot, ante::kPlaySlot;
inline constexpr int kBonusSlot = ante::kFirstSideSlot;
using table_kit::areaTag;

// ---- tags of the scene's menus, so a tag path reaches every button ("15004/1" is PLAY)
inline constexpr int kChipsMenuTag = 15001;
inline constexpr int kBettingAreasMenuTag = 15002;
inline constexpr int kPlayButtonsMenuTag = 15003;
inline constexpr int kDecisionMenuTag = 15004;
inline constexpr int kBackMenuTag = 15005;
inline constexpr int kBuyCoinsMenuTag = 15006;
inline constexpr int kSoundMenuTag = 15007;
inline constexpr int kShowPayoutsMenuTag = 15008;
inline constexpr int kPayoutsMenuTag = 15009;
inline constexpr int kInstructionsMenuTag = 15010;
inline constexpr int kTenHandsMenuTag = 15011;
inline constexpr int kBalancePanelTag = 15012;
/// The node that holds the twenty cards and the points banners ("15013/1001" is hand 1's second
/// card), apart from the chip buttons whose tags the cards share.
inline constexpr int kCardsNodeTag = 15013;

// ---- button and sprite tags
// The tags the three-hand Ante tables share.
using ante::kAreaDecorationTag;
using ante::kBetLabelTag;
using ante::kBonusOnMarkTag;
using ante::kDealButtonTag;
using ante::kFoldButtonTag;
using ante::kFoldMarkTag;
using ante::kPlayButtonTag;
using ante::kRebetButtonTag;
inline constexpr int kBannerTag = 5;
inline constexpr int kBannerLabelTag = 5;
using ante::dealerCardTag;
using ante::kCoinTagBase;
using ante::playerCardTag;
using ante::resultButtonMenuTag;
using ante::resultPanelMenuTag;

// ---- z-orders in the scene (cards and banners in the cards node)
using ante::kBettingAreasZ, ante::kTopControlsZ, ante::kCardsZ;
inline constexpr int kTopRowCardZ = 14;  ///< qualifying cards, behind the point cards below them
inline constexpr int kBottomRowCardZ = 15;
inline constexpr std::array<int, 3> kHandBannerZ{15, 10, 10};
inline constexpr int kDealerBannerZ = 10;
inline constexpr int kBannerLabelZ = 50000;
using ante::kResultButtonsZ, ante::kResultPanelsZ;
inline constexpr int kBetLabelZ = 17;
using ante::kButtonsMenuZ, ante::kButtonZ;
inline constexpr std::array<int, 3> kAreaZ{10, 11, 9};  ///< Ante, Play, Bonus

// ---- looks
using ante::kCardScale;
/// The middle hand rests 2 % larger until its first turn; the dealer's cards 15 % larger.
inline constexpr std::array<float, 3> kPlayerCardScales{0.8f, 0.8f * 1.02f, 0.8f};
inline constexpr float kDealerCardScale = 0.8f * 1.15f;
inline constexpr float kTurnCardScale = 1.f;
using ante::kAreaScale, ante::kButtonScale;
inline constexpr float kHandBannerScale = 0.6f;
inline constexpr float kDealerBannerScale = 0.7f;
using ante::kHiddenButtonYFraction, ante::kPlayButtonsYFraction;
inline constexpr float kDecisionAwayYFraction = -0.2f;
using screen_kit::kSelectedArea;
using screen_kit::kWhite;
inline constexpr engine::Color3B kGreyed = screen_kit::kGreyedButton;
using ante::kPlayDiamondTint;

// ---- where the cards stand, fractions of the visible size; the step between a hand's cards is
// 0.7 x the card width x the resting scale, so a hand's five cards overlap.
inline constexpr float kHandCardStep = 0.7f;
inline constexpr float kDealerCardStep = 0.95f;
inline constexpr float kDealerTurnedStep = 0.95f * 1.1f;
inline constexpr std::array<float, 3> kHandX{0.84f, 0.5f, 0.16f};
inline constexpr std::array<float, 3> kHandY{0.31f, 0.20f, 0.31f};
inline constexpr std::array<float, 3> kHandYWide{0.30f, 0.19f, 0.30f};
/// A dealt card flies to a point just off its resting place, then settles (x and y offsets).
inline constexpr float kApproachDx = -0.01f;
inline constexpr float kApproachDy = 0.02f;
inline constexpr float kDealerApproachDy = 0.01f;
inline constexpr float kDealerY = 0.81f;
inline constexpr float kDealerTurnedY = 0.80f;
/// A qualifying hand is laid three over two around these rows (phone / tablet), approached from
/// 0.01 w to the left and 0.02 h above.
inline constexpr std::array<float, 4> kLaidX{0.84f, 0.5f, 0.16f, 0.5f};
inline constexpr std::array<float, 4> kLaidY{0.38f, 0.27f, 0.38f, 0.80f};
inline constexpr std::array<float, 4> kLaidYWide{0.36f, 0.26f, 0.36f, 0.80f};
/// The bottom row of a laid hand drops by this part of a card's height.
inline constexpr float kBottomRowDrop = 0.4f;
/// The points banner above a hand, its bottom 0.6 card heights above the row it stands on.
inline constexpr float kBannerLift = 0.6f;
inline constexpr engine::Vec2 kDealerBanner{0.5f, 0.98f};
/// Hand 3 sits on the left of the table.
inline constexpr int kLeftHand = 2;
/// The room between a hand's points banner and its result button beside it, a fraction of the width.
inline constexpr float kResultButtonGap = 0.006f;
/// The room the dealer's banner keeps from the top bar's buttons beside it, a fraction of the width.
inline constexpr float kDealerBannerGap = 0.008f;

// ---- timings (seconds); each step's delay sets when the next one runs
using ante::kDealCardSpacing, ante::kDecisionDelay, ante::kRebetDealDelay, ante::kShrinkDelay;
inline constexpr double kBonusDelay = 0.2;
inline constexpr double kGrowSeconds = 0.2;
inline constexpr double kRearrangeDelay = 0.25;
inline constexpr double kRearrangeFirst = 0.35;
inline constexpr double kRearrangeSecond = 0.05;
inline constexpr double kRevealStart = 0.4;
inline constexpr double kRevealSpacing = 0.2;
inline constexpr double kFirstSettlementDelay = 1.2;
using ante::kNextHandDelay, ante::kPayStepSpacing, ante::kSettleDelay, ante::kTakeAwaySpacing;
inline constexpr double kButtonSlide = 0.35;
inline constexpr double kPayoutButtonsDelay = 0.5;

/// Bet stacks stand a little toward the middle of the table on the outer hands.
inline constexpr std::array<float, 3> kStackX{0.46f, 0.5f, 0.54f};

/// The result panel's lines from the top: Bonus, Ante, Play, Total (heights as parts of the panel).
inline constexpr std::array<float, 4> kResultLineY{0.72f, 0.60f, 0.48f, 0.31f};

/// Where a hand's areas stand and their z-orders, from the unscaled sizes of an Ante, a Play and a
/// Bonus area: the outer hands fan away from the middle, Play nearest the player, the Ante above it
/// and the Bonus above that.
inline std::array<table_kit::HandAreas, 3> areaPlacements(engine::Size visible, engine::Size ante,
                                                          engine::Size play, engine::Size bonus) {
    const float w = visible.width, h = visible.height;
    const float aw = ante.width, ah = ante.height, bw = bonus.width, ph = play.height;
    std::array<table_kit::HandAreas, 3> out;
    for (int hand = 0; hand < 3; ++hand) {
        engine::Vec2 p, a, b;
        if (hand == 0) {
            p = {0.83f * w, 0.35f * h};
            a = {p.x - 0.5f * aw, p.y + 0.7f * ph};
            b = {a.x - 0.45f * bw, a.y + 0.65f * ah};
        } else if (hand == 1) {
            p = {0.5f * w, 0.235f * h};
            a = {p.x, p.y + 0.9f * ah};
            b = {a.x, a.y + 0.77f * ah};
        } else {
            p = {0.17f * w, 0.35f * h};
            a = {p.x + 0.45f * aw, p.y + 0.7f * ph};
            b = {a.x + 0.5f * bw, a.y + 0.65f * ah};
        }
        out[hand] = {{a, p, b, {}}, {kAreaZ[0], kAreaZ[1], kAreaZ[2], 0}};
    }
    return out;
}

/// A bet label stands on the table beside its area: left of it, and right of hand 3's.
inline engine::Vec2 labelBeside(int hand, int index, engine::Vec2 at, engine::Size s) {
    float x = at.x - 0.6f * s.width;
    if (hand == 2) x = at.x + (index == 2 ? 0.6f : 0.1f) * s.width;
    return {x, at.y + 0.5f * s.height};
}

/// The three hands' areas, bets and stacks: Ante, Play and the Bonus, whose picture is its own image;
/// every chip leaves the antes' Plays in the balance.
inline table_kit::BetGridLayout betGrid() {
    table_kit::BetGridLayout g;
    g.areas = 3;
    g.slots = {kAnteSlot, kPlaySlot, kBonusSlot, -1};
    g.frames = {"symbol-ante_diamond.png", "symbol-play2.png", "symbol-5c_bonus.png", nullptr};
    g.imageFiles = {false, false, true, false};
    g.menuOrder = {1, 0, 2, 3};
    g.areaScale = kAreaScale;
    g.menuZ = kBettingAreasZ;
    g.menuTag = kBettingAreasMenuTag;
    g.place = areaPlacements;
    g.playTint = kPlayDiamondTint;
    g.labelBeside = labelBeside;
    g.labelTag = kBetLabelTag;
    g.labelZ = kBetLabelZ;
    for (int hand = 0; hand < 3; ++hand) g.stackX[hand].fill(kStackX[hand]);
    g.anteIsDealt = asp::anteIsDealt;
    g.reserveOnSideBets = true;
    g.rebetDealDelay = kRebetDealDelay;
    return g;
}

/// The kit's pieces and the base's parts with this table's constants.
inline table_kit::TableConstants tableConstants() {
    table_kit::TableConstants c;
    c.coinFlight.tagBase = kCoinTagBase;
    // The long pages of the instructions take a smaller, wider text.
    c.instructions.textSize = 0.042f;
    c.instructions.textWidth = 0.7f;
    c.payoutsPanel = {"azn-payout.png", 115, 7};
    c.scene = 15;
    c.atlases = {screen_kit::kTableAtlases.begin(), screen_kit::kTableAtlases.end()};
    c.atlases.push_back("BJ_Game-hd.plist");
    c.extras.background = "azn-table_full.jpg";
    c.extras.awardFlightDelay = 0.25;
    c.extras.game = gameAsianStud;
    c.extras.totalWinningsBoard = "total_win_asp";
    c.topBar.left = 0.02f;
    c.topBar.top = 0.98f;
    c.tags = {kBackMenuTag,    kBuyCoinsMenuTag,     kSoundMenuTag,    kShowPayoutsMenuTag,
              kPayoutsMenuTag, kInstructionsMenuTag, kTenHandsMenuTag, kBalancePanelTag};
    c.playButtons = ante::playButtons(kPlayButtonsMenuTag);
    c.instructionsText = {"ASIAN_INSTRUCTIONS1", "ASIAN_INSTRUCTIONS2", &GameManager::getDescribedAP,
                          &GameManager::setDescribedAP};
    return c;
}

}  // namespace asp::layout
