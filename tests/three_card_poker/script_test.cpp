// The scripted headless host plays the table's example round (round.script) by tag paths and prints
// cards and balance.
#include <gtest/gtest.h>

#include "../table_kit/TableScriptRun.h"
#include "TableFixture.h"

using namespace tcp_test;

namespace {

class ThreeCardPokerScript : public TableFixture {};

TEST_F(ThreeCardPokerScript, theHeadlessHostPlaysARoundByTagPathAndPrintsCardsAndBalance) {
    gm->setDescribed3C(true);
    std::string text;
    auto* t = tabletest::tableAfterRoundScript<ThreeCardPokerGameplayScene>(
        testScenes, tabletest::tableStepsOf("three_card_poker", sceneThreeCardPoker), text);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getPlayerCards(0).size(), 3u);
    EXPECT_TRUE(t->isFolded(2));
    std::vector<PlayingCard> shown = t->getPlayerCards(0);
    for (const auto& card : t->getDealerCards()) shown.push_back(card);
    tabletest::expectRoundPrinted(text, shown, balance());
    EXPECT_EQ(balance(), 1000 - 25 - 25 - 5 + t->getTotalReturned(0));
}

}  // namespace

namespace {

// Every button and panel a player can use at the table is reached by the path the README's tag table
// gives, and that path finds it, not another node first.
TEST_F(ThreeCardPokerScript, everyButtonAndPanelIsReachedByItsOwnTagPath) {
    gm->setDescribed3C(true);
    ASSERT_NE(openTable(), nullptr);
    std::vector<std::pair<std::string, const engine::Node*>> cases = {
        {"9005/1", table->getBackButton()},
        {"9006/1", table->getBuyCoinsButton()},
        {"9012", table->getBalanceLabel()->getParent()},
        {"9012/1", table->getBalanceLabel()},
        {"9010/1", table->getInstructionsPanel()},
        {"9003/4", table->getDealButton()},
        {"9003/30", table->getRebetButton()},
        {"9004/1", table->getPlayButton()},
        {"9004/2", table->getFoldButton()},
    };
    for (int hand = 0; hand < 3; ++hand) {
        const std::string item = "/" + std::to_string(hand + 1);
        cases.emplace_back(std::to_string(tcp::layout::resultButtonMenuTag(hand)) + item,
                           table->getPayoutButton(hand));
        cases.emplace_back(std::to_string(tcp::layout::resultPanelMenuTag(hand)) + item,
                           table->getHandPayout(hand));
        for (int slot : {kAnteSlot, kPlaySlot, kPairPlusSlot, kSixCardSlot})
            cases.emplace_back("9002/" + std::to_string(tcp::layout::areaTag(hand, slot)),
                               table->getBettingArea(hand, slot));
    }
    for (int i = 0; i < 7; ++i)
        cases.emplace_back("9001/" + std::to_string(table_kit::chipButtonTags[i]), table->getChipButton(i));
    for (const auto& [path, node] : cases) {
        std::string error;
        ASSERT_NE(node, nullptr) << path;
        EXPECT_EQ(desktop::ScriptHost::findByTagPath(path, error), node) << path << " " << error;
    }
    // The sound toggle, the pay-table button and the pay-table panel.
    for (const char* path : {"9007/1", "9008/1", "9009/1"}) {
        std::string error;
        EXPECT_NE(desktop::ScriptHost::findByTagPath(path, error), nullptr) << path << " " << error;
    }
}

}  // namespace
