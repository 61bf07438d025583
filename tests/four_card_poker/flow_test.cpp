// The Four Card Poker table driven headless: whole rounds, the chip and raise rules, the best four on
// screen, the mended faults and the result panels.
#include <gtest/gtest.h>

#include "TableFixture.h"

using namespace fcp_test;

namespace {

/// Queens, Ante, Play, Bonus and the hand's net result.
using Rows = std::array<const char*, 5>;

// Adds checks for the result rows and the open chips to a fixture that bets, deals and decides
// through the table's own areas and buttons. Code counts hands from 0, while comments and failure
// messages count from 1.
class FourCardPokerFlow : public TableFixture {
  protected:
    void expectRows(int hand, const Rows& rows) {
        for (int row = 0; row < 5; ++row) {
            // A failed ASSERT_NE returns from this helper alone: the failure is recorded, but the
            // calling test carries on.
            engine::Label* label = table->getResultLabel(hand, row);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), rows[row]) << "hand " << hand + 1 << " row " << row + 1;
        }
    }
    // The values come back in button order, so callers compare the whole list, and a chip that is
    // wrongly open fails as surely as one that is wrongly shut.
    std::vector<int> enabledChips() const {
        std::vector<int> out;
        for (int i = 0; i < 7; ++i)
            if (table->getChipButton(i)->isEnabled()) out.push_back(table_kit::chipDenominations[i]);
        return out;
    }
};

