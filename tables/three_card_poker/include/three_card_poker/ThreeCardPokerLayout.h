#pragma once
// The constants of the Three Card Poker table in one place: tags, z-orders, timings, scales and the
// kit's styles. Tests and scripts find the table's nodes by these tags.
#include <array>

#include "shell/GameManager.h"
#include "table_kit/TableKit.h"
#include "three_card_poker/ThreeCardPokerRules.h"

namespace tcp::layout {

// ---- slots of a hand's bets and their areas (area tag = 100 x hand number + slot)
inline constexpr int kAnteSlot = 0;
inline constexpr int kPlaySlot = 1;
inline constexpr int kPairPlusSlot = 3;
inline constexpr int kSixCardSlot = 4;
/// The four kinds of area of a hand, in the order of the scene's per-hand arrays.
inline constexpr std::array<int, 4> kAreaSlots{kAnteSlot, kPlaySlot, kPairPlusSlot, kSixCardSlot};
constexpr int areaTag(int hand /*0..2*/, int slot) { return 100 * (hand + 1) + slot; }

// ---- tags of the scene's menus, so a tag path reaches every button ("9004/1" is PLAY)
inline constexpr int kChipsMenuTag = table_kit::kStandardChipsMenuTag;
inline constexpr int kBettingAreasMenuTag = 9002;
inline constexpr int kPlayButtonsMenuTag = 9003;
inline constexpr int kDecisionMenuTag = 9004;
inline constexpr const table_kit::ScreenTags& kScreenTags = table_kit::kStandardScreenTags;
inline constexpr int kBackMenuTag = kScreenTags.backMenu;
inline constexpr int kBuyCoinsMenuTag = kScreenTags.coinsMenu;
inline constexpr int kSoundMenuTag = kScreenTags.soundMenu;
inline constexpr int kShowPayoutsMenuTag = kScreenTags.showPayoutsMenu;
inline constexpr int kPayoutsMenuTag = kScreenTags.payoutsMenu;
inline constexpr int kInstructionsMenuTag = kScreenTags.instructionsMenu;
inline constexpr int kTenHandsMenuTag = kScreenTags.tenHandsMenu;
inline constexpr int kBalancePanelTag = kScreenTags.balancePanel;
/// The node that holds the twelve card sprites ("9013/1001" is hand 1's second card).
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
constexpr int playerCardTag(int hand /*0..2*/, int card /*0..2*/) { return 1000 * (hand + 1) + card; }
constexpr int dealerCardTag(int card /*0..2*/) { return 4000 + card; }
constexpr int payoutButtonMenuTag(int hand /*0..2*/) { return 105 + hand; }
/// Each hand's result panel has its own menu, so "96/1" .. "98/1" reach hands 1 to 3.
constexpr int handPayoutMenuTag(int hand /*0..2*/) { return 96 + hand; }
inline constexpr int kCoinTagBase = 6000;

// ---- z-orders in the scene
inline constexpr int kBackgroundZ = 0;
inline constexpr int kBettingAreasZ = 5;
inline constexpr int kTopControlsZ = 7;
inline constexpr int kCoinWinningsLabelZ = 4;
inline constexpr int kCardsZ = 15;
inline constexpr int kPayoutButtonsZ = 16;
inline constexpr int kHandPayoutZ = 17;
inline constexpr int kButtonsMenuZ = 100;
inline constexpr int kButtonZ = 9;
inline constexpr int kBetLabelZ = 50000;

// ---- looks
inline constexpr float kCardScale = 0.8f;
inline constexpr std::array<float, 3> kPlayerCardScales{0.8f, 0.84f, 0.8f};
inline constexpr float kDealerCardScale = 0.88f;
inline constexpr float kAreaScale = 0.8f;
inline constexpr float kButtonScale = 0.8f;
inline constexpr float kPlayButtonsYFraction = 0.01f;
inline constexpr float kHiddenButtonYFraction = -0.3f;
using table_kit::kGreyedButton;
using table_kit::kSelectedArea;
using table_kit::kWhite;
inline constexpr engine::Color3B kPlayDiamondTint{230, 15, 15};

// ---- timings (seconds); the settlement's step spacing sets when each hand and the reset run
inline constexpr double kDealDelay = 0.5;
inline constexpr double kDealCardSpacing = 0.4;
inline constexpr double kRebetDealDelay = 2.0;
inline constexpr double kDecisionDelay = 0.5;
inline constexpr double kShrinkDelay = 0.3;
inline constexpr double kRevealSpacing = 0.3;
inline constexpr double kFirstSettlementDelay = 0.4;
inline constexpr double kSettleDelay = 0.2;
inline constexpr double kPayStepSpacing = 0.35;
inline constexpr double kNextHandDelay = 0.5;
inline constexpr double kTakeAwaySpacing = 0.3;

/// PLAY and FOLD.
inline constexpr table_kit::DecisionButtonsStyle kDecisionButtons{
    0.84f,         0.85f,    kHiddenButtonYFraction, kButtonScale,
    kButtonsMenuZ, kButtonZ, kDecisionMenuTag,       kPlayButtonTag,
    kFoldButtonTag};

/// The frames of a hand's four areas: Ante, Play, Pair Plus, Six-Card Bonus.
inline constexpr std::array<const char*, 4> kAreaFrames{"symbol-ante_diamond.png", "symbol-play2.png",
                                                        "symbol-pair.png", "symbol-6c.png"};

/// Where a hand's four areas stand (Ante, Play, Pair Plus, Six-Card Bonus) and their z-orders, from
/// the unscaled sizes of an Ante, a Play and a Pair Plus area: hand 1 on the right, hand 3 on the left.
struct HandAreas {
    std::array<engine::Vec2, 4> position;
    std::array<int, 4> z;
};
inline std::array<HandAreas, 3> areaPlacements(engine::Size visible, engine::Size ante, engine::Size play,
                                               engine::Size pair) {
    const float w = visible.width, h = visible.height;
    std::array<HandAreas, 3> out;
    {
        const engine::Vec2 p{0.83f * w, 0.35f * h};
        const engine::Vec2 a{p.x - 0.5f * ante.width, p.y + 0.7f * play.height};
        out[0] = {{a,
                   p,
                   {a.x - 0.45f * pair.width, a.y + 0.65f * ante.height},
                   {a.x + 0.6f * ante.width, a.y + 0.74f * ante.height}},
                  {10, 11, 9, 12}};
    }
    {
        const engine::Vec2 p{0.5f * w, 0.235f * h};
        const engine::Vec2 a{p.x, p.y + 0.9f * ante.height};
        out[1] = {
            {a, p, {p.x, a.y + 0.77f * ante.height}, {p.x + 0.85f * ante.width, a.y + 0.35f * ante.height}},
            {10, 11, 9, 9}};
    }
    {
        const engine::Vec2 p{0.17f * w, 0.35f * h};
        const engine::Vec2 a{p.x + 0.45f * ante.width, p.y + 0.7f * play.height};
        out[2] = {{a,
                   p,
                   {a.x + 0.5f * pair.width, a.y + 0.65f * ante.height},
                   {a.x + 0.95f * ante.width, a.y + 0.01f * ante.height}},
                  {10, 11, 9, 9}};
    }
    return out;
}

/// Where a hand's dealt cards land: a first move to (x1, y1), then a settle to (x2, y2), fractions of
/// w and h; the wide-banner layout sits a little lower.
struct CardLanding {
    float x1, x2, y1, y1Wide, y2, y2Wide;
};
inline constexpr std::array<CardLanding, 3> kCardLanding{{
    {0.85f, 0.86f, 0.33f, 0.32f, 0.31f, 0.30f},
    {0.49f, 0.5f, 0.22f, 0.21f, 0.20f, 0.19f},
    {0.13f, 0.14f, 0.33f, 0.32f, 0.31f, 0.30f},
}};

/// How the screen shows a pay step: a payout stack on the slot's area, or the slot's chips taken
/// away in `seconds` (0 with `paid` false: the Play returned, sliding off as a win does).
struct PayStepShow {
    int slot;
    bool paid;
    double seconds;
};
constexpr PayStepShow payStepShow(tcp::PayStep step) {
    switch (step) {
        case tcp::PayStep::takeAwayBonusChips:
            return {kPairPlusSlot, false, 0.25};
        case tcp::PayStep::payoutBonus:
            return {kPairPlusSlot, true, 0};
        case tcp::PayStep::takeAwayBonus6CardChips:
            return {kSixCardSlot, false, 0.25};
        case tcp::PayStep::payoutBonus6Card:
            return {kSixCardSlot, true, 0};
        case tcp::PayStep::payoutRegular1:
            return {kAnteSlot, true, 0};
        case tcp::PayStep::takeAwayRegularChips1:
            return {kAnteSlot, false, 0.2};
        case tcp::PayStep::takeAwayRegularChips2:
            return {kPlaySlot, false, 0.2};
        case tcp::PayStep::payoutRegular2:
            return {kPlaySlot, true, 0};
        case tcp::PayStep::returnRegular2:
            break;
    }
    return {kPlaySlot, false, 0};
}

/// The rows of a hand's result panel (Pair Plus, Ante, Play, ante bonus, Six-Card Bonus, net), y fractions.
inline constexpr std::array<float, 6> kResultRowY{0.8f, 0.705f, 0.61f, 0.515f, 0.42f, 0.245f};

/// Per-chip x fractions of a bet stack, indexed like chipDenominations, by hand.
inline constexpr std::array<std::array<float, 7>, 3> kStackX{{
    {0.46f, 0.46f, 0.46f, 0.46f, 0.46f, 0.46f, 0.46f},
    {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
    {0.54f, 0.54f, 0.54f, 0.54f, 0.54f, 0.54f, 0.54f},
}};
/// The Six-Card Bonus stacks lean.
inline constexpr const auto& kSixCardStackX = table_kit::kLeaningSideBetStackX;

/// The kit's pieces with this table's constants.
inline table_kit::TableConstants tableConstants() {
    table_kit::TableConstants c;
    c.scene = 11;
    c.extras.background = "3c-table_full.png";
    c.extras.backgroundZ = kBackgroundZ;
    c.extras.game = gameThreeCardPoker;
    c.extras.totalWinningsBoard = "total_win_3card";
    c.topBar.z = kTopControlsZ;
    c.topBar.awardLabelZ = kCoinWinningsLabelZ;
    c.tags = kScreenTags;
    c.instructionsText = {"3C_INSTRUCTIONS1", "3C_INSTRUCTIONS2", &GameManager::getDescribed3C,
                          &GameManager::setDescribed3C};
    c.playButtons = {true,          0.85f,    kPlayButtonsYFraction, kHiddenButtonYFraction, kButtonScale,
                     kButtonsMenuZ, kButtonZ, kPlayButtonsMenuTag,   kDealButtonTag,         kRebetButtonTag};
    c.coinFlight.tagBase = kCoinTagBase;
    c.coinFlight.targetY = 0.51f;
    c.instructions = {"lir_gp-pullout.png", {0.5f, 0.5f}, 1.f, 101};
    c.payoutsPanel = {"3c-payout.png", 110, 7};
    return c;
}

}  // namespace tcp::layout
