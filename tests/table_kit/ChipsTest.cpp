/*
 * Checks how an amount of coins becomes chips: greedyChips counts the chips per denomination,
 * stackChips lists them as a stack from the bottom up, and lookups tie button tags and image names
 * to the denominations. The tests are plain calls without a fixture, so no state passes between
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "table_kit/Chips.h"

namespace {

using table_kit::greedyChips;
using table_kit::stackChips;

struct SplitCase {
    int64_t amount;
    std::array<int64_t, 7> counts;  // 1, 5, 25, 100, 500, 1000, 5000
};

TEST(GreedyChips, splitsFromTheLargestChipDown) {
    const SplitCase cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0}},     {-5, {0, 0, 0, 0, 0, 0, 0}},
        {1, {1, 0, 0, 0, 0, 0, 0}},     {10, {0, 2, 0, 0, 0, 0, 0}},
        {30, {0, 1, 1, 0, 0, 0, 0}},    {650, {0, 0, 2, 1, 1, 0, 0}},
        {1730, {0, 1, 1, 2, 1, 1, 0}},  {5631, {1, 1, 1, 1, 1, 0, 1}},
        {6105, {0, 1, 0, 1, 0, 1, 1}},  {7531, {1, 1, 1, 0, 1, 2, 1}},
        {25000, {0, 0, 0, 0, 0, 0, 5}}, {INT32_MAX, {2, 4, 1, 1, 1, 3, 429496}},
    };
    for (const auto& c : cases) {
        const auto split = greedyChips(c.amount);
        EXPECT_EQ(split.count, c.counts) << c.amount;
        // A negative amount counts as nothing: -5 gives seven zero counts that add up to 0, hence
        // the clamp.
        EXPECT_EQ(split.amount(), std::max<int64_t>(c.amount, 0)) << c.amount;
    }
}

TEST(StackChips, listsTheSplitBottomToTopLargestFirst) {
    EXPECT_EQ(stackChips(6105), (std::vector<int>{5000, 1000, 100, 5}));
    EXPECT_EQ(stackChips(1730), (std::vector<int>{1000, 500, 100, 100, 25, 5}));
    EXPECT_TRUE(stackChips(0).empty());
}

TEST(StackChips, aVeryLargeAmountShowsOnlyTheTopOfItsStack) {
    // 200 chips of 5000 and three of 1: the shown stack keeps the three 1s on top.
    const auto shown = stackChips(1'000'003, 24);
    ASSERT_EQ(shown.size(), 24u);
    // Read backwards the list must not fall, so from the front no chip is larger than the one
    // below it.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 1), 3);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 5000), 21);

    // This amount needs about 9.2e14 chips of 5000, so the limit has to apply without building the
    // whole stack first.
    EXPECT_EQ(stackChips(INT64_MAX / 2, 30).size(), 30u);
    EXPECT_TRUE(stackChips(7531, 0).empty());
}

TEST(ChipTags, nameTheirChipAndNothingElse) {
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(table_kit::chipValueForTag(table_kit::chipButtonTags[i]), table_kit::chipDenominations[i]);
        EXPECT_EQ(std::string(table_kit::chipFrameName(table_kit::chipDenominations[i])),
                  "Chip_" + std::to_string(table_kit::chipDenominations[i]) + ".png");
    }
    for (int tag : {0, 30, 94, 99, 1000, 30000, 33000}) EXPECT_EQ(table_kit::chipValueForTag(tag), 0) << tag;
    EXPECT_STREQ(table_kit::chipFrameName(2), "");
}

}  // namespace