// Plays two rounds on one table, the second through REBET. Balances and stored totals carry over,
// so changing an early bet or card shifts the amounts expected later.
TEST_F(FourCardPokerFlow, threeHandsWithAFoldAndRaisesOfOneAndThreeTimesSettleEveryBet) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(placeBets({{0, kAnteSlot, 25},
                           {0, kQueensSlot, 5},
                           {0, kBonusSlot, 5},
                           {1, kAnteSlot, 10},
                           {2, kAnteSlot, 5},
                           {2, kQueensSlot, 5}}));
    // The six bets add up to 25 + 5 + 5 + 10 + 5 + 5 = 55, and they leave the balance when placed,
    // before the deal.
    EXPECT_EQ(balance(), 1000 - 55);
    EXPECT_EQ(table->stackCount(1, kAnteSlot), 2);  // 5 + 5
    EXPECT_EQ(table->getBetLabel(0, kAnteSlot)->getString(), "$25");

    ASSERT_NO_FATAL_FAILURE(dealSavingTheStakes(
        drawOrder({"Qh Qs 5d 8c 2s", "Jd 9h 7c 4s 3d", "3h 4h 5h 6h Ks"}, "Ac 9s 8d 2c 7d"), 945));

    // Hand 1: its best four grow, the 2 stays small and grey, and the banner names the pair.
    ASSERT_TRUE(runUntil([&] { return table->getFoldButton()->isEnabled(); }));
    // The fold button can be enabled before the cards have finished scaling, so time passes before
    // exact scales are compared.
    run(0.4);
    EXPECT_TRUE(table->getValueBanner(0)->isVisible());
    EXPECT_EQ(table->getValueLabel(0)->getString(), "Pair of Queens");
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(table->getCardSprite(0, c)->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(table->getCardSprite(0, 4)->getScaleX(), 0.8f);
    const engine::Sprite* greyed = screen_kit::cardFace(table->getCardSprite(0, 4));
    ASSERT_NE(greyed, nullptr);
    EXPECT_EQ(greyed->getColor(), (engine::Color3B{166, 166, 166}));
    EXPECT_EQ(greyed->getOpacity(), 230);
    EXPECT_EQ(table->getPlayReminderLabel()->getString(), "$25");

    ASSERT_TRUE(decide(0, 1));
    // A raise is paid at once: one times 25 leaves 920. The fold of hand 2 costs nothing further,
    // and hand 3 then pays 3 * 5 = 15, which leaves 905.
    EXPECT_EQ(balance(), 945 - 25);
    EXPECT_EQ(table->getBet(0, kPlaySlot), 25);
    EXPECT_EQ(table->stackCount(0, kPlaySlot), 1);
    EXPECT_FALSE(table->getValueBanner(0)->isVisible());
    // Reading the store back from disk shows that the new balance was written, not just held in
    // memory.
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 920) << "a raise saves";
    ASSERT_TRUE(decide(1, 0));
    EXPECT_TRUE(table->getFoldMarker(1)->isVisible());
    EXPECT_EQ(balance(), 920);
    ASSERT_TRUE(decide(2, 3));
    EXPECT_EQ(balance(), 905);
    for (int c = 0; c < 5; ++c)
        EXPECT_FALSE(screen_kit::cardFace(table->getCardSprite(fcp::kDealerRow, c))->isVisible());

    // The reveal: the raised hands' banners come back under them, the folded hand's does not.
    ASSERT_TRUE(runUntil([&] { return table->getValueBanner(fcp::kDealerRow)->isVisible(); }));
    EXPECT_EQ(table->getValueLabel(fcp::kDealerRow)->getString(), "Ace-High");
    EXPECT_TRUE(table->getValueBanner(0)->isVisible());
    EXPECT_FLOAT_EQ(table->getValueBanner(0)->getScaleX(), 0.5f);
    EXPECT_FALSE(table->getValueBanner(1)->isVisible());
    EXPECT_TRUE(table->getValueBanner(2)->isVisible());

    // Hand 3's Queens pays 150 (a 100 and two 25 chips) while hand 1's winnings still lie on the table.
    ASSERT_TRUE(runUntil([&] { return table->payoutCount(2, kQueensSlot) > 0; }));
    EXPECT_EQ(table->payoutCount(2, kQueensSlot), 3);
    // The Ante and the raise each win 25, paid with a single 25 chip. The Bonus lost, so nothing
    // lies there.
    EXPECT_EQ(table->payoutCount(0, kAnteSlot), 1);
    EXPECT_EQ(table->payoutCount(0, kPlaySlot), 1);
    EXPECT_EQ(table->payoutCount(0, kBonusSlot), 0);

    ASSERT_TRUE(waitForReset());
    // Returns include the stakes. Hand 1 gets 10 for Queens, 50 for the Ante and 50 for the raise,
    // 110 in all; hand 3 gets 155, 10 and 30, which is 195. The balance ends at 1210.
    EXPECT_EQ(balance(), 905 + 110 + 195);
    // The rows show winnings without the stake, so hand 1 nets 5 + 25 + 25 - 5 = 50. A bet that
    // was not placed shows as dashes.
    expectRows(0, {"$5", "$25", "$25", "-$5", "$50"});
    expectRows(1, {"--", "-$10", "$0 (Fold)", "--", "-$10"});
    EXPECT_FLOAT_EQ(table->getResultLabel(1, 2)->getScaleX(), 0.8f);
    expectRows(2, {"$150", "$5", "$15", "--", "$170"});
    for (int h = 0; h < 3; ++h) {
        EXPECT_EQ(table->stackCount(h, kAnteSlot), 0);
        EXPECT_EQ(table->payoutCount(h, kQueensSlot), 0);
        EXPECT_TRUE(table->getResultButton(h)->isVisible());
        EXPECT_FALSE(table->getFoldMarker(h)->isVisible());
    }
    EXPECT_TRUE(unlocked("4cp_queens_pair"));
    EXPECT_TRUE(unlocked("4cp_queens_straightflush"));
    EXPECT_TRUE(unlocked("4cp_win_hand"));
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 1210);
    // The total is returns less stakes: 110 + 195 = 305 against 55 of opening bets and raises of
    // 25 and 15. The largest single win below is the best net of one hand, 170, not of the round.
    EXPECT_EQ(storedInt("TOTAL_4C"), 305 - 95);
    EXPECT_EQ(storedInt("LARGEST_SINGLE"), 170);
    EXPECT_EQ(storedDouble("PENDING_CREDIT"), 0);
    // Stops the test here if no score was sent, since calling back() on an empty vector is
    // undefined.
    ASSERT_FALSE(plugins::GameService::submittedScores().empty());
    EXPECT_EQ(plugins::GameService::submittedScores().back().leaderboard, "total_win_4card");
    EXPECT_EQ(plugins::GameService::submittedScores().back().score, 210);

    // REBET replays the bets of the deal and deals by itself; the dealer's queen high does not qualify.
    ASSERT_NO_FATAL_FAILURE(rebetDealsByItself(
        drawOrder({"Kh 9s 4d 3c 2h", "2s 5d 8h Jh 6c", "7h 7d 2c Ac Td"}, "Qd Jc 9c 5s 3s"), 55));
    ASSERT_TRUE(decide(0, 2));
    ASSERT_TRUE(decide(1, 0));
    ASSERT_TRUE(decide(2, 1));
    ASSERT_TRUE(waitForReset());
    EXPECT_EQ(table->getValueLabel(fcp::kDealerRow)->getString(), "Queen-High");
    // Against a dealer who does not qualify the Ante still wins but the raise is only handed back,
    // so hand 1 nets -5 + 25 + 0 - 5 = 15.
    expectRows(0, {"-$5", "$25", "$0 (No Qualify)", "-$5", "$15"});
    EXPECT_FLOAT_EQ(table->getResultLabel(0, 2)->getScaleX(), 0.7f);
    expectRows(1, {"--", "-$10", "$0 (Fold)", "--", "-$10"});
    expectRows(2, {"-$5", "$5", "$0 (No Qualify)", "--", "$0"});
    // 1155 is 1210 less the 55 replayed by REBET. The raises take 2 * 25 + 5 = 55 more, hand 1
    // returns 50 + 50 = 100, and hand 3 returns 10 + 5 = 15, for 1215.
    EXPECT_EQ(balance(), 1155 - 55 + 100 + 15);
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 1215);
    // This round stakes 110 and returns 115, so the total grows by 5. Its best hand nets 15, which
    // leaves the stored largest win at 170.
    EXPECT_EQ(storedInt("TOTAL_4C"), 210 + 115 - 110);
    EXPECT_EQ(storedInt("LARGEST_SINGLE"), 170);
    EXPECT_EQ(storedInt("GAMES_PLAYED"), 2);
    EXPECT_EQ(missingAssets(), std::vector<std::string>{}) << "every asset the table names is in the list";
}

