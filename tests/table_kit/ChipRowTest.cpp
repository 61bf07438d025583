/*
 * Checks the row of seven chip buttons and the rule that enables them. The fixture loads the row
 * into its layer and records the tag of each tapped chip in `tapped`. Tests set the balance
 * through the game manager first and then apply a rule, since enabling compares the two. Colour
 * and enabled state are checked together, because one call switches a chip off without greying it.
 */
#include <gtest/gtest.h>

#include "../screen_kit/KitFixture.h"
#include "table_kit/ChipRow.h"

namespace {

using table_kit::ChipRule;

class ChipRowTest : public kit_test::KitFixture {
  protected:
    void SetUp() override {
        // The base setup runs first, as the chips are loaded into its `layer`.
        KitFixture::SetUp();
        menu =
            table_kit::loadChipButtons(layer, kit_test::kVisible, {table_kit::kChipArc, 2}, chips,
                                       [this](engine::MenuItem* item) { tapped.push_back(item->getTag()); });
    }
    /// The values of the enabled chips, smallest first.
    std::vector<int> enabledFor(int balance, const ChipRule& rule) {
        // The balance must be set before the rule is applied; chips do not follow a later change
        // by themselves.
        gm->setNumberOfCoins(balance);
        table_kit::enableChips(chips, rule);
        std::vector<int> on;
        for (int i = 0; i < 7; ++i) {
            // Whatever the rule, the colour must agree with the enabled state after each call.
            EXPECT_EQ(chips[i]->getColor(),
                      chips[i]->isEnabled() ? table_kit::kChipEnabledColor : table_kit::kChipDisabledColor);
            if (chips[i]->isEnabled()) on.push_back(table_kit::chipDenominations[i]);
        }
        return on;
    }
    table_kit::ChipButtons chips{};
    engine::Menu* menu = nullptr;
    std::vector<int> tapped;
};

TEST_F(ChipRowTest, theRowIsBuiltGreyWithItsTagsAtTheTablesPositions) {
    EXPECT_EQ(menu->getParent(), layer);
    EXPECT_EQ(menu->getLocalZOrder(), 2);
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(chips[i], nullptr);
        EXPECT_EQ(chips[i]->getTag(), table_kit::chipButtonTags[i]);
        EXPECT_FALSE(chips[i]->isEnabled());
        EXPECT_EQ(chips[i]->getColor(), table_kit::kChipDisabledColor);
        EXPECT_EQ(chips[i]->getPosition(),
                  engine::Vec2(table_kit::kChipArc[i].x * kit_test::kVisible.width,
                               table_kit::kChipArc[i].y * kit_test::kVisible.height));
    }
    // Stacked chips are set apart by 8% of a chip's side.
    EXPECT_FLOAT_EQ(table_kit::chipStackStep(chips), 0.08f * kit_test::kChipSide);
}

TEST_F(ChipRowTest, aChipIsEnabledOnlyWhenTheBalanceCoversItsCostAndTheReserve) {
    // The three numbers are the cost per coin of chip value, the coins held back, and the smallest
    // chip allowed.
    const ChipRule mainGroup{3, 0, 1};     // a Let It Ride main group: three circles
    const ChipRule mainFromFive{3, 0, 5};  // the one-hand main bet below 5
    const ChipRule side{1, 0, 1};
    const ChipRule emptyAnte{2, 0, 5};  // Three Card Poker: the chip and its Play
    const ChipRule anteBesideOthers{2, 50, 5};
    const ChipRule sideBesideAntes{1, 50, 1};
    // A chip is on when it is at least the smallest allowed and value x cost + reserve is within
    // the balance. At cost 3, a 5 needs 15 coins, so 14 leaves only the 1. At cost 2 with 50 held
    // back, a 5 needs 60 and a 5000 needs 10050. The last case holds back INT64_MAX: the sum must
    // not wrap round to a small number and enable a chip.
    const struct {
        int balance;
        ChipRule rule;
        std::vector<int> enabled;
    } cases[] = {
        {14, mainGroup, {1}},
        {15, mainGroup, {1, 5}},
        {2, mainGroup, {}},
        {2, side, {1}},
        {0, side, {}},
        {14999, mainGroup, {1, 5, 25, 100, 500, 1000}},
        {15000, mainGroup, {1, 5, 25, 100, 500, 1000, 5000}},
        {14, mainFromFive, {}},
        {9, emptyAnte, {}},
        {10, emptyAnte, {5}},
        {59, anteBesideOthers, {}},
        {60, anteBesideOthers, {5}},
        {55, sideBesideAntes, {1, 5}},
        {10049, anteBesideOthers, {5, 25, 100, 500, 1000}},
        {10050, anteBesideOthers, {5, 25, 100, 500, 1000, 5000}},
        {INT32_MAX, {3, INT64_MAX, 1}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(enabledFor(c.balance, c.rule), c.enabled)
            << "balance " << c.balance << " cost x" << c.rule.costPerValue << " reserve " << c.rule.reserve;
}

TEST_F(ChipRowTest, disablingGreysEveryChipAndDeactivatingKeepsTheColours) {
    gm->setNumberOfCoins(1000);
    table_kit::enableChips(chips, {});
    // Deactivating stops taps but leaves the look, so the 1 keeps its enabled colour until all
    // chips are disabled below.
    table_kit::deactivateChips(chips);
    EXPECT_FALSE(chips[0]->isEnabled());
    EXPECT_EQ(chips[0]->getColor(), table_kit::kChipEnabledColor);
    table_kit::disableAllChips(chips);
    for (auto* chip : chips) EXPECT_EQ(chip->getColor(), table_kit::kChipDisabledColor);
}

TEST_F(ChipRowTest, anEnabledChipCallsTheTableWithItsTag) {
    gm->setNumberOfCoins(100);
    table_kit::enableChips(chips, {});
    // Taps land slightly off centre, to show that the chip's surface reacts and not just its exact
    // position.
    engine::Director::instance().tap(chips[2]->getPosition() + engine::Vec2(2.f, 2.f));
    engine::Director::instance().tap(chips[4]->getPosition() +
                                     engine::Vec2(2.f, 2.f));  // 500: grey, untouchable
    // Only the 25 answered: its tag is 1025, and the 500 is beyond the balance of 100.
    EXPECT_EQ(tapped, (std::vector<int>{1025}));
    EXPECT_EQ(table_kit::chipValueForTag(tapped.at(0)), 25);
}

}  // namespace
