// The Blackjack table driven headless: whole rounds with splits, doubles and insurance, the shoe's
// refill, the mended faults, and what the labels, stacks, balance and saved settings show.
#include <gtest/gtest.h>

#include "TableFixture.h"

using namespace bj_test;

namespace {

class BlackjackFlow : public TableFixture {};

TEST_F(BlackjackFlow, aSplitAndADoubleArePlayedAndSettled) {
    ASSERT_NE(openTable(), nullptr);
    // Box 1: 8 8 against the dealer's 6; the first eight draws a 3 and doubles onto a king (21), the
    // second eight draws a queen and stands (18); the dealer's 6 K draws a 9 and busts.
    stack("8h 6c 8d Kc 3s Kd Qh 9s");
    ASSERT_TRUE(bet(0, 25));
    EXPECT_EQ(balance(), 975);
    ASSERT_TRUE(deal());
    ASSERT_TRUE(waitForDecision(0));
    EXPECT_TRUE(table->getSplitButton()->isEnabled());
    EXPECT_EQ(table->getTotalLabel(0)->getString(), "16");
    ASSERT_TRUE(press(table->getSplitButton()));
    EXPECT_EQ(balance(), 950);
    ASSERT_TRUE(waitForDecision(0));
    EXPECT_FALSE(table->getDoubleButton()->isVisible());  // one card: HIT and STAND only
    EXPECT_EQ(table->getTotalLabel(0)->getString(), "8");
    EXPECT_EQ(table->getTotalLabel(1)->getString(), "8");
    EXPECT_EQ(table->betStackCount(1), 1);
    ASSERT_TRUE(press(table->getHitButton()));
    ASSERT_TRUE(waitForDecision(0));
    EXPECT_TRUE(table->getDoubleButton()->isEnabled());
    ASSERT_TRUE(press(table->getDoubleButton()));
    EXPECT_EQ(balance(), 925);
    ASSERT_TRUE(waitForDecision(1));
    EXPECT_EQ(table->doubleStackCount(0), 1);
    EXPECT_EQ(table->getTotalLabel(0)->getString(), "21");
    ASSERT_TRUE(press(table->getHitButton()));
    ASSERT_TRUE(waitForDecision(1));
    EXPECT_EQ(table->getTotalLabel(1)->getString(), "18");
    ASSERT_TRUE(press(table->getStandButton()));
    ASSERT_TRUE(waitForBetting());
    // Both hands win: 2 x 50 for the doubled one, 2 x 25 for the other.
    EXPECT_EQ(balance(), 925 + 100 + 50);
    EXPECT_EQ(table->getRound()->settlement()->results[0], bj::HandResult::won);
    EXPECT_EQ(table->getRound()->settlement()->results[1], bj::HandResult::won);
    EXPECT_TRUE(unlocked("bj_split"));
    EXPECT_TRUE(unlocked("bj_doubledown"));
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 1075);
    EXPECT_EQ(storedInt("GAMES_PLAYED"), 1);
    EXPECT_EQ(coins::pending(), 0);
}

}  // namespace
