/*
 * Follows coins through a round: chips leave the balance when placed, become round stakes when
 * committed, and come back as held returns that are credited once. Awards are held beside the
 * round and credited on their own. Calling restart() reloads the settings file, which shows what a
 * player gets back when the app ends at each stage.
 */
#include <gtest/gtest.h>

#include <climits>

#include "KitFixture.h"
#include "screen_kit/RoundCoins.h"
#include "shell/Coins.h"

namespace {

using screen_kit::RoundCoins;

class RoundCoinsTest : public kit_test::KitFixture {
  protected:
    void SetUp() override {
        KitFixture::SetUp();
        setBalance(1000);
    }
    // The save puts the starting balance on disk; without it restart() would not find it there.
    void setBalance(int n) {
        gm->setNumberOfCoins(n);
        gm->saveUserDefaults();
    }
    int balance() const { return gm->getNumberOfCoins(); }
};

// The balance goes 1000 - 30 - 15 + 15 = 970, then - 30 + 10 = 950. The round's stakes are 30 + 30
// - 10 = 50, and the 120 held arrives only with creditRound, for 1070.
TEST_F(RoundCoinsTest, aRoundKeepsCoinsConserved) {
    RoundCoins round;
    ASSERT_TRUE(round.placeStake(30));
    ASSERT_TRUE(round.placeStake(15));
    ASSERT_TRUE(round.refundStake(15));
    EXPECT_EQ(balance(), 970);
    round.commitStakes();
    ASSERT_TRUE(round.takeRoundStake(30));    // PLAY
    ASSERT_TRUE(round.returnRoundStake(10));  // a pull back
    EXPECT_EQ(round.roundStakes(), 50);
    ASSERT_TRUE(round.holdReturns(120));
    EXPECT_EQ(balance(), 950);  // the screen has not credited it yet
    EXPECT_EQ(round.creditRound(), 120);
    EXPECT_EQ(balance(), 1000 - 50 + 120);
    EXPECT_EQ(coins::pending(), 0);
    EXPECT_EQ(round.creditRound(), 0);
}

TEST_F(RoundCoinsTest, aStakeTheBalanceCannotCoverIsRefusedAndChangesNothing) {
    RoundCoins round;
    EXPECT_FALSE(round.placeStake(1001));
    EXPECT_FALSE(round.placeStake(-1));
    EXPECT_TRUE(round.placeStake(1000));
    // The whole balance is staked by now, so even one more coin is refused, and the refusals below
    // must leave 1000 undealt.
    EXPECT_FALSE(round.takeRoundStake(1));
    EXPECT_FALSE(round.refundStake(1001));
    EXPECT_FALSE(round.refundStake(-5));
    EXPECT_FALSE(round.holdReturns(-1));
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(round.undealtStakes(), 1000);
    EXPECT_TRUE(RoundCoins::canStake(0));
    EXPECT_FALSE(RoundCoins::canStake(1));
    // The two amounts together exceed what int64_t can hold, so the check has to refuse them
    // without being fooled by the sum.
    EXPECT_FALSE(RoundCoins::canStake(INT64_MAX, INT64_MAX));
}

TEST_F(RoundCoinsTest, aSettledRoundIsPaidOnceAfterTheAppEndsBeforeTheReset) {
    RoundCoins round;
    round.placeStake(100);
    round.commitStakes();
    // Nothing is saved explicitly after this, yet the 250 survives the restart: holding the
    // returns is enough to make them durable.
    round.holdReturns(250);  // the rules settled; the screen is still animating
    restart();
    EXPECT_EQ(balance(), 1000 - 100 + 250);
    EXPECT_EQ(coins::pending(), 0);
    // The old screen's late reset must not pay it a second time, nor a further launch.
    EXPECT_EQ(round.creditRound(), 0);
    EXPECT_EQ(balance(), 1150);
    restart();
    EXPECT_EQ(balance(), 1150);
}

TEST_F(RoundCoinsTest, undealtStakesComeBackAfterTheAppEnds) {
    {
        RoundCoins round;
        round.placeStake(40);
        gm->saveUserDefaults();  // a table that saves on every chip
    }
    restart();
    // Chips that were never dealt come back in full, whether or not the table saved after placing
    // them.
    EXPECT_EQ(balance(), 1000);
    {
        RoundCoins round;
        round.placeStake(40);  // a table that does not save on a chip
    }
    restart();
    EXPECT_EQ(balance(), 1000);
}

TEST_F(RoundCoinsTest, stakesOfADealtRoundAreSpentWhenTheAppEndsBeforeSettlement) {
    RoundCoins round;
    round.placeStake(40);
    // Committing is the point of no return: the same 40 that would come back before it is now
    // spent.
    round.commitStakes();
    restart();
    EXPECT_EQ(balance(), 960);
}

TEST_F(RoundCoinsTest, anAwardInFlightIsNotPaidByTheNextResetAndSurvivesARestart) {
    RoundCoins round;
    ASSERT_TRUE(round.holdAward(37));
    round.placeStake(10);
    round.commitStakes();
    round.holdReturns(20);
    // Both 37 and 20 are pending here, and only the round's 20 is paid: 1000 - 10 + 20 = 1010.
    EXPECT_EQ(round.creditRound(), 20);
    EXPECT_EQ(balance(), 1010);
    EXPECT_EQ(coins::pending(), 37);
    EXPECT_EQ(round.creditAward(), 37);
    EXPECT_EQ(balance(), 1047);
    EXPECT_EQ(coins::pending(), 0);

    // Never credited by the round, so the restart pays it: 1047 + 25 = 1072.
    round.holdAward(25);
    restart();
    EXPECT_EQ(balance(), 1072);
}

TEST_F(RoundCoinsTest, leavingReturnsUndealtStakesAndPaysWhatIsHeld) {
    RoundCoins round;
    gm->setAverageBetPerHand(40);
    round.holdAward(10);
    round.placeStake(50);
    round.commitStakes();
    round.holdReturns(80);
    round.placeStake(25);  // the next round's chips, not dealt
    // 1000 - 50 - 25 = 925, with 80 and 10 held outside the balance. Leaving refunds the 25 and
    // pays both held amounts, for 1040.
    EXPECT_EQ(balance(), 925);
    round.leaveTable();
    EXPECT_EQ(balance(), 1000 - 50 + 80 + 10);
    EXPECT_EQ(coins::pending(), 0);
    EXPECT_EQ(round.undealtStakes() + round.heldReturns() + round.awardInFlight(), 0);
    EXPECT_EQ(gm->getAverageBetPerHand(), 0);  // the award it paid has used the average up
    restart();
    EXPECT_EQ(balance(), 1040);
}

TEST_F(RoundCoinsTest, creditsSaturateAtTheLargestBalance) {
    setBalance(INT32_MAX - 5);
    RoundCoins round;
    round.placeStake(100);
    round.commitStakes();
    round.holdReturns(1'000'000);
    // After the stake the balance is 105 short of INT32_MAX, so only 105 of the million is
    // credited. The return value is what was really added, and the rest does not stay pending.
    EXPECT_EQ(round.creditRound(), 105);
    EXPECT_EQ(balance(), INT32_MAX);
    round.holdAward(50);
    EXPECT_EQ(round.creditAward(), 0);
    EXPECT_EQ(balance(), INT32_MAX);
    EXPECT_EQ(coins::pending(), 0);
}

}  // namespace
