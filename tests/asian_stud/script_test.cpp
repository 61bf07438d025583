// The scripted headless host plays a round at this table by tag paths and prints cards and balance.
#include <gtest/gtest.h>

#include "../table_kit/TableScriptRun.h"
#include "TableFixture.h"

using namespace asp_test;

namespace {

// The example script of the table: instructions, two Antes and a Bonus, DEAL, PLAY and FOLD, then the
// cards (their face frames) and the balance.
constexpr const char* kRoundScript = R"(
launch
advance 0.5
tap 15010/1         # the instructions: second page
tap 15010/1         # closed
advance 0.5
tap 15002/100       # hand 1's Ante
tap 15001/1025      # a 25 chip
tap 15002/103       # hand 1's Bonus
tap 15001/1005      # a 5 chip
tap 15002/300       # hand 3's Ante
tap 15001/1005      # a 5 chip
tap 15003/4         # DEAL
advance 7
tap 15004/1         # PLAY on hand 1
advance 1.5
tap 15004/2         # FOLD on hand 3
advance 12
echo cards
find 15013          # the twenty cards with their faces
echo balance
find 15012
settings
quit
)";

class AsianStudScript : public TableFixture {};

TEST_F(AsianStudScript, theHeadlessHostPlaysARoundByTagPathAndPrintsCardsAndBalance) {
    gm->setDescribedAP(true);
    std::string text;
    AsianStudScene* t = tabletest::tableAfterRoundScript<AsianStudScene>(testScenes, kRoundScript, text);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->getRound() && t->getSettlement());
    const asp::Round& round = *t->getRound();
    EXPECT_TRUE(round.isDealt(0) && !round.isDealt(1) && round.isDealt(2));
    EXPECT_EQ(round.decision(0), asp::Decision::play);
    EXPECT_TRUE(round.folded(2));
    std::vector<PlayingCard> shown;
    for (int h : {0, 2})
        for (const auto& card : round.cards(h)) shown.push_back(card);
    for (const auto& card : round.dealerCards()) shown.push_back(card);
    tabletest::expectRoundPrinted(text, shown, balance());
    EXPECT_EQ(balance(), 1000 + t->getSettlement()->net());
}

}  // namespace
