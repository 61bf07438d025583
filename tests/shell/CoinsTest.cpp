/*
 * Checks the coin operations that work on the shared GameManager: taking a stake, crediting a win,
 * an award or a returned stake, and holding an amount until it is released. Each test sets a
 * balance through gm, calls the coins functions, which act on the same manager, and reads the
 * balance back. A held amount survives the end of the app because the next launch pays it while
 * loading, so tests that relaunch replace gm with the new manager before looking at the result.
 */
#include <gtest/gtest.h>

#include <limits>

#include "shell/Coins.h"
#include "support/ShellTest.h"

using namespace testsupport;

class CoinsTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        gm = GameManager::sharedGameManager();
    }
    GameManager* gm = nullptr;
};

TEST_F(CoinsTest, aStakeCanBeTakenOnlyWhenItIsNotNegativeAndNotAboveTheBalance) {
    struct Case {
        int balance;
        int64_t amount;
        bool allowed;
    };
    // Amounts are 64-bit while the balance is 32-bit: INT32_MAX + 1 would turn negative if it were
    // narrowed before the comparison. A balance of -15 refuses even a stake of 0.
    const Case cases[] = {
        {100, 0, true},
        {100, 100, true},
        {100, 101, false},
        {100, -1, false},
        {-15, 0, false},
        {0, 1, false},
        {INT32_MAX, INT32_MAX, true},
        {INT32_MAX, int64_t{INT32_MAX} + 1, false},
        {5, std::numeric_limits<int64_t>::min(), false},
    };
    for (const Case& c : cases) {
        gm->setNumberOfCoins(c.balance);
        EXPECT_EQ(coins::canTake(c.amount), c.allowed) << c.balance << " " << c.amount;
        EXPECT_EQ(coins::takeStake(c.amount), c.allowed) << c.balance << " " << c.amount;
        EXPECT_EQ(gm->getNumberOfCoins(), c.allowed ? c.balance - c.amount : c.balance);
    }
}

TEST_F(CoinsTest, creditsSaturateAtTheTopOfTheBalanceInsteadOfWrapping) {
    gm->setNumberOfCoins(INT32_MAX - 5);
    EXPECT_TRUE(coins::payWin(10));
    EXPECT_EQ(gm->getNumberOfCoins(), INT32_MAX);
    EXPECT_TRUE(coins::award(std::numeric_limits<int64_t>::max()));
    EXPECT_EQ(gm->getNumberOfCoins(), INT32_MAX);
    EXPECT_TRUE(coins::returnStake(1));
    EXPECT_EQ(gm->getNumberOfCoins(), INT32_MAX);
    EXPECT_EQ(gm->getCoinsBackup(), INT32_MAX);
}

TEST_F(CoinsTest, aNegativeCreditIsRefusedAndChangesNothing) {
    gm->setNumberOfCoins(300);
    EXPECT_FALSE(coins::payWin(-50));
    EXPECT_FALSE(coins::award(-1));
    EXPECT_FALSE(coins::returnStake(-300));
    EXPECT_FALSE(coins::holdPending(-10));
    EXPECT_EQ(gm->getNumberOfCoins(), 300);
    EXPECT_EQ(coins::pending(), 0);
}

TEST_F(CoinsTest, aCreditLiftsANegativeBalanceAndItsBackup) {
    // The 40 becomes the backup and the -15 does not touch it. Crediting 25 gives -15 + 25 = 10,
    // and the backup follows down from 40 to 10 because the new balance is not negative.
    gm->setNumberOfCoins(40);
    gm->setNumberOfCoins(-15);
    coins::award(25);
    EXPECT_EQ(gm->getNumberOfCoins(), 10);
    EXPECT_EQ(gm->getCoinsBackup(), 10);
}

TEST_F(CoinsTest, aHeldAmountIsSavedAtOnceAndPaidByTheNextLaunchIfNeverReleased) {
    gm->setNumberOfCoins(100);
    gm->saveUserDefaults();
    coins::takeStake(25);  // placing a chip does not save
    // The hold has to save the reduced balance together with the held amount: 75 + 75 = 150 at the
    // next launch. Saving the held amount alone would leave the old 100 on disk and pay out 175.
    coins::holdPending(75);
    EXPECT_EQ(gm->getNumberOfCoins(), 75);  // not credited yet

    gm = relaunch();  // the app ended before the round's reset
    EXPECT_EQ(gm->getNumberOfCoins(), 150);
    EXPECT_EQ(coins::pending(), 0);
    EXPECT_EQ(engine::Settings::instance().getDouble("PENDING_CREDIT", -1), 0.0);

    gm = relaunch();  // paid once only
    EXPECT_EQ(gm->getNumberOfCoins(), 150);
}

TEST_F(CoinsTest, releasingCreditsTheHeldAmountOnceInOneSave) {
    gm->setNumberOfCoins(10);
    coins::holdPending(40);
    coins::holdPending(60);
    EXPECT_EQ(coins::pending(), 100);
    EXPECT_EQ(coins::releasePending(), 100);
    EXPECT_EQ(gm->getNumberOfCoins(), 110);
    EXPECT_EQ(coins::releasePending(), 0);
    EXPECT_EQ(gm->getNumberOfCoins(), 110);

    gm = relaunch();
    EXPECT_EQ(gm->getNumberOfCoins(), 110);
    EXPECT_EQ(coins::pending(), 0);
}

TEST_F(CoinsTest, aHeldAmountPaidAtLaunchSaturatesTheBalance) {
    gm->setNumberOfCoins(INT32_MAX - 1);
    // 2^40 does not fit the balance, so the held amount must be kept wider than 32 bits and
    // clamped when it is paid.
    coins::holdPending(int64_t{1} << 40);
    gm = relaunch();
    EXPECT_EQ(gm->getNumberOfCoins(), INT32_MAX);
}

TEST_F(CoinsTest, aStoredPendingCreditThatIsNoAmountIsIgnored) {
    for (double stored :
         {-50.0, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        gm->setNumberOfCoins(100);
        gm->saveUserDefaults();
        engine::Settings::instance().setDouble("PENDING_CREDIT", stored);
        GameManager::resetForTests();
        gm = GameManager::sharedGameManager();
        EXPECT_EQ(gm->getNumberOfCoins(), 100) << stored;
        EXPECT_EQ(coins::pending(), 0);
    }
}
