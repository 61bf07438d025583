// The Red Dog table played through its screen: the odds of the spread, the raise, pushes, the
// marker on the pay grid, the three-diamonds banner and the table's chip rule.
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "plugins/Plugins.h"

using namespace red_dog_test;

namespace {

class RedDogTable : public TableFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first because it provides gm. With the count at 1, one finished
        // round makes GAMES_PLAYED 2.
        TableFixture::SetUp();
        gm->setNumberOfGamesPlayed(1);
    }
    /// Deals the cards given and waits until the decision or the automatic third card.
    void deal(const char* cards) {
        // The deck is stacked before DEAL is pressed, since the deal draws from it. An ASSERT that
        // fails here ends only deal(), and the calling test goes on.
        table->stackDeck(tabletest::cardsFromText(cards));
        ASSERT_TRUE(press(button(kDealTag)));
        ASSERT_TRUE(runUntil([&] { return decisionOrReveal(); }));
    }
};

// One rank fits between 4 and 6, spread 2, which pays 5 to 1. From 1000, the ante and the raise of
// 10 each leave 980; each bet wins 50, and with the 20 staked the balance ends at 980 + 120 =
// 1100.
TEST_F(RedDogTable, aRaisedWinBetweenPaysTheSpreadsOddsOnBothBets) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(10));
    deal("4h 6s 5c");
    ASSERT_TRUE(shown(kRaiseTag));
    ASSERT_TRUE(press(button(kRaiseTag)));
    EXPECT_EQ(balance(), 980) << "the raise is taken at once";
    EXPECT_EQ(table->raiseChipCount(), 2);
    ASSERT_TRUE(runUntil([&] { return table->getRaiseResultLabel()->getString() == "$50"; }, 5));
    EXPECT_EQ(table->getAnteResultLabel()->getString(), "$50");
    ASSERT_TRUE(waitForBetting());
    EXPECT_EQ(balance(), 1100) << "100 won plus both stakes back";
    EXPECT_EQ(table->anteChipCount(), 0) << "the reset clears the circle";
    // Reading the store again from disk shows what was saved, not what is in memory.
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 1100) << "saved";
    EXPECT_EQ(storedInt("GAMES_PLAYED"), 2);
    EXPECT_TRUE(unlocked("rdp_5_1"));
    EXPECT_EQ(gm->getTotalWinnings(gameRedDog), 100);
    EXPECT_EQ(table->getLastAnte(), 10);
}

TEST_F(RedDogTable, aPairOffersNoDecisionAndPushesWithATie) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(5));
    deal("9h 9s 4c");
    EXPECT_FALSE(shown(kRaiseTag));
    EXPECT_FALSE(shown(kCallTag));
    ASSERT_TRUE(runUntil([&] { return table->getAnteResultLabel()->getString() == "TIE"; }, 5));
    EXPECT_EQ(table->getMarkerValue(), red_dog::kPairCell);
    ASSERT_TRUE(waitForBetting());
    EXPECT_EQ(balance(), 1000) << "the ante comes back";
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 1000);
}

// 8 and 9 are consecutive, so the ante is a push, and three diamonds add 3 to 1: 1000 - 5 + 5 + 15
// = 1015.
TEST_F(RedDogTable, threeDiamondsBlinkTheBannerAndPayTheBonusOnConsecutiveCards) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(5));
    deal("8d 9d Kd");
    ASSERT_TRUE(runUntil([&] { return table->isDiamondsBannerShowing(); }, 5));
    ASSERT_TRUE(runUntil([&] { return table->getAnteResultLabel()->getString() == "$15"; }, 5));
    ASSERT_TRUE(waitForBetting());
    EXPECT_EQ(balance(), 1015);
    EXPECT_EQ(table->getMarkerValue(), red_dog::kDiamondsCell);
}

TEST_F(RedDogTable, theMarkerMovesToTheSpreadsCell) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(5));
    deal("2h 8s 5c");  // spread 6: cell 4
    run(0.5);
    // The first child's width serves as the cell width, so cell 4 starts four widths along.
    const float c = table->getInnerGrid()->getChildren().front()->getContentSize().width;
    EXPECT_FLOAT_EQ(table->getMarker()->getPosition().x, 4 * c);
    EXPECT_EQ(table->getPayoutMultiplier(), 1);
}

TEST_F(RedDogTable, theOneChipOnlyTopsUpAnAnteOfFiveAndClearTakesBackAnyAnte) {
    ASSERT_NE(openTable(), nullptr);
    EXPECT_FALSE(chip(1)) << "an empty ante takes no 1-chip";
    ASSERT_TRUE(chip(5));
    EXPECT_TRUE(shown(kDealTag));
    EXPECT_TRUE(chip(1)) << "it tops up an ante of 5";
    EXPECT_EQ(table->getAnteBet(), 6);
    EXPECT_TRUE(shown(kClearTag));
    ASSERT_TRUE(press(button(kClearTag)));
    EXPECT_EQ(balance(), 1000);
    EXPECT_EQ(table->anteChipCount(), 0);
    EXPECT_FALSE(shown(kClearTag));
}

// The 1-chip is within the balance but may not start an ante. If it could, the coins would lie in
// an ante too small to deal.
TEST_F(RedDogTable, aBalanceBelowFiveStartsNoAnteSoNoCoinsAreStuck) {
    setBalance(4);
    ASSERT_NE(openTable(), nullptr);
    for (int value : table_kit::chipDenominations) EXPECT_FALSE(chip(value)) << value;
    EXPECT_EQ(balance(), 4);
    EXPECT_FALSE(shown(kDealTag));
}

TEST_F(RedDogTable, rebetIsOfferedOnlyWhenTheBalanceCoversTheLastAnte) {
    setBalance(30);
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(25));
    deal("2h Ks 2c");  // the third card equals one of the two: lost
    // With 5 coins left a raise of 25 cannot be paid, so the test accepts either a table that
    // offers CALL or one that goes straight to the third card.
    if (shown(kCallTag)) {
        ASSERT_TRUE(press(button(kCallTag)));
    }
    ASSERT_TRUE(waitForBetting());
    // The betting phase can begin while the old cards are still being cleared, so the buttons are
    // read only after that.
    ASSERT_TRUE(runUntil([&] { return !table->areCardsOnTable() && !table->isClearingCards(); }, 5));
    EXPECT_EQ(balance(), 5);
    EXPECT_FALSE(shown(kRebetTag));
    setBalance(25);
    // The balance was changed outside a round, so the buttons are worked out again explicitly.
    table->determineGameplayButtons();
    EXPECT_TRUE(shown(kRebetTag)) << "exactly the last ante is enough";
}

}  // namespace
