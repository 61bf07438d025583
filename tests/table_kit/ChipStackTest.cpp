/*
 * Checks the chip sprites that show a bet or a payout on a betting area. A stack splits an amount
 * into chips, largest first, adds them as children of the area and keeps hold of them itself.
 * Several stacks can share one area, so each must remove only its own chips. The tests follow a
 * stack from building through its drop and slides to clearing, including when its scene goes first
 * or the chip frames are missing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../screen_kit/KitFixture.h"
#include "table_kit/ChipStack.h"

namespace {

using kit_test::KitFixture;
using table_kit::ChipStack;
using table_kit::StackStyle;

class ChipStackTest : public KitFixture {
  protected:
    void SetUp() override {
        KitFixture::SetUp();
        // The area is an empty sprite of a fixed size, owned by the layer once added; the raw
        // pointer is valid only while the scene lives.
        area = engine::Sprite::createEmpty();
        area->setContentSize({100.f, 80.f});
        layer->addChild(area, 9, 102);
    }
    std::vector<int> childTags() const {
        std::vector<int> tags;
        for (engine::Node* n : area->getChildren()) tags.push_back(n->getTag());
        return tags;
    }
    engine::Sprite* area = nullptr;
    // In order: the first chip's tag, its z-order, the scale, and the most chips shown. Tags and
    // z-orders count up by one from there.
    const StackStyle bet{30000, 301, 1.2f, 24};
    const StackStyle payout{33000, 321, 1.f, 24};
};

TEST_F(ChipStackTest, aBetStackStandsLargestFirstWithItsTagsZOrdersAndHeights) {
    ChipStack stack;
    auto layout = table_kit::uniformStackLayout(46.f, 39.f, 3.2f);
    // Only the 5 gets its own x, which shows that the position is looked up by chip value and not
    // by place in the stack.
    layout.x[table_kit::chipIndexOf(5)] = 50.f;
    // 6105 is 5000 + 1000 + 100 + 5, hence four chips.
    ASSERT_EQ(stack.build(area, 6105, bet, layout), 4);
    const int values[] = {5000, 1000, 100, 5};
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* chip = stack.chip(i);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->getParent(), area);
        EXPECT_EQ(chip->getTag(), 30000 + i);
        EXPECT_EQ(chip->getLocalZOrder(), 301 + i);
        EXPECT_FLOAT_EQ(chip->getScale(), 1.2f);
        EXPECT_EQ(chip->getFrameName(), table_kit::chipFrameName(values[i]));
        EXPECT_EQ(stack.chipValue(i), values[i]);
    }
    // Heights are whole: 39 + 3.2 i truncated.
    EXPECT_EQ(stack.chip(0)->getPosition(), engine::Vec2(46.f, 39.f));
    // 39 + 3.2 is 42.2, cut to 42; the next two are 45.4 and 48.6, cut to 45 and 48.
    EXPECT_EQ(stack.chip(1)->getPosition(), engine::Vec2(46.f, 42.f));
    EXPECT_EQ(stack.chip(2)->getPosition(), engine::Vec2(46.f, 45.f));
    EXPECT_EQ(stack.chip(3)->getPosition(), engine::Vec2(50.f, 48.f));

    // A rebuild replaces the old chips.
    stack.build(area, 30, bet, layout);
    // 30 is 25 + 5. Had the old chips stayed, the area would hold six children.
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(childTags(), (std::vector<int>{30000, 30001}));
    stack.clear();
    EXPECT_TRUE(area->getChildren().empty());
    EXPECT_EQ(stack.amount(), 0);
}

TEST_F(ChipStackTest, aHugeBetShowsABoundedStackAndKeepsItsExactAmount) {
    ChipStack stack;
    const int64_t amount = 2'000'000'003;  // 400,000 chips of 5000 and three of 1
    stack.build(area, amount, bet, table_kit::uniformStackLayout(50.f, 39.f, 3.2f));
    EXPECT_EQ(stack.count(), 24);
    EXPECT_EQ(stack.amount(), amount);
    EXPECT_EQ(area->getChildren().size(), 24u);
    // The top chip is still a 1, so the limit does not simply keep the first 24 chips, which would
    // all be 5000s.
    EXPECT_EQ(stack.chipValue(23), 1);
}

TEST_F(ChipStackTest, stacksOnOneAreaNeverRemoveEachOthersChips) {
    // Unbounded, a bet of 3,000 chips or more would reach the payout tags 33000 upward.
    ChipStack betStack, payoutStack, sameTags;
    // 3,500 chips of 5000, numbered without a limit, would take tags 30000 to 33499. Held to 24,
    // they end at 30023.
    betStack.build(area, 5000LL * 3500, bet, table_kit::uniformStackLayout(50.f, 39.f, 3.2f));
    payoutStack.buildPayout(area, 5000LL * 3500 + 7, payout, {30.f, 844.f, 6.4f, 20.f, 40.f, 3.2f, 0.3});
    // A second stack with the very same tags, as the one-hand table's circles use.
    sameTags.build(area, 26, payout, table_kit::uniformStackLayout(10.f, 0.f, 3.2f));

    // The payout's chips are remembered by pointer, because `sameTags` repeats their first tags,
    // 33000 and 33001, and a tag could not tell them apart.
    std::set<engine::Node*> mine;
    for (int i = 0; i < payoutStack.count(); ++i) mine.insert(payoutStack.chip(i));
    std::set<int> betTags, payoutTags;
    for (int i = 0; i < betStack.count(); ++i) betTags.insert(betStack.chip(i)->getTag());
    for (int i = 0; i < payoutStack.count(); ++i) payoutTags.insert(payoutStack.chip(i)->getTag());
    for (int t : betTags) EXPECT_EQ(payoutTags.count(t), 0u) << t;

    betStack.clear();
    sameTags.clear();
    // Both other stacks are gone and the payout is whole. Removing children by tag could have
    // taken its chips instead.
    ASSERT_EQ(area->getChildren().size(), static_cast<size_t>(payoutStack.count()));
    for (engine::Node* n : area->getChildren()) EXPECT_EQ(mine.count(n), 1u);
    EXPECT_EQ(payoutStack.amount(), 5000LL * 3500 + 7);
}

TEST_F(ChipStackTest, aPayoutStackStartsAboveAndDropsBesideTheBet) {
    ChipStack stack;
    // 7,531: seven chips; start y grows by a step that grows (0.08 x 80 = 6.4 per chip number).
    ASSERT_EQ(stack.buildPayout(area, 7531, payout, {30.f, 844.f, 6.4f, 20.f, 39.f + 6.4f * 2, 3.2f, 0.3}),
              7);
    float y = 844.f;
    for (int k = 0; k < 7; ++k) {
        // Each height is cut to a whole number before the next step is added: 844, then 850.4 to
        // 850, 862.8 to 862, and 881.2 to 881.
        y = std::trunc(y + 6.4f * k);
        EXPECT_EQ(stack.chip(k)->getPosition(), engine::Vec2(30.f, y)) << k;
        EXPECT_EQ(stack.chip(k)->getTag(), 33000 + k);
        EXPECT_EQ(stack.chip(k)->getLocalZOrder(), 321 + k);
    }
    // Slightly longer than the 0.3 seconds of the drop, so the chips have come to rest.
    run(0.35);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(stack.chip(k)->getPosition(), engine::Vec2(20.f, std::trunc(39.f + 12.8f + 3.2f * k))) << k;

    stack.slideTo(-716.8f, -614.f + 3.2f * 7, 3.2f, 0.3);
    run(0.35);
    // -614 + 22.4 is -591.6, which is cut towards zero to -591, not down to -592.
    EXPECT_EQ(stack.chip(0)->getPosition(), engine::Vec2(-716.8f, std::trunc(-614.f + 22.4f)));
    stack.slideAllTo({10.f, 921.6f}, 0.2);
    run(0.25);
    // This slide sends every chip to one point and keeps the fraction of 921.6.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(stack.chip(k)->getPosition(), engine::Vec2(10.f, 921.6f));
}

TEST_F(ChipStackTest, aStackOutlivingItsSceneLetsGoOfItsChipsCleanly) {
    ChipStack stack;
    stack.build(area, 1730, bet, table_kit::uniformStackLayout(50.f, 39.f, 3.2f));
    // The slide lasts a second and is still under way when the scene is torn down.
    stack.slideAllTo({0.f, 900.f}, 1.0);
    engine::Director::instance().reset();  // the scene and its area go
    engine::AutoreleasePool::instance().drain();
    // 1730 is 1000 + 500 + 100 + 100 + 25 + 5. The six chips are still counted after their parent
    // is gone, because the stack itself holds them.
    EXPECT_EQ(stack.count(), 6);
    stack.clear();  // the last owner of the chips; nothing is left behind
    EXPECT_EQ(stack.count(), 0);
}

TEST_F(ChipStackTest, aMissingChipFrameStillKeepsTheStacksShape) {
    // With the cache empty no chip picture can be found, yet 30 must still give two children with
    // their usual tags.
    engine::SpriteFrameCache::instance().removeAll();
    ChipStack stack;
    EXPECT_EQ(stack.build(area, 30, bet, table_kit::uniformStackLayout(50.f, 39.f, 3.2f)), 2);
    EXPECT_EQ(childTags(), (std::vector<int>{30000, 30001}));
}

}  // namespace
