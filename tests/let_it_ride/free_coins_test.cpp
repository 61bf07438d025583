// The one-hand table's free-coins clock and rewards, without the engine.
#include <gtest/gtest.h>

#include "let_it_ride/FreeCoins.h"

using namespace lir;

// Each value isolates one field: 14400 is 4 x 3600, and 61 is one minute and one second. A
// negative count must read as zero, because an overdue FreeCoinsClock reports negative seconds
// left.
TEST(FreeCoins, theCountdownTextShowsHoursUnpaddedAndMinutesAndSecondsInTwoDigits) {
    EXPECT_EQ(countdownText(14400), "4:00:00");
    EXPECT_EQ(countdownText(61), "0:01:01");
    EXPECT_EQ(countdownText(1), "0:00:01");
    EXPECT_EQ(countdownText(-5), "0:00:00");
}

TEST(FreeCoins, theNextVideoIsDueOnePeriodAfterTheLastAndAtOnceWhenNoneWasWatched) {
    const int64_t t0 = 1'700'000'000;
    struct Case {
        int64_t lastWatched, now;
        bool due;
        // Signed on purpose: the clock itself does not stop at 0, so 90 seconds past due reads
        // -90.
        int64_t left;
    } cases[] = {
        {0, t0, true, 0},                                    // never watched
        {t0, t0 + 30, false, FreeCoinsClock::kPeriod - 30},  // waiting
        {t0, t0 + FreeCoinsClock::kPeriod, true, 0},         // due to the second
        {t0, t0 + FreeCoinsClock::kPeriod + 90, true, -90},  // overdue
        {t0 + 50'000, t0, false, FreeCoinsClock::kPeriod},   // clock set back: one period at most
    };
    for (const Case& c : cases) {
        FreeCoinsClock clock;
        EXPECT_EQ(clock.start(c.lastWatched, c.now), c.due) << c.lastWatched << " " << c.now;
        // A last watched time of 0 means no video yet. Only the answer of start() is pinned then,
        // so the 0 in that row's left column is never compared.
        if (c.lastWatched != 0) {
            EXPECT_EQ(clock.secondsLeft(c.now), c.left) << c.lastWatched << " " << c.now;
        }
    }
}

TEST(FreeCoins, aClockSetBackWhileWaitingNeverMakesTheWaitLongerThanOnePeriod) {
    const int64_t t0 = 1'700'000'000;
    FreeCoinsClock clock;
    // 100 seconds into the wait, so the due time is t0 + kPeriod and the clock must not report
    // due.
    ASSERT_FALSE(clock.start(t0, t0 + 100));
    // Measured against the old due time this would be kPeriod + 5000 seconds. The reading is cut
    // to one period, and that reading also moves the due time to t0 - 5000 + kPeriod.
    EXPECT_EQ(clock.secondsLeft(t0 - 5'000), FreeCoinsClock::kPeriod);
    EXPECT_EQ(clock.secondsLeft(t0 - 5'000 + 60), FreeCoinsClock::kPeriod - 60) << "the new due time stands";
}

TEST(FreeCoins, aVideoPaysSixtyOrTwoHundredFiftyWhenOfferedAndTenOnALuckyRollOtherwise) {
    EXPECT_EQ(offeredVideoReward(false), (VideoReward{60, 5}));
    EXPECT_EQ(offeredVideoReward(true), (VideoReward{250, 25}));
    // The arguments are the roll, the games played and whether the video is a Chartboost one. 7 is
    // the highest roll that pays and 9 the lowest game count that does for AdMob, so this row sits
    // on both edges.
    EXPECT_EQ(unofferedVideoReward(7, 9, false), (VideoReward{10, 1}));
    EXPECT_EQ(unofferedVideoReward(8, 20, false), std::nullopt) << "rolls of 8 and above pay nothing";
    EXPECT_EQ(unofferedVideoReward(0, 8, false), std::nullopt) << "an AdMob video needs more than 8 games";
    EXPECT_EQ(unofferedVideoReward(0, 9, true), std::nullopt) << "a Chartboost video needs more than 9";
    EXPECT_EQ(unofferedVideoReward(0, 10, true), (VideoReward{10, 1}));
}

TEST(FreeCoins, theButtonAnswersOnceArmedRefusesWhileTimeIsLeftAndTakesOneRequestAtATime) {
    using Tap = FreeCoinsOffer::Tap;
    const int64_t t0 = 1'700'000'000;
    FreeCoinsOffer offer;
    offer.start(0, t0);
    // ready() speaks for the clock alone, while tap() also needs arm(), no block and no standing
    // request.
    EXPECT_TRUE(offer.ready()) << "never watched: due at once";
    EXPECT_EQ(offer.tap(false), Tap::ignored) << "not armed yet";
    offer.arm();
    // A blocked tap must leave no request behind, or the next tap would be ignored instead of
    // asking for a video.
    EXPECT_EQ(offer.tap(true), Tap::ignored) << "blocked";
    EXPECT_EQ(offer.tap(false), Tap::video);
    EXPECT_TRUE(offer.isOfferedVideo());
    EXPECT_EQ(offer.tap(false), Tap::ignored) << "a request stands";

    // The award landed: the wait starts from the video just watched.
    offer.start(t0 + 30, t0 + 40);
    // collected() ends the standing request. The wait runs from t0 + 30 and the time is t0 + 40,
    // so 10 seconds of the period are already spent.
    offer.collected();
    EXPECT_FALSE(offer.ready());
    EXPECT_FALSE(offer.requested());
    EXPECT_EQ(offer.secondsLeft(), FreeCoinsClock::kPeriod - 10);
    EXPECT_EQ(offer.tap(false), Tap::refused);
    EXPECT_FALSE(offer.isOfferedVideo()) << "a video closing now is not the offered one";
}

TEST(FreeCoins, theCountdownFallsDueToTheSecondAndKeepsARequestWhoseVideoIsOnItsWay) {
    const int64_t t0 = 1'700'000'000;
    // No request stands in this loop, because both taps are refused, so the countdown must run the
    // same whether or not a video is on its way.
    for (const bool onItsWay : {false, true}) {
        FreeCoinsOffer offer;
        offer.start(t0, t0);
        offer.arm();
        ASSERT_EQ(offer.tap(false), FreeCoinsOffer::Tap::refused);
        // tick() tells whether the wait has fallen due: false one second early, true at the later
        // tick.
        EXPECT_FALSE(offer.tick(t0 + FreeCoinsClock::kPeriod - 1, onItsWay));
        EXPECT_EQ(offer.secondsLeft(), 1);
        ASSERT_EQ(offer.tap(false), FreeCoinsOffer::Tap::refused);
        // Five seconds late, as after a long frame. The offer shows 0 here, where the bare clock
        // would go negative.
        EXPECT_TRUE(offer.tick(t0 + FreeCoinsClock::kPeriod + 5, onItsWay));
        EXPECT_EQ(offer.secondsLeft(), 0) << "an overdue wait reads 0";
        EXPECT_TRUE(offer.ready());
    }
    // A request taken while due, then a tick with its video still on its way, keeps it.
    FreeCoinsOffer offer;
    offer.start(0, t0);
    offer.arm();
    ASSERT_EQ(offer.tap(false), FreeCoinsOffer::Tap::video);
    // Both ticks use the same time, so the flag alone decides: the request lives while its video
    // is coming.
    offer.tick(t0, true);
    EXPECT_TRUE(offer.requested());
    // With no video on its way the request is dropped. Left standing, it would make further taps
    // ignored.
    offer.tick(t0, false);
    EXPECT_FALSE(offer.requested());
}
