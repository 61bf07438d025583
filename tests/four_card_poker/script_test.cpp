// The scripted headless host plays a round at this table by tag paths and prints cards and balance.
#include <gtest/gtest.h>

#include "../table_kit/TableScriptRun.h"
#include "TableFixture.h"

using namespace fcp_test;

namespace {

// The instructions, two Antes, DEAL, RAISE 2X and FOLD, then the cards (their face frames) and
// the balance.
constexpr const char* kRoundScript = R"(
launch
advance 0.5
tap 9010/1          # the instructions: second page
tap 9010/1          # closed
advance 0.5
tap 9002/100        # hand 1's Ante
tap 9001/1025       # a 25 chip
tap 9002/300        # hand 3's Ante
tap 9001/1005       # a 5 chip
tap 9003/4          # DEAL
advance 7.5
tap 9004/4          # RAISE 2X on hand 1
advance 1.5
tap 9004/2          # FOLD on hand 3
advance 8
echo cards
find 9013           # the twenty cards with their faces
echo balance
find 9012
settings
quit
)";

class FourCardPokerScript : public TableFixture {};

TEST_F(FourCardPokerScript, theHeadlessHostPlaysARoundByTagPathAndPrintsCardsAndBalance) {
    gm->setDescribed4C(true);
    std::string text;
    auto* t = tabletest::tableAfterRoundScript<FourCardPokerGameplayScene>(testScenes, kRoundScript, text);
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
