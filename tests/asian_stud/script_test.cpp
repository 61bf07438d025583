// The scripted headless host plays the table's example round (round.script) by tag paths and prints
// cards and balance.
#include <gtest/gtest.h>

#include "../table_kit/TableScriptRun.h"
#include "TableFixture.h"

using namespace asp_test;

namespace {

class AsianStudScript : public TableFixture {};

TEST_F(AsianStudScript, theHeadlessHostPlaysARoundByTagPathAndPrintsCardsAndBalance) {
    gm->setDescribedAP(true);
    std::string text;
    AsianStudScene* t = tabletest::tableAfterRoundScript<AsianStudScene>(
        testScenes, tabletest::tableStepsOf("asian_stud", sceneAsianStud), text);
    ASSERT_NE(t, nullptr);
    // This check must be fatal, because the lines below dereference both the round and the
    // settlement.
    ASSERT_TRUE(t->getRound() && t->getSettlement());
    const asp::Round& round = *t->getRound();
    EXPECT_TRUE(round.isDealt(0) && !round.isDealt(1) && round.isDealt(2));
    EXPECT_EQ(round.decision(0), asp::Decision::play);
    EXPECT_TRUE(round.folded(2));
    std::vector<PlayingCard> shown;
    // The undealt hand 2 is left out. The list runs hand by hand with the dealer last, and
    // expectRoundPrinted compares the printed text with it.
    for (int h : {0, 2})
        for (const auto& card : round.cards(h)) shown.push_back(card);
    for (const auto& card : round.dealerCards()) shown.push_back(card);
    tabletest::expectRoundPrinted(text, shown, balance());
    // The balance starts at 1000, and net() is returns less stakes, so this ties the coins on the
    // account to the settled round.
    EXPECT_EQ(balance(), 1000 + t->getSettlement()->net());
}

}  // namespace