TEST_F(FourCardPokerFlow, theScreenDealsWhatTheRulesDealFromTheSameSeed) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(dealSeededRound(12345));
    ASSERT_TRUE(runUntil([&] { return table->getCards(fcp::kDealerRow).size() == 5; }));

    // A second shoe from the same seed is dealt by the rules alone. Hand 2 must be left without a
    // bet here too, because the deal order depends on which hands are in play.
    shell::Shoe shoe = firstShoeOf(12345);
    const fcp::Round expected = fcp::Round::deal({{{5, 0, 0, 0}, {}, {10, 0, 0, 0}}}, shoe);
    for (int row : {0, 2, fcp::kDealerRow})
        EXPECT_EQ(table->getCards(row),
                  std::vector<PlayingCard>(expected.cards(row).begin(), expected.cards(row).end()));
    EXPECT_TRUE(table->getCards(1).empty());
}

TEST_F(FourCardPokerFlow, chipsOpenByTheBalanceTheAreaAndTheAntes) {
    setBalance(120);
    ASSERT_NE(openTable(), nullptr);
    EXPECT_EQ(enabledChips(), std::vector<int>{}) << "no area selected";
    ASSERT_TRUE(tapArea(0, kAnteSlot));
    // With nothing bet, 120 covers 2 * 25 = 50 but not 2 * 100 = 200.
    EXPECT_EQ(enabledChips(), (std::vector<int>{5, 25})) << "each chip needs twice its value above the antes";
    ASSERT_TRUE(tapChip(25));
    // The balance is now 95 with 25 on the Ante, which leaves 70 free, still enough for the 50
    // that another 25 chip needs.
    EXPECT_EQ(enabledChips(), (std::vector<int>{1, 5, 25})) << "the 1 once the Ante holds 5";
    ASSERT_TRUE(tapChip(25));
    // Now 70 less antes of 50 leaves 20 free: enough for the 10 that the 5 chip needs, too little
    // for the 25 chip.
    EXPECT_EQ(enabledChips(), (std::vector<int>{1, 5}));

    setBalance(999);
    ASSERT_TRUE(tapArea(0, kQueensSlot));
    // By the Ante rule the 500 chip would need 1000 above the 50 already bet, so its being open at
    // 999 shows that the rule does not apply to side bets.
    EXPECT_EQ(enabledChips(), (std::vector<int>{1, 5, 25, 100, 500})) << "a side bet by the balance alone";
}

