// The scripted headless host plays the table's example round (round.script) by tag paths and prints
// cards and balance.
#include <gtest/gtest.h>

#include "../table_kit/TableScriptRun.h"
#include "TableFixture.h"

using namespace fcp_test;

namespace {

class FourCardPokerScript : public TableFixture {};

TEST_F(FourCardPokerScript, theHeadlessHostPlaysARoundByTagPathAndPrintsCardsAndBalance) {
    gm->setDescribed4C(true);
    std::string text;
    auto* t = tabletest::tableAfterRoundScript<FourCardPokerGameplayScene>(
        testScenes, tabletest::tableStepsOf("four_card_poker", sceneFourCardPoker), text);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getCards(0).size(), 5u);
    EXPECT_EQ(t->getBet(0, kPlaySlot), 50);
    EXPECT_TRUE(t->isFolded(2));
    std::vector<PlayingCard> shown;
    for (int row : {0, 2, fcp::kDealerRow})
        for (const auto& card : t->getCards(row)) shown.push_back(card);
    tabletest::expectRoundPrinted(text, shown, balance());
    EXPECT_EQ(balance(), 1000 - 25 - 50 - 5 + t->getRound()->totalReturned());
}

}  // namespace
