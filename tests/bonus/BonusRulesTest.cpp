// The rules of the free rewards, without an engine: the day gate, the daily card and its pay, the
// share offer.
#include <gtest/gtest.h>

#include "bonus/BonusRules.h"

using bonus::CalendarDay;

namespace {

// storedDay is a day of the month and storedStamp the full date as year, month, day digits: 15
// March 2024 is 20240315. A stamp of 0 means that no full date was kept.
struct DayCase {
    const char* what;
    CalendarDay now;
    int storedDay;
    int32_t storedStamp;
    bool due;
};

class DayGate : public ::testing::TestWithParam<DayCase> {};

// With a stamp kept, the reward is due only when today's stamp is larger. Without one only the day
// numbers can be compared, and a different number means due.
TEST_P(DayGate, aRewardTakenOnADayIsDueOnlyOnALaterDay) {
    const DayCase& c = GetParam();
    EXPECT_EQ(bonus::dayIsNew(c.now, c.storedDay, c.storedStamp), c.due) << c.what;
}

// 1 April after 31 March is due because 20240401 is above 20240331, although day 1 is below 31. A
// clock set back to 20240314 stays below 20240315, so it earns nothing. With only day 15 kept, 15
// April looks like the same day and is not due.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayGate,
    ::testing::Values(DayCase{"never taken", {2024, 3, 15}, 0, 0, true},
                      DayCase{"the same day", {2024, 3, 15}, 15, 20240315, false},
                      DayCase{"the next day", {2024, 3, 16}, 15, 20240315, true},
                      DayCase{"the month changes", {2024, 4, 1}, 31, 20240331, true},
                      DayCase{"the same day of the next month", {2024, 4, 15}, 15, 20240315, true},
                      DayCase{"the same day of the next year", {2025, 3, 15}, 15, 20240315, true},
                      DayCase{"the clock set back a day", {2024, 3, 14}, 15, 20240315, false},
                      DayCase{"the clock set back a month", {2024, 2, 20}, 15, 20240315, false},
                      DayCase{"only the day kept: another day", {2024, 3, 16}, 15, 0, true},
                      DayCase{"only the day kept: the same day number", {2024, 4, 15}, 15, 0, false}));

// Values are probed on both sides of an edge: 0.2799 is still a 4 and 0.28 already a 5, so a band
// includes its lower bound. Ranks 10 to 13 share only the top 0.07.
TEST(DailyCard, theRankBandsHoldTheirLowerBounds) {
    const struct {
        double v;
        int rank;
    } cases[] = {{0.18, 4},   {0.2799, 4}, {0.28, 5},    {0.40, 6},   {0.51, 7},
                 {0.6699, 7}, {0.67, 8},   {0.84, 9},    {0.9299, 9}, {0.93, 10},
                 {0.95, 11},  {0.97, 12},  {0.9899, 12}, {0.99, 13},  {0.9999, 13}};
    for (const auto& c : cases) EXPECT_EQ(bonus::dailyCardRank(c.v), c.rank) << c.v;
}

TEST(DailyCard, theDrawRangeGivesFourToKingOrFourToNineAfterTheFollowedLink) {
    const bonus::DrawRange plain = bonus::dailyDrawRange(false);
    const bonus::DrawRange clicked = bonus::dailyDrawRange(true);
    EXPECT_EQ(bonus::dailyCardRank(plain.lo), 4);
    // The upper end of the range is not itself drawn, so the test steps just below it to reach the
    // highest possible rank. After the followed link that is 9, so no ten or picture is ever
    // tripled.
    EXPECT_EQ(bonus::dailyCardRank(plain.hi - 1e-9), 13);
    EXPECT_EQ(bonus::dailyCardRank(clicked.lo), 4);
    EXPECT_EQ(bonus::dailyCardRank(clicked.hi - 1e-9), 9);
}

TEST(DailyCard, theSuitQuartersRunClubsHeartsSpadesDiamonds) {
    // The suit numbers do not follow the draw order: the first quarter gives 4, the next three
    // give 1, 2 and 3. A quarter includes its lower bound, so 0.2499 is still 4 and 0.25 is 1.
    EXPECT_EQ(bonus::dailyCardSuit(0.0), 4);
    EXPECT_EQ(bonus::dailyCardSuit(0.2499), 4);
    EXPECT_EQ(bonus::dailyCardSuit(0.25), 1);
    EXPECT_EQ(bonus::dailyCardSuit(0.5), 2);
    EXPECT_EQ(bonus::dailyCardSuit(0.75), 3);
    EXPECT_EQ(bonus::dailyCardSuit(0.9999), 3);
}