TEST_F(FourCardPokerFlow, aRaiseTheBalanceCannotCoverIsGreyedAndOff) {
    struct Case {
        int startBalance;
        bool threeTimes;
    };
    // An Ante of 10 leaves 25 or 30: the 3X raise needs 30.
    for (const Case c : {Case{35, false}, Case{40, true}}) {
        SCOPED_TRACE(c.startBalance);
        setBalance(c.startBalance);
        ASSERT_NE(openTable(), nullptr);
        ASSERT_TRUE(bet(0, kAnteSlot, 10));
        ASSERT_TRUE(press(table->getDealButton()));
        ASSERT_TRUE(runUntil([&] { return table->getFoldButton()->isEnabled(); }));
        EXPECT_TRUE(table->getRaiseButton(1)->isEnabled());
        EXPECT_TRUE(table->getRaiseButton(2)->isEnabled());
        // Starting with 35 leaves 25, short of 3 * 10 = 30. Starting with 40 leaves exactly 30,
        // and an equal balance is enough.
        EXPECT_EQ(table->getRaiseButton(3)->isEnabled(), c.threeTimes);
        EXPECT_EQ(table->getRaiseButton(3)->getColor(),
                  c.threeTimes ? (engine::Color3B{255, 255, 255}) : (engine::Color3B{166, 166, 166}));
        table->getRaiseButton(3)->activate();  // a tap that reaches a disabled button does nothing
        EXPECT_EQ(table->getBet(0, kPlaySlot), c.threeTimes ? 30 : 0);
    }
}

TEST_F(FourCardPokerFlow, fiveSuitedCardsKeepTheLastFlushInDealOrder) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(1, kAnteSlot, 5));
    // Any four of these five clubs make a flush, so the case pins down which card is left out: the
    // one at index 3, while index 0 keeps its full colour.
    table->stackDeck(drawOrder({"", "2c 5c 9c Jc Kc", ""}, "Ah Kh 7s 4d 3h"));
    ASSERT_TRUE(press(table->getDealButton()));
    ASSERT_TRUE(runUntil([&] { return table->getFoldButton()->isEnabled(); }));
    run(0.4);
    EXPECT_EQ(table->getValueLabel(1)->getString(), "Flush");
    EXPECT_EQ(screen_kit::cardFace(table->getCardSprite(1, 3))->getColor(), (engine::Color3B{166, 166, 166}))
        << "the Jack is left out, not the 2";
    EXPECT_EQ(screen_kit::cardFace(table->getCardSprite(1, 0))->getColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(FourCardPokerFlow, anAnteOfOneIsRefundedAtDealAndSideBetsComeBackWithTheirAnte) {
    // With this flag set the table opens with its instructions; the two presses below close them
    // and clear the flag.
    gm->setDescribed4C(true);
    ASSERT_NE(openTable(), nullptr);
    ASSERT_NE(table->getInstructionsPanel(), nullptr);
    // An Ante selected while the instructions are shown takes a 1-coin chip once they close.
    ASSERT_TRUE(tapArea(0, kAnteSlot));
    ASSERT_TRUE(press(table->getInstructionsPanel()));
    ASSERT_TRUE(press(table->getInstructionsPanel()));
    EXPECT_FALSE(gm->getDescribed4C());
    ASSERT_TRUE(tapChip(1));
    EXPECT_EQ(table->getBet(0, kAnteSlot), 1);
    EXPECT_FALSE(table->getDealButton()->isEnabled());

    // Hand 2: Ante, Queens and Bonus; tapping the selected Ante refunds all three.
    ASSERT_TRUE(placeBets({{1, kAnteSlot, 5}, {1, kQueensSlot, 25}, {1, kBonusSlot, 5}}));
    EXPECT_EQ(balance(), 1000 - 36);
    // The last bet left the Bonus area selected, so the first tap only selects the Ante and the
    // second one refunds. That returns 35 to the 964, while the 1 on hand 1 stays down.
    ASSERT_TRUE(tapArea(1, kAnteSlot));
    ASSERT_TRUE(tapArea(1, kAnteSlot));
    for (int slot : {kAnteSlot, kQueensSlot, kBonusSlot}) {
        EXPECT_EQ(table->getBet(1, slot), 0);
        EXPECT_EQ(table->stackCount(1, slot), 0);
    }
    EXPECT_EQ(balance(), 999);

    ASSERT_TRUE(bet(2, kAnteSlot, 5));
    ASSERT_TRUE(press(table->getDealButton()));
    // The new Ante takes 999 to 994, and the refund of 1 makes 995. The refunded bet is also
    // recorded as 0 in the last bets.
    EXPECT_EQ(balance(), 995) << "the ante of 1 is not dealt, so it comes back";
    EXPECT_EQ(table->getLastBet(0, kAnteSlot), 0);
    ASSERT_TRUE(runUntil([&] { return table->getCards(2).size() == 5; }));
    EXPECT_TRUE(table->getCards(0).empty());
}

TEST_F(FourCardPokerFlow, aSideBetNeedsAnAnteAboveFour) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(tapArea(0, kAnteSlot));
    // The sound may have played before, so the check is for one more play than this count.
    const int refusals = playedCount("sound/MenuSoundNotEnoughCoin.wav");
    ASSERT_TRUE(tapArea(2, kBonusSlot));
    EXPECT_EQ(playedCount("sound/MenuSoundNotEnoughCoin.wav"), refusals + 1);
    EXPECT_EQ(table->getSelectedArea(), fcp::layout::areaTag(0, kAnteSlot)) << "the selection stays";
    ASSERT_TRUE(bet(2, kAnteSlot, 5));
    ASSERT_TRUE(bet(2, kBonusSlot, 5));
    EXPECT_EQ(table->getBet(2, kBonusSlot), 5);
}

