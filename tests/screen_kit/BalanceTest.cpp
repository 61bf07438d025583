/*
 * Checks the arithmetic and labels behind a balance display: how amounts are written, when a label
 * shrinks, how a count-up splits an award into ticks, and what a tenth-game award pays. The
 * count-up rules are pure functions, so a helper replays them tick by tick without a scene. Only
 * the label tests need the fixture and its running director.
 */
#include <gtest/gtest.h>

#include <climits>

#include "KitFixture.h"
#include "screen_kit/Award.h"
#include "screen_kit/Balance.h"

namespace {

using screen_kit::CountUpRule;
using screen_kit::countUpTick;

TEST(BalanceText, putsCommasBetweenGroupsOfThreeFromAThousandUp) {
    // Grouping starts at 1000 and applies to positive amounts only, so -5000 keeps no comma.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {99999, "99,999"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {12345678, "12,345,678"},
        {-5, "-5"},
        {-5000, "-5000"},
        {INT32_MAX, "2,147,483,647"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(screen_kit::balanceText(amount), text) << amount;
    // The dollar form has no commas at any size tested: 25000 gives $25000.
    EXPECT_EQ(screen_kit::dollarText(25000), "$25000");
}

class BalanceLabelTest : public kit_test::KitFixture {};

TEST_F(BalanceLabelTest, aLabelShrinksForSixAndSevenDigitsAndStaysShrunk) {
    engine::Label* label = engine::Label::createWithTTF("0", "fonts/arial.ttf", 20.f);
    layer->addChild(label);
    const screen_kit::BalanceScales scales{0.9f, 0.8f};
    // The first number is the one written, the second the real balance that picks the scale. Five
    // digits leave the scale at 1.
    screen_kit::showBalance(label, 99999, 99999, scales);
    EXPECT_FLOAT_EQ(label->getScale(), 1.f);
    screen_kit::showBalance(label, 150000, 150000, scales);
    EXPECT_EQ(label->getString(), "150,000");
    EXPECT_FLOAT_EQ(label->getScale(), 0.9f);
    // Back at five digits the text changes but the scale stays at 0.9, so the label does not grow
    // again.
    screen_kit::showBalance(label, 90000, 90000, scales);
    EXPECT_EQ(label->getString(), "90,000");
    EXPECT_FLOAT_EQ(label->getScale(), 0.9f);
    // The rule follows the real balance, not the value a count-up shows.
    screen_kit::showBalance(label, 999999, 1000000, scales);
    EXPECT_EQ(label->getString(), "999,999");
    EXPECT_FLOAT_EQ(label->getScale(), 0.8f);
    // Even a one-digit balance with other scales leaves the label at the 0.8 it had reached.
    screen_kit::showBalance(label, 5, 5, {0.85f, 0.7f});
    EXPECT_FLOAT_EQ(label->getScale(), 0.8f);
}

// Feeds the running total back into the rule until it reports finished, and returns every step,
// the closing 0 included. The guard ends the loop for a rule that never finishes, and the total
// must equal the award exactly.
std::vector<int64_t> countUp(CountUpRule rule, int64_t award) {
    std::vector<int64_t> steps;
    int64_t counted = 0;
    for (int guard = 0; guard < 100000; ++guard) {
        const auto tick = countUpTick(rule, award, counted);
        steps.push_back(tick.added);
        if (tick.finished) {
            EXPECT_EQ(tick.added, 0);
            break;
        }
        counted += tick.added;
    }
    EXPECT_EQ(counted, award);
    return steps;
}

TEST(CountUp, stepsDownFromThousandsToSingleCoinsAndEndsOnTheTickAfter) {
    struct Case {
        CountUpRule rule;
        int64_t award;
        // A 0 here means that the number of ticks is not checked for the case.
        size_t ticks;  // the finishing tick included
        std::vector<int64_t> first;
    };
    // Thousands with 250 goes 110, 110, 10, 10 to reach 240, then ten single coins, then the
    // finishing tick: 15 in all. EveryPlace with 2345 goes 1111, 1111, 111, 11, 1 and finishes on
    // the sixth. Steps shrink before the award is reached, so no step overshoots it.
    const Case cases[] = {
        {CountUpRule::Thousands, 10, 11, {1, 1, 1}},
        {CountUpRule::Thousands, 250, 15, {110, 110, 10, 10, 1}},
        {CountUpRule::Thousands, 2345, 20, {1110, 110, 110}},
        {CountUpRule::Thousands, 2500, 0, {1110, 110, 110}},
        {CountUpRule::Thousands, 3456, 0, {1110, 1110, 110}},
        {CountUpRule::Tens, 60, 11, {11, 11, 11, 11, 11, 1, 1, 1, 1, 1, 0}},
        {CountUpRule::Tens, 10, 11, {1, 1, 1}},
        {CountUpRule::Tens, 250, 0, {11, 11}},
        {CountUpRule::EveryPlace, 2345, 6, {1111, 1111, 111, 11, 1, 0}},
        {CountUpRule::EveryPlace, 30, 11, {11, 11, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
        {CountUpRule::EveryPlace, 10, 11, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        const auto steps = countUp(c.rule, c.award);
        if (c.ticks) {
            EXPECT_EQ(steps.size(), c.ticks) << c.award;
        }
        // Guards the loop below, which would otherwise read past the end of a sequence that is too
        // short.
        ASSERT_GE(steps.size(), c.first.size());
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(steps[i], c.first[i]) << c.award << " tick " << i;
    }
}

TEST(CountUp, aHugeAwardReachesItsExactTargetWithinSeconds) {
    for (CountUpRule rule : {CountUpRule::Thousands, CountUpRule::Tens, CountUpRule::EveryPlace}) {
        for (int64_t award :
             {int64_t{39999}, int64_t{40000}, int64_t{1'000'000}, int64_t{INT32_MAX}, int64_t{1} << 52}) {
            // The helper itself checks that the total is exact; this test adds the limit on
            // length. 800 ticks of 0.07 s make 56 s.
            const auto steps = countUp(rule, award);
            // 0.07 s a tick: well under a minute even for the largest.
            EXPECT_LT(steps.size(), 800u) << award;
        }
    }
    // Nothing left, or a count already past its award, finishes at once.
    EXPECT_TRUE(countUpTick(CountUpRule::Thousands, 0, 0).finished);
    // Counted 12 of 10: the rule finishes instead of stepping back or adding more.
    EXPECT_TRUE(countUpTick(CountUpRule::Tens, 10, 12).finished);
}

// An average below 5 pays 10 instead, so 4 pays more than 5 does. Coins are the average divided by
// ten, rounded down, and kept between 1 and 25: 5 gives 1, 37 gives 3, 260 gives 25.
TEST(TenthGameAward, paysTheAverageBetFromFiveAndFliesOneCoinPerTen) {
    const struct {
        int64_t average, award;
        int coins;
    } cases[] = {{0, 10, 1},  {4, 10, 1},     {5, 5, 1},      {30, 30, 3},
                 {37, 37, 3}, {260, 260, 25}, {300, 300, 25}, {INT32_MAX, INT32_MAX, 25}};
    for (const auto& c : cases) {
        EXPECT_EQ(screen_kit::freeCoinsAmountFor(c.average), c.award) << c.average;
        EXPECT_EQ(screen_kit::coinsInFlightFor(c.average), c.coins) << c.average;
    }
    // Zero is a multiple of ten but not due: a player who has played no game gets no award.
    EXPECT_FALSE(screen_kit::freeCoinsDue(0));
    EXPECT_FALSE(screen_kit::freeCoinsDue(9));
    EXPECT_TRUE(screen_kit::freeCoinsDue(10));
    EXPECT_TRUE(screen_kit::freeCoinsDue(30));
}

TEST_F(BalanceLabelTest, aBetLabelPopsAndFadesAndANewPopRestartsIt) {
    engine::Label* label = engine::Label::createWithTTF("$5", "fonts/arial.ttf", 20.f);
    label->setVisible(false);
    layer->addChild(label);
    screen_kit::popLabel(label, "$25", {1.5f, 0.9, 1.2});
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "$25");
    EXPECT_EQ(label->getOpacity(), 255);
    run(0.6);
    // Comes while the first pop is still running. The scale must be back at 1 with a single action
    // left, or two pops would pull the label at once.
    screen_kit::popLabel(label, "$30", {1.5f, 0.9, 1.2});
    EXPECT_FLOAT_EQ(label->getScale(), 1.f);
    EXPECT_EQ(label->getNumberOfRunningActions(), 1u);
    // Longer than the whole second pop, so the label is at its full 1.5 scale and faded out.
    run(1.3);
    EXPECT_NEAR(label->getScale(), 1.5f, 1e-4);
    EXPECT_EQ(label->getOpacity(), 0);
}

}  // namespace