TEST(DailyCard, theBonusIsTheCountedValueTimesTheMultipleTripledAfterTheFollowedLink) {
    // Ranks 11 and 13 count as 10 in both the amount and the text. One coin flies for each 10
    // paid, up to 25, so 270 sends 25 rather than 27.
    const struct {
        int rank, multiple;
        bool clicked;
        int64_t amount;
        int coins;
        const char* text;
    } cases[] = {
        {7, 10, false, 70, 7, "7 x 10 = 70"},
        {4, 10, false, 40, 4, "4 x 10 = 40"},
        {10, 10, false, 100, 10, "10 x 10 = 100"},
        {11, 10, false, 100, 10, "10 x 10 = 100"},
        {13, 10, false, 100, 10, "10 x 10 = 100"},
        {9, 10, true, 270, 25, "9 x 10  x 3 (BONUS) = 270"},
        {4, 10, true, 120, 12, "4 x 10  x 3 (BONUS) = 120"},
        {6, 25, false, 150, 15, "6 x 25 = 150"},
    };
    for (const auto& c : cases) {
        const int64_t amount = bonus::dailyBonusAmount(c.rank, c.multiple, c.clicked);
        EXPECT_EQ(amount, c.amount) << c.text;
        // These amounts are all above 4, so the payout step must leave them unchanged.
        EXPECT_EQ(bonus::dailyPayout(amount), c.amount);
        EXPECT_EQ(bonus::dailyCoinsInFlight(bonus::dailyPayout(amount)), c.coins) << c.text;
        EXPECT_EQ(bonus::dailyBonusSumText(c.rank, c.multiple, c.clicked, amount), c.text);
    }
}

TEST(DailyCard, aPayoutOfFourOrLessBecomesTenWithOneCoin) {
    // Only amounts up to 4 are raised, so 4 pays more than 5 does. A payout of 5 is less than one
    // coin's worth of 10, yet one coin still flies.
    EXPECT_EQ(bonus::dailyPayout(4), 10);
    EXPECT_EQ(bonus::dailyPayout(5), 5);
    EXPECT_EQ(bonus::dailyCoinsInFlight(10), 1);
    EXPECT_EQ(bonus::dailyCoinsInFlight(5), 1);
}

TEST(DailyCard, theDownloadOfferWaitsOutTheFirstQuarterOfYearsBefore2017) {
    // Before 2017 the offer opens on 1 April; from 2017 on the month no longer matters, so 1
    // January passes.
    EXPECT_FALSE(bonus::downloadOfferSeason({2016, 3, 31}));
    EXPECT_FALSE(bonus::downloadOfferSeason({2015, 1, 1}));
    EXPECT_TRUE(bonus::downloadOfferSeason({2016, 4, 1}));
    EXPECT_TRUE(bonus::downloadOfferSeason({2017, 1, 1}));
}

TEST(ShareOffer, itIsOfferedOnceADayTenTimesAtMostFromJuneOn) {
    // Three conditions must all hold: the season (June or later in years before 2017), a day later
    // than the last share, and fewer than ten shares. Each refused row fails just one of them.
    const struct {
        const char* what;
        CalendarDay now;
        int lastDay;
        int32_t lastStamp;
        int shares;
        // The stamp decides over the day number: 15 matches 15 in the row for last month, but
        // 20240215 is below 20240315, so the share is offered.
        bool offered;
    } cases[] = {
        {"a new install", {2024, 3, 15}, 0, 0, 0, true},
        {"shared today", {2024, 3, 15}, 15, 20240315, 3, false},
        {"shared yesterday", {2024, 3, 15}, 14, 20240314, 3, true},
        {"shared on this day of last month", {2024, 3, 15}, 15, 20240215, 3, true},
        {"the clock set before the last share", {2024, 3, 10}, 15, 20240315, 3, false},
        {"nine shares paid", {2024, 3, 15}, 14, 20240314, 9, true},
        {"ten shares paid", {2024, 3, 15}, 14, 20240314, 10, false},
        {"May 2016", {2016, 5, 20}, 0, 0, 0, false},
        {"June 2016", {2016, 6, 1}, 0, 0, 0, true},
        {"January 2017", {2017, 1, 3}, 0, 0, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bonus::shareOffered(c.now, c.lastDay, c.lastStamp, c.shares), c.offered) << c.what;
}

TEST(ShareOffer, theCountTextRunsFromTenDownToOne) {
    // The number is ten less the shares already paid, so 3 gives 7x. At ten shares shareOffered()
    // refuses, which makes 1x the last count that goes with an offer.
    EXPECT_EQ(bonus::shareCountText("Left: ", 0), "Left: 10x");
    EXPECT_EQ(bonus::shareCountText("Left: ", 3), "Left: 7x");
    EXPECT_EQ(bonus::shareCountText("Left: ", 9), "Left: 1x");
}

}  // namespace