TEST_F(FourCardPokerFlow, rebetIsOfferedOnlyWhenTheLastBetsTakeLessThanTheBalance) {
    struct Case {
        int startBalance;
        bool offered;
    };
    // Ante 10 and Queens 5, lost with a fold: REBET needs the balance to stay above 15.
    for (const Case c : {Case{31, true}, Case{30, false}}) {
        SCOPED_TRACE(c.startBalance);
        setBalance(c.startBalance);
        ASSERT_NE(openTable(), nullptr);
        ASSERT_TRUE(bet(0, kAnteSlot, 10));
        ASSERT_TRUE(bet(0, kQueensSlot, 5));
        ASSERT_TRUE(press(table->getDealButton()));
        ASSERT_TRUE(decide(0, 0));
        ASSERT_TRUE(waitForReset());
        EXPECT_EQ(balance(), c.startBalance - 15);
        // After losing 15, a start of 31 leaves 16, which is above the last bets; a start of 30
        // leaves exactly 15, and equality is not enough.
        EXPECT_EQ(table->getRebetButton()->isEnabled(), c.offered);
        if (!c.offered) {
            EXPECT_EQ(table->getLastBet(0, kAnteSlot), 0);
            EXPECT_EQ(table->getBet(0, kQueensSlot), 0);
        }
    }
}

TEST_F(FourCardPokerFlow, resultButtonsShowForTheHandsPlayedAndLeaveWithTheCards) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(0, kAnteSlot, 5));
    ASSERT_TRUE(bet(2, kAnteSlot, 5));
    ASSERT_TRUE(press(table->getDealButton()));
    // Both hands fold, yet the round still runs through to its reset and gives each of them a
    // result button.
    ASSERT_TRUE(decide(0, 0));
    ASSERT_TRUE(decide(2, 0));
    ASSERT_TRUE(waitForReset());
    run(0.3);
    EXPECT_TRUE(table->getResultButton(0)->isVisible());
    EXPECT_FALSE(table->getResultButton(1)->isVisible());
    EXPECT_TRUE(table->getResultButton(2)->isVisible());
    ASSERT_TRUE(press(table->getResultButton(2)));
    // The panel needs time to reach full size, and likewise to disappear after the next press,
    // before its state is read.
    run(0.3);
    EXPECT_TRUE(table->getResultPanel(2)->isVisible());
    EXPECT_FLOAT_EQ(table->getResultPanel(2)->getScaleX(), 1.f);
    ASSERT_TRUE(press(table->getResultPanel(2)));
    run(0.3);
    EXPECT_FALSE(table->getResultPanel(2)->isVisible());
    // The next round's first tap takes the cards and the buttons away.
    ASSERT_TRUE(tapArea(1, kAnteSlot));
    for (int h = 0; h < 3; ++h) EXPECT_FALSE(table->getResultButton(h)->isVisible());
}

}  // namespace
