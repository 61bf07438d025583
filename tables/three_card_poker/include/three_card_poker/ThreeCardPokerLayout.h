#pragma once
// The constants of the Three Card Poker table in one place: tags, z-orders, timings, scales and the
// kit's styles. Tests and scripts find the table's nodes by these tags.
#include <array>

#include "shell/GameManager.h"
#include "table_kit/AnteTableLayout.h"
#include "table_kit/BetGrid.h"
#include "table_kit/TableKit.h"
#include "three_card_poker/ThreeCardPokerRules.h"

namespace tcp::layout {

using namespace table_kit::ante_layout;

// ---- slots of a hand's bets and their areas (area tag = 100 x hand number + slot)
inline constexpr int kPairPlusSlot = kFirstSideSlot;
inline constexpr int kSixCardSlot = kSecondSideSlot;

// ---- looks
inline constexpr std::array<float, 3> kPlayerCardScales{0.8f, 0.84f, 0.8f};
inline constexpr float kDealerCardScale = 0.88f;

// ---- timings (seconds); the settlement's step spacing sets when each hand and the reset run
inline constexpr double kRevealSpacing = 0.3;

/// The frames of a hand's four areas: Ante, Play, Pair Plus, Six-Card Bonus.
inline constexpr std::array<const char*, 4> kAreaFrames{"symbol-ante_diamond.png", "symbol-play2.png",
                                                        "symbol-pair.png", "symbol-6c.png"};

/// Where a hand's four areas stand (Ante, Play, Pair Plus, Six-Card Bonus) and their z-orders, from
/// the unscaled sizes of an Ante, a Play and a Pair Plus area: hand 1 on the right, hand 3 on the left.
inline std::array<table_kit::HandAreas, 3> areaPlacements(engine::Size visible, engine::Size ante,
                                                          engine::Size play, engine::Size pair) {
    const float w = visible.width, h = visible.height;
    std::array<table_kit::HandAreas, 3> out;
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

/// The three hands' areas, bets and stacks: the Six-Card Bonus stacks lean, and the antes' Plays
/// stay in the balance for every chip, side bets' too.
inline table_kit::BetGridLayout betGrid() {
    table_kit::BetGridLayout g;
    g.frames = kAreaFrames;
    g.place = areaPlacements;
    g.labelAt = {{{-0.2f, 1.1f}, {-0.2f, 1.1f}, {1.2f, 1.f}}};
    g.stackX = kStackX;
    g.leaningSlot = kSixCardSlot;
    g.anteIsDealt = tcp::anteIsDealt;
    g.reserveOnSideBets = true;
    return g;
}

/// The kit's pieces with this table's constants.
inline table_kit::TableConstants tableConstants() {
    table_kit::TableConstants c = baseConstants(11);
    c.extras.background = "3c-table_full.png";
    c.extras.game = gameThreeCardPoker;
    c.extras.totalWinningsBoard = "total_win_3card";
    c.instructionsText = {"3C_INSTRUCTIONS1", "3C_INSTRUCTIONS2", &GameManager::getDescribed3C,
                          &GameManager::setDescribed3C};
    c.coinFlight.targetY = 0.51f;
    c.instructions.menuZ = 101;
    c.payoutsPanel = {"3c-payout.png", 110, 7};
    return c;
}

}  // namespace tcp::layout
