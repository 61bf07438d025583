/*
 * Checks the grid that holds the bets of three hands, addressed by hand and slot, both counted
 * from 0. Slot 0 is the Ante, slot 1 the Play, and 3 and 4 are side bets. Each test builds a grid
 * on the fixture's layer and sets bets directly, without taps. The tests cover what a rebet brings
 * back, which areas take bets, refunds, and the rule that decides which chips may be used.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../screen_kit/KitFixture.h"
#include "screen_kit/RoundCoins.h"
#include "shell/TableRules.h"
#include "table_kit/BetGrid.h"

namespace {

using kit_test::KitFixture;
using table_kit::BetGrid;
using table_kit::BetGridLayout;

// Two side bets (slots 3 and 4) or one (slot 3), every area at the origin.
BetGridLayout gridOf(int areas) {
    BetGridLayout g;
    g.areas = areas;
    // With three kinds of area the fourth slot is -1, so slot 4 matches no area.
    g.slots = {0, 1, 3, areas == 4 ? 4 : -1};
    g.frames = {"a.png", "p.png", "s.png", "t.png"};
    g.place = [](engine::Size, engine::Size, engine::Size, engine::Size) {
        return std::array<table_kit::HandAreas, 3>{};
    };
    g.anteIsDealt = shell::anteIsDealt;
    return g;
}

class BetGridTest : public KitFixture {
  protected:
    // The tap handler does nothing, because the tests call the grid's methods themselves.
    void build(BetGrid& grid, int areas, bool reserveOnSideBets = false) {
        BetGridLayout g = gridOf(areas);
        g.reserveOnSideBets = reserveOnSideBets;
        grid.build(layer, kit_test::kVisible, g, [](engine::MenuItem*) {});
    }
};

TEST_F(BetGridTest, rebetBringsBackEachHandsFirstSideBetThenItsDealtAnteThenItsSecondSideBet) {
    struct Case {
        int areas;
        std::vector<std::pair<int, int>> expected;
    };
    // Both cases place the same bets. With three kinds, the bet on slot 4 must not show up.
    for (const Case& c : {Case{4, {{0, 3}, {0, 0}, {0, 4}, {2, 3}}}, Case{3, {{0, 3}, {0, 0}, {2, 3}}}}) {
        BetGrid grid;
        build(grid, c.areas);
        grid.setBet(0, 0, 10);
        grid.setBet(0, 3, 5);
        grid.setBet(0, 4, 5);
        grid.setBet(2, 0, 4);  // an Ante of 4 is not dealt: it does not come back
        // This side bet comes back although the Ante of its hand does not.
        grid.setBet(2, 3, 1);
        grid.rememberBets();
        std::vector<std::pair<int, int>> shown;
        grid.forEachRebetStack([&](int hand, int slot) { shown.emplace_back(hand, slot); });
        EXPECT_EQ(shown, c.expected) << c.areas << " kinds of area";
    }
}

TEST_F(BetGridTest, onlyAntesAndSideBetsOfAHandTakeBetsAndASlotBeyondTheKindsIsNoArea) {
    BetGrid grid;
    build(grid, 3);
    EXPECT_TRUE(grid.takesBets(table_kit::areaTag(0, 0)));
    EXPECT_TRUE(grid.takesBets(table_kit::areaTag(2, 3)));
    EXPECT_FALSE(grid.takesBets(table_kit::areaTag(1, 1)));  // the Play
    EXPECT_FALSE(grid.takesBets(table_kit::areaTag(1, 4)));  // no second side bet here
    EXPECT_FALSE(grid.takesBets(table_kit::areaTag(3, 0)));  // no fourth hand
    EXPECT_EQ(grid.area(1, 4), nullptr);
    EXPECT_EQ(grid.sideSlots(), std::vector<int>{3});
}

TEST_F(BetGridTest, aRefundGivesTheUndealtStakeBackOnceAndClearsTheBet) {
    BetGrid grid;
    build(grid, 4);
    // The balance starts at 100 and 30 is staked, so one refund ends at 100 again; a second one
    // paid out would make it 130.
    gm->setNumberOfCoins(100);
    screen_kit::RoundCoins coins;
    ASSERT_TRUE(coins.placeStake(30));
    grid.setBet(1, 0, 30);
    EXPECT_TRUE(grid.refund(1, 0, coins));
    EXPECT_FALSE(grid.refund(1, 0, coins));
    EXPECT_EQ(grid.bet(1, 0), 0);
    EXPECT_EQ(coins.undealtStakes(), 0);
    EXPECT_EQ(gm->getNumberOfCoins(), 100);
}

TEST_F(BetGridTest, theChipRuleKeepsTheAntesPlaysOnAnAnteAndOnSideBetsOnlyWhereTheTableSaysSo) {
    for (bool reserveOnSideBets : {false, true}) {
        BetGrid grid;
        build(grid, 4, reserveOnSideBets);
        grid.setBet(0, 0, 10);
        grid.setBet(1, 0, 3);
        const table_kit::ChipRule ante = grid.chipRule(table_kit::areaTag(1, 0), true);
        // The Antes of 10 and 3 together: each needs as much again for its Play.
        EXPECT_EQ(ante.reserve, 13);
        // A chip on an Ante costs itself and the Play it adds, so a 5 needs 10 coins beyond the
        // reserve.
        EXPECT_EQ(ante.costPerValue, 2);
        EXPECT_EQ(ante.smallestChip, 5);  // hand 2's Ante of 3 is not dealt yet
        // Hand 1 already has an Ante of 10, so even a 1 may be added.
        EXPECT_EQ(grid.chipRule(table_kit::areaTag(0, 0), true).smallestChip, 1);
        const table_kit::ChipRule side = grid.chipRule(table_kit::areaTag(0, 3), true);
        EXPECT_EQ(side.reserve, reserveOnSideBets ? 13 : 0);
        // No Play follows a side bet, so a chip there costs just its value.
        EXPECT_EQ(side.costPerValue, 1);
    }
}

}  // namespace
