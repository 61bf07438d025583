// The Three Card Poker table driven headless: whole rounds, the mended faults, the award and the panels.
#include <gtest/gtest.h>

#include <climits>

#include "TableFixture.h"

using namespace tcp_test;

namespace {

using Rows = std::array<const char*, 6>;

// Helpers shared by the tests below. A failed ASSERT in a void helper leaves only that helper, so
// callers that depend on its result wrap the call in ASSERT_NO_FATAL_FAILURE.
class ThreeCardPokerFlow : public TableFixture {
  protected:
    // The rows run from top to bottom: Pair Plus, Ante, Play, ante bonus, six-card bet and the
    // hand's total. They show net results, and "--" stands for a bet that was not made. The hand
    // index starts at 0, while the failure message counts from 1.
    void expectRows(int hand, const Rows& rows) {
        for (int row = 0; row < 6; ++row) {
            engine::Label* label = table->getHandPayoutLabel(hand, row);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), rows[row]) << "hand " << hand + 1 << " row " << row + 1;
        }
    }
    /// Hands 1 and 2 bet these Antes, are dealt and both fold; the round is reset.
    void foldTwoHands(int64_t ante1, int64_t ante2) {
        ASSERT_TRUE(placeBets({{0, kAnteSlot, ante1}, {1, kAnteSlot, ante2}}));
        // Neither hand holds a pair, a straight or a flush. That matters because a folded hand can
        // still earn an ante bonus; with these cards both Antes are simply lost, and the tests
        // that call this can expect exact balances.
        table->stackDeck(dealOrder({"2h 7s 9d", "2d 7c 9s"}, "Ac Kd Qh"));
        ASSERT_TRUE(press(table->getDealButton()));
        ASSERT_TRUE(decide(0, false));
        ASSERT_TRUE(decide(1, false));
        ASSERT_TRUE(waitForReset());
    }
};

TEST_F(ThreeCardPokerFlow, threeHandsOneFoldedAgainstAQualifyingThenANonQualifyingDealer) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(placeBets({{0, kAnteSlot, 25},
                           {0, kPairPlusSlot, 5},
                           {0, kSixCardSlot, 5},
                           {1, kAnteSlot, 10},
                           {2, kAnteSlot, 5},
                           {2, kPairPlusSlot, 5}}));
    // The six stakes add up to 25 + 5 + 5 + 10 + 5 + 5 = 55 and leave the balance when the chips
    // are placed, not at the deal.
    EXPECT_EQ(balance(), 1000 - 55);
    EXPECT_EQ(table->stackCount(1, kAnteSlot), 2);  // 5 + 5
    EXPECT_EQ(table->getBetLabel(0, kAnteSlot)->getString(), "$25");

    ASSERT_NO_FATAL_FAILURE(
        dealSavingTheStakes(dealOrder({"Kh Ks 2d", "9c 8d 3h", "4h 5h 6h"}, "Qc 7d 3s"), 945));

    ASSERT_TRUE(decide(0, true));
    EXPECT_EQ(balance(), 945 - 25);
    EXPECT_EQ(table->stackCount(0, kPlaySlot), 1);
    ASSERT_TRUE(decide(1, false));
    EXPECT_TRUE(table->getFoldMark(1)->isVisible());
    ASSERT_TRUE(decide(2, true));
    // The two Plays equal their Antes, 25 and 5, and the fold costs nothing more: 945 - 25 - 5 =
    // 915.
    EXPECT_EQ(balance(), 915);
    // With every decision made, the dealer's faces are still hidden at this moment; the reveal has
    // yet to run.
    for (int c = 0; c < 3; ++c)
        EXPECT_FALSE(screen_kit::cardFace(table->getDealerCardSprite(c))->isVisible());

    // Hand 3's Pair Plus pays 200 (two 100 chips) while hand 1's winnings still lie on the table.
    ASSERT_TRUE(runUntil([&] { return table->payoutCount(2, kPairPlusSlot) > 0; }));
    EXPECT_TRUE(table->getDealerQualifies());
    EXPECT_EQ(table->payoutCount(2, kPairPlusSlot), 2);
    EXPECT_EQ(table->payoutCount(0, kAnteSlot), 1);
    EXPECT_EQ(table->payoutCount(0, kPlaySlot), 1);
    EXPECT_EQ(table->payoutCount(0, kSixCardSlot), 0);
    ASSERT_TRUE(runUntil([&] { return table->getBetLabel(2, kPairPlusSlot)->getString() == "$200"; }, 1));

    ASSERT_TRUE(waitForReset());
    // Hand 1 gets back 10 for Pair Plus, 50 for the Ante and 50 for the Play, which is 110. Hand 3
    // gets 205, 10 and 10, plus an ante bonus of 25, which is 250. The six-card bet and hand 2's
    // Ante return nothing.
    EXPECT_EQ(balance(), 915 + 110 + 250);
    expectRows(0, {"$5", "$25", "$25", "$0", "-$5", "$50"});
    expectRows(1, {"--", "-$10", "$0 (Fold)", "$0", "--", "-$10"});
    // The longer text with its note is drawn at a smaller scale than the plain amounts.
    EXPECT_FLOAT_EQ(table->getHandPayoutLabel(1, 2)->getScaleX(), 0.8f);
    expectRows(2, {"$200", "$5", "$5", "$25", "--", "$235"});
    for (int h = 0; h < 3; ++h) {
        EXPECT_EQ(table->stackCount(h, kAnteSlot), 0);
        EXPECT_EQ(table->payoutCount(h, kAnteSlot), 0);
        EXPECT_TRUE(table->getPayoutButton(h)->isVisible());
    }
    EXPECT_TRUE(unlocked("3cp_pairormore_pair"));
    EXPECT_TRUE(unlocked("3cp_pairormore_straightflush"));
    EXPECT_TRUE(unlocked("3cp_win_hand"));
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 1275);
    // The total is net: 360 returned less the 55 staked before the deal and the 30 staked on the
    // Plays, which is 275.
    EXPECT_EQ(storedInt("TOTAL_3C"), 360 - 85);
    // The record is the best single hand, hand 3's 235, and not the 275 of the whole round.
    EXPECT_EQ(storedInt("LARGEST_SINGLE"), 235);
    EXPECT_EQ(storedDouble("PENDING_CREDIT"), 0);
    ASSERT_FALSE(plugins::GameService::submittedScores().empty());
    EXPECT_EQ(plugins::GameService::submittedScores().back().leaderboard, "total_win_3card");
    EXPECT_EQ(plugins::GameService::submittedScores().back().score, 275);

    // REBET replays the same bets and deals by itself; the dealer's jack high does not qualify.
    ASSERT_NO_FATAL_FAILURE(
        rebetDealsByItself(dealOrder({"Kh 9s 4d", "2s 5d 8h", "7h 7d 2c"}, "Jc 9d 4s"), 55));
    ASSERT_TRUE(decide(0, true));
    ASSERT_TRUE(decide(1, false));
    ASSERT_TRUE(decide(2, true));
    ASSERT_TRUE(waitForReset());
    EXPECT_FALSE(table->getDealerQualifies());
    expectRows(0, {"-$5", "$25", "$0 (No Qualify)", "$0", "-$5", "$15"});
    EXPECT_FLOAT_EQ(table->getHandPayoutLabel(0, 2)->getScaleX(), 0.7f);
    expectRows(1, {"--", "-$10", "$0 (Fold)", "$0", "--", "-$10"});
    expectRows(2, {"$5", "$5", "$0 (No Qualify)", "$0", "--", "$10"});
    // The Plays cost 30. Against a dealer who does not qualify, the Antes win and the Plays are
    // returned: hand 1 gets 50 + 25 = 75, and hand 3 gets 10 for its pair, 10 for the Ante and 5
    // for the Play, which is 25. The result is 1290.
    EXPECT_EQ(balance(), 1220 - 30 + 75 + 25);
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 1290);
    EXPECT_EQ(storedInt("TOTAL_3C"), 275 + 100 - 85);
    // The best hand of this round nets 15, so the earlier record must stay.
    EXPECT_EQ(storedInt("LARGEST_SINGLE"), 235);
    EXPECT_EQ(storedInt("GAMES_PLAYED"), 2);
    EXPECT_EQ(missingAssets(), std::vector<std::string>{}) << "every asset the table names is in the list";
}

TEST_F(ThreeCardPokerFlow, theScreenDealsWhatTheRulesDealFromTheSameSeedAndTheFirstDealIsPinned) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(dealSeededRound(12345));
    // Waits for the dealer's third card, which comes last in the deal order, so every hand is
    // complete before the comparison.
    ASSERT_TRUE(runUntil([&] { return table->getDealerCards().size() == 3; }));

    shell::Shoe shoe = firstShoeOf(12345);
    // The rules deal the same layout the seeded round puts on the screen: Antes of 5 and 10 on
    // hands 1 and 3, and an empty hand 2 that takes no cards from the shoe.
    const tcp::Round expected = tcp::Round::deal({{{5, 0, 0, 0}, {}, {10, 0, 0, 0}}}, shoe);
    std::string dealt;
    for (int hand : {0, 2}) {
        EXPECT_EQ(table->getPlayerCards(hand),
                  std::vector<PlayingCard>(expected.cards(hand).begin(), expected.cards(hand).end()));
        for (const auto& c : table->getPlayerCards(hand)) dealt += tcp::cardText(c) + " ";
    }
    EXPECT_EQ(table->getDealerCards(),
              std::vector<PlayingCard>(expected.dealerCards().begin(), expected.dealerCards().end()));
    for (const auto& c : table->getDealerCards()) dealt += tcp::cardText(c) + " ";
    // The text lists hand 1, hand 3 and then the dealer, three cards each. The comparisons above
    // would still pass if screen and rules changed together; this fixed text catches a change in
    // the shuffle or the deal order.
    EXPECT_EQ(dealt, "5c 8h 8s 4h 6s Th 6h 9c Ks ");
    EXPECT_TRUE(table->getPlayerCards(1).empty());
}

// ---------------------------------------------------------------- mended faults

TEST_F(ThreeCardPokerFlow, chipsOpenByTheBalanceTheAreaAndTheAntesPlays) {
    struct Case {
        int64_t ante;  // hand 1's Ante before the balance is set
        int balance;
        int slot;  // the area selected
        std::array<bool, 7> lit;
    };
    // A chip on an Ante has to leave room for the larger Play as well. With 10 coins the 5 opens a
    // first Ante, since 5 + 5 = 10; with 9 it does not. On Pair Plus the existing Ante of 5
    // reserves 5 for its Play, so 10 coins leave 5 to spend and 9 leave 4.
    const Case cases[] = {
        {0, 9, kAnteSlot, {false, false, false, false, false, false, false}},  // 9 cannot open an Ante
        {5, 9, kAnteSlot, {true, false, false, false, false, false, false}},   // only the 1-coin chip
        {0, 10, kAnteSlot, {false, true, false, false, false, false, false}},
        {5, 10, kPairPlusSlot, {true, true, false, false, false, false, false}},
        {5, 9, kPairPlusSlot, {true, false, false, false, false, false, false}},  // 5 more would eat the Play
        {0, 9999, kAnteSlot, {false, true, true, true, true, true, false}},
        {0, 10000, kAnteSlot, {false, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "ante " << c.ante << ", balance " << c.balance << ", slot " << c.slot);
        // The table opens with plenty of coins so that the Ante can be placed whatever balance the
        // case asks for; the real figure is set afterwards and is not reduced by that Ante.
        setBalance(20000);
        ASSERT_NE(openTable(), nullptr);
        if (c.ante > 0) {
            ASSERT_TRUE(bet(0, kAnteSlot, c.ante));
        }
        setBalance(c.balance);
        ASSERT_TRUE(tapArea(1, kAnteSlot));  // select elsewhere, then the area: the chips follow the balance
        // Because hand 2's Ante was tapped in between, this tap selects the area. Tapping hand 1's
        // Ante while it was still selected would refund it and spoil the case.
        ASSERT_TRUE(tapArea(0, c.slot));
        for (int i = 0; i < 7; ++i) EXPECT_EQ(table->getChipButton(i)->isEnabled(), c.lit[i]) << "chip " << i;
    }
}

TEST_F(ThreeCardPokerFlow, chipsAlwaysLeaveThePlayOfEveryAnteInTheBalance) {
    setBalance(15);
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(0, kAnteSlot, 5));  // 10 left, 5 of them for its Play
    ASSERT_TRUE(tapArea(1, kAnteSlot));
    EXPECT_FALSE(table->getChipButton(1)->isEnabled()) << "a second ante of 5 would leave 5 for two Plays";
    ASSERT_TRUE(tapArea(0, kPairPlusSlot));
    // Pair Plus adds no Play of its own, so of the 10 coins left only 5 are reserved and a 5 still
    // fits.
    EXPECT_TRUE(table->getChipButton(1)->isEnabled());
    ASSERT_TRUE(tapChip(5));
    EXPECT_EQ(balance(), 5);
    EXPECT_FALSE(table->getChipButton(0)->isEnabled()) << "a 1-coin chip would eat the Play";
    ASSERT_TRUE(press(table->getDealButton()));
    ASSERT_TRUE(decide(0, true));
    // The reserved 5 pays for the Play exactly: 15 - 5 - 5 - 5 = 0.
    EXPECT_EQ(balance(), 0);
    ASSERT_TRUE(waitForReset());
    EXPECT_GE(balance(), 0);
}

TEST_F(ThreeCardPokerFlow, aHandWhosePlayTheBalanceCannotCoverCanOnlyFold) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(0, kAnteSlot, 100));
    ASSERT_TRUE(press(table->getDealButton()));
    setBalance(50);  // spent elsewhere meanwhile: the last guard
    // Waits for FOLD because PLAY does not come on in this round, and a wait for it would run out.
    ASSERT_TRUE(runUntil([&] { return table->getFoldButton()->isEnabled(); }));
    EXPECT_FALSE(table->getPlayButton()->isEnabled());
    table->getPlayButton()->activate();  // even a tap that reaches it takes nothing
    EXPECT_EQ(balance(), 50);
    EXPECT_EQ(table->getBet(0, kPlaySlot), 0);
    ASSERT_TRUE(press(table->getFoldButton()));
    ASSERT_TRUE(waitForReset());
    EXPECT_TRUE(table->isFolded(0));
    // The cards are not stacked here, and a folded hand may still earn an ante bonus, so the
    // expected balance is taken from what the table says it returned.
    EXPECT_EQ(balance(), 50 + table->getTotalReturned(0));
}

TEST_F(ThreeCardPokerFlow, rebetIsOfferedOnlyWhenTheBalanceCoversItsBetsAndTheirPlays) {
    struct Case {
        int startBalance;
        bool offered;
    };
    // Ante 10 and a Pair Plus of 5, lost with a fold: REBET needs 15 and the Play's 10.
    for (const Case c : {Case{15 + 25, true}, Case{15 + 24, false}}) {
        SCOPED_TRACE(c.startBalance);
        setBalance(c.startBalance);
        ASSERT_NE(openTable(), nullptr);
        ASSERT_TRUE(bet(0, kAnteSlot, 10));
        ASSERT_TRUE(bet(0, kPairPlusSlot, 5));
        table->stackDeck(dealOrder({"2h 7s 9d"}, "Ac Kd Qh"));
        ASSERT_TRUE(press(table->getDealButton()));
        ASSERT_TRUE(decide(0, false));
        ASSERT_TRUE(waitForReset());
        EXPECT_EQ(balance(), c.startBalance - 15);
        EXPECT_EQ(table->getRebetButton()->isEnabled(), c.offered);
        if (!c.offered) {
            // A REBET that cannot be paid for is not just switched off: the remembered bets are
            // cleared too.
            EXPECT_EQ(table->getLastBet(0, kAnteSlot), 0);
        }
    }
}

TEST_F(ThreeCardPokerFlow, aDealAskedWhileRebetIsOnOfferDealsNothingAndTakesNothing) {
    ASSERT_NE(openTable(), nullptr);
    foldTwoHands(10, 5);
    ASSERT_TRUE(table->getRebetButton()->isEnabled());
    const int64_t before = balance();
    const int games = gm->getNumberOfGamesPlayed();
    // Last round's bets still lie in the grid, staked by nobody: neither DEAL nor a deal asked for
    // them from elsewhere (a keyboard, a stale call) deals them.
    EXPECT_FALSE(table->getDealButton()->isEnabled());
    // Calls the deal directly, past the disabled button, so that the table's own check is tested.
    // The second that follows gives a wrongly started deal time to show.
    table->dealCards();
    run(1.0);
    EXPECT_EQ(table->phase(), table_kit::RoundPhase::betting);
    EXPECT_EQ(balance(), before);
    EXPECT_EQ(gm->getNumberOfGamesPlayed(), games);
    // REBET stakes them and deals.
    ASSERT_TRUE(press(table->getRebetButton()));
    // The stakes, 10 + 5, leave the balance with the tap itself, while the deal starts later and
    // has to be waited for.
    EXPECT_EQ(balance(), before - 15);
    ASSERT_TRUE(runUntil([&] { return table->isRoundInProgress(); }, 10));
}

TEST_F(ThreeCardPokerFlow, dealStaysLockedUntilTheLastRoundsCardsHaveLeft) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(0, kAnteSlot, 5));
    ASSERT_TRUE(press(table->getDealButton()));
    ASSERT_TRUE(decide(0, false));
    ASSERT_TRUE(waitForReset());
    ASSERT_TRUE(table->getRebetButton()->isEnabled());
    // A new Ante while REBET is on offer: the cards start to leave, DEAL slides in but stays off.
    ASSERT_TRUE(bet(1, kAnteSlot, 5));
    EXPECT_TRUE(table->isClearingCards());
    // Long enough for DEAL to come into place while the old cards are still on their way out,
    // which is the moment under test.
    run(0.7);
    EXPECT_TRUE(table->isClearingCards());
    EXPECT_FALSE(table->getDealButton()->isEnabled());
    table->getDealButton()->activate();
    EXPECT_FALSE(table->isRoundInProgress());
    ASSERT_TRUE(runUntil([&] { return !table->isClearingCards(); }, 3));
    EXPECT_TRUE(table->getDealButton()->isEnabled());
    ASSERT_TRUE(press(table->getDealButton()));
    ASSERT_TRUE(runUntil([&] { return table->getPlayerCards(1).size() == 3; }));
    // Hand 1's Ante belonged to the finished round and was dropped by the new bet, so this deal
    // goes to hand 2 alone.
    EXPECT_EQ(table->getPlayerCards(0).size(), 0u);
}

TEST_F(ThreeCardPokerFlow, anAnteOfOneIsRefundedAtDealAndSideBetsComeBackWithTheirAnte) {
    // With this flag set the table opens with its instructions showing; closing them takes two
    // presses and clears the flag.
    gm->setDescribed3C(true);
    ASSERT_NE(openTable(), nullptr);
    ASSERT_NE(table->getInstructionsPanel(), nullptr);
    // An Ante selected while the instructions are shown takes a 1-coin chip once they close.
    ASSERT_TRUE(tapArea(0, kAnteSlot));
    EXPECT_FALSE(table->getChipButton(0)->isEnabled());
    ASSERT_TRUE(press(table->getInstructionsPanel()));
    ASSERT_TRUE(press(table->getInstructionsPanel()));
    EXPECT_FALSE(gm->getDescribed3C());
    // This is how an Ante of 1 can come about, since the 1-coin chip normally needs an Ante above
    // 4. Once the coin is down, the chip goes off again and DEAL stays off.
    ASSERT_TRUE(tapChip(1));
    EXPECT_EQ(table->getBet(0, kAnteSlot), 1);
    EXPECT_FALSE(table->getChipButton(0)->isEnabled());
    EXPECT_FALSE(table->getDealButton()->isEnabled());

    // Hand 2: Ante and Pair Plus; tapping the selected Ante refunds both.
    ASSERT_TRUE(bet(1, kAnteSlot, 5));
    ASSERT_TRUE(bet(1, kPairPlusSlot, 25));
    EXPECT_EQ(balance(), 1000 - 31);
    // Pair Plus was the selected area, so the first tap selects the Ante and the second one
    // refunds it together with its side bet. The 30 returns, leaving 1000 - 1 = 999.
    ASSERT_TRUE(tapArea(1, kAnteSlot));
    ASSERT_TRUE(tapArea(1, kAnteSlot));
    EXPECT_EQ(table->getBet(1, kAnteSlot), 0);
    EXPECT_EQ(table->getBet(1, kPairPlusSlot), 0);
    EXPECT_EQ(table->stackCount(1, kPairPlusSlot), 0);
    EXPECT_EQ(balance(), 999);

    ASSERT_TRUE(bet(2, kAnteSlot, 5));
    ASSERT_TRUE(press(table->getDealButton()));
    // After hand 3's Ante of 5 the balance is 994, and the refund at the deal makes it 995. The
    // refunded Ante is also left out of the last bets, so REBET will not bring it back.
    EXPECT_EQ(balance(), 995) << "the ante of 1 is not dealt, so it comes back";
    EXPECT_EQ(table->getBet(0, kAnteSlot), 0);
    EXPECT_EQ(table->getLastBet(0, kAnteSlot), 0);
    ASSERT_TRUE(runUntil([&] { return table->getPlayerCards(2).size() == 3; }));
    EXPECT_TRUE(table->getPlayerCards(0).empty());
}

TEST_F(ThreeCardPokerFlow, aRoundTheAppDidNotFinishIsFinishedWithFoldsAndPaidOnceAtTheNextLaunch) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(placeBets({{0, kAnteSlot, 10}, {2, kAnteSlot, 5}, {2, kPairPlusSlot, 5}}));
    // Hand 2 has an empty text because it has no bet and takes no card; the order of the others
    // depends on that.
    table->stackDeck(dealOrder({"Ah Ad 7s", "", "2h 3h 4h"}, "Kc Kd 9c"));
    ASSERT_TRUE(press(table->getDealButton()));
    ASSERT_TRUE(decide(0, true));
    // The app ends while hand 3 decides: what the table saved is all the next launch has.
    ASSERT_TRUE(waitForDecision(2));
    // The stakes of 20 and hand 1's Play of 10 have been taken, and nothing has been returned yet.
    EXPECT_EQ(balance(), 1000 - 30);
    gm = relaunch();
    // Hand 1's aces beat the dealer's kings (ante and Play 1:1: 40); hand 3 is folded, which keeps
    // its ante bonus for the straight flush (25) and loses its Pair Plus.
    EXPECT_EQ(gm->getNumberOfCoins(), 970 + 65);
    EXPECT_FALSE(gm->getOpenRound().isOpen());
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 1035);
    EXPECT_EQ(storedInt("OPEN_ROUND"), 0);
    // A second launch finds the round closed. Paying it again would give 1100 instead of 1035.
    gm = relaunch();
    EXPECT_EQ(gm->getNumberOfCoins(), 1035) << "paid once";
}

TEST_F(ThreeCardPokerFlow, aRoundLeftByTheBackButtonIsPaidAsTheNextLaunchWouldPayIt) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(0, kAnteSlot, 10));
    ASSERT_TRUE(press(table->getDealButton()));
    ASSERT_TRUE(decide(0, true));
    ASSERT_TRUE(table->getRound().has_value());
    tcp::Round played = *table->getRound();
    // The cards are not stacked, so the expected amount comes from finishing a copy of the table's
    // round. It has to be taken before BACK is pressed, while the table and its round still exist.
    const int64_t returns = played.finishWithoutRisk().totalReturned;  // the Play stands
    ASSERT_TRUE(press(table->getBackButton()));
    EXPECT_FALSE(gm->getOpenRound().isOpen());
    // The 980 is what remains after the Ante and the Play of 10 each.
    EXPECT_EQ(gm->getNumberOfCoins(), 980 + returns);
    gm = relaunch();
    EXPECT_EQ(gm->getNumberOfCoins(), 980 + returns) << "paid once";
}

TEST_F(ThreeCardPokerFlow, aSettledRoundIsHeldInTheStoreUntilTheResetCreditsIt) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(0, kAnteSlot, 10));
    table->stackDeck(dealOrder({"Ah As 5d"}, "2c 7d 9h"));
    ASSERT_TRUE(press(table->getDealButton()));
    ASSERT_TRUE(decide(0, true));
    // Stops between the settlement and the reset, when the result is known but the coins have not
    // yet reached the balance.
    ASSERT_TRUE(runUntil([&] { return table->getSettlement(0).has_value(); }));
    ASSERT_TRUE(table->isRoundInProgress());
    // Dealer 9 high does not qualify: the Ante wins 10, the Play of 10 comes back.
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 980);
    // The 30 is the Ante's stake and win, 20, plus the returned Play of 10. It is stored apart
    // from the 980, so the winnings are on disk before they are credited.
    EXPECT_EQ(storedDouble("PENDING_CREDIT"), 30);
    ASSERT_TRUE(waitForReset());
    EXPECT_EQ(balance(), 1010);
    EXPECT_EQ(coins::pending(), 0);
    reloadStoreFromDisk();
    EXPECT_EQ(storedDouble("PENDING_CREDIT"), 0);
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 1010);
}

TEST_F(ThreeCardPokerFlow, theTenthGameAwardsTheAverageBetAndShowsItsNoticeOnce) {
    // Nine games are already counted, so the round below is the tenth and brings the award.
    gm->setNumberOfGamesPlayed(9);
    ASSERT_NE(openTable(), nullptr);
    ASSERT_NO_FATAL_FAILURE(foldTwoHands(30, 44));  // average (30 + 44) / 2 = 37
    EXPECT_TRUE(table->isAwardInProgress());
    EXPECT_EQ(gm->getShow10Hands(), false) << "the notice shows at once, and only once";
    const int64_t before = balance();
    // The award is in flight and not yet in the balance, so the 37 is added to the balance read
    // just before it.
    EXPECT_EQ(table->getRoundCoins().awardInFlight(), 37);
    ASSERT_TRUE(runUntil([&] { return !table->isAwardInProgress(); }, 20));
    EXPECT_EQ(balance(), before + 37);
    // The average starts afresh once its award has been paid.
    EXPECT_EQ(gm->getAverageBetPerHand(), 0);
    EXPECT_EQ(table->getBalanceLabel()->getString(), screen_kit::balanceText(balance()));
    EXPECT_EQ(missingAssets(), std::vector<std::string>{});
}

TEST_F(ThreeCardPokerFlow, anAwardInFlightIsCreditedWhenTheTableIsLeft) {
    gm->setNumberOfGamesPlayed(19);
    ASSERT_NE(openTable(), nullptr);
    ASSERT_NO_FATAL_FAILURE(foldTwoHands(10, 30));  // average 20
    ASSERT_TRUE(table->isAwardInProgress());
    EXPECT_EQ(balance(), 960);
    ASSERT_TRUE(press(table->getBackButton()));
    // Leaving credits the 20 at once instead of waiting for the coins to land: 960 + 20 = 980.
    EXPECT_EQ(balance(), 980);
    EXPECT_EQ(gm->getAverageBetPerHand(), 0);
    // The scene is being left, so the pointer is dropped before time runs on and must not be used
    // again.
    table = nullptr;
    run(6.0);
    EXPECT_EQ(balance(), 980) << "the coins that were in the air pay nothing more";
    EXPECT_EQ(coins::pending(), 0);
}

TEST_F(ThreeCardPokerFlow, amountsSaturateAtTheLargestBalance) {
    // Leaves room for 100,000 more coins. The 30,000 staked during the round widens that to
    // 130,000, far less than the win.
    setBalance(INT_MAX - 100000);
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(placeBets({{0, kAnteSlot, 5000}, {0, kPairPlusSlot, 10000}, {0, kSixCardSlot, 10000}}));
    // The player's Th Jh Qh and the dealer's Kh Ah together make the royal flush that the six-card
    // bet pays on.
    table->stackDeck(dealOrder({"Th Jh Qh"}, "Kh Ah 2c"));
    ASSERT_TRUE(press(table->getDealButton()));
    ASSERT_TRUE(decide(0, true));
    ASSERT_TRUE(waitForReset());
    // 10,000 x 1000 on the royal flush alone is far beyond the balance's room.
    EXPECT_EQ(balance(), INT_MAX);
    EXPECT_EQ(table->getSettlement(0)->sixCardWinnings, 10000000);
    // A sum that wrapped around would turn negative, so staying above zero shows that these totals
    // are limited as well.
    EXPECT_GT(gm->getTotalWinnings(gameThreeCardPoker), 0);
    EXPECT_GT(gm->getLargestSingleWin(), 0);
}

TEST_F(ThreeCardPokerFlow, noChipOrAreaOpensWhileARoundIsDealt) {
    gm->setDescribed3C(true);
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(0, kAnteSlot, 25));
    ASSERT_TRUE(press(table->getDealButton()));
    ASSERT_TRUE(decide(0, true));
    // Checked after the hand's last decision, when no choice is pending but the round is still
    // running.
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(table->getChipButton(i)->isEnabled()) << i;
    // Instructions closed during the round do not reopen betting either.
    ASSERT_TRUE(press(table->getInstructionsPanel()));
    ASSERT_TRUE(press(table->getInstructionsPanel()));
    EXPECT_FALSE(table->getBettingArea(0, kAnteSlot)->isEnabled());
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(table->getChipButton(i)->isEnabled()) << i;
    // The Play still equals the Ante of 25: neither the chips nor the panel has altered the bets.
    EXPECT_EQ(table->getBet(0, kPlaySlot), 25);
    ASSERT_TRUE(waitForReset());
}

// ---------------------------------------------------------------- table furniture

TEST_F(ThreeCardPokerFlow, payoutButtonsShowForTheHandsPlayedAndLeaveWithTheCards) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(0, kAnteSlot, 5));
    ASSERT_TRUE(bet(2, kAnteSlot, 5));
    ASSERT_TRUE(press(table->getDealButton()));
    ASSERT_TRUE(decide(0, false));
    ASSERT_TRUE(decide(2, false));
    ASSERT_TRUE(waitForReset());
    // Gives the short animation time to end before visibility and scale are read; the later waits
    // of this length do the same.
    run(0.3);
    EXPECT_TRUE(table->getPayoutButton(0)->isVisible());
    EXPECT_FALSE(table->getPayoutButton(1)->isVisible());
    EXPECT_TRUE(table->getPayoutButton(2)->isVisible());
    ASSERT_TRUE(press(table->getPayoutButton(2)));
    run(0.3);
    EXPECT_TRUE(table->getHandPayout(2)->isVisible());
    EXPECT_FLOAT_EQ(table->getHandPayout(2)->getScale(), 1.f);
    ASSERT_TRUE(press(table->getHandPayout(2)));
    run(0.3);
    EXPECT_FALSE(table->getHandPayout(2)->isVisible());
    // Opens the panel again so that the next tap has one to remove. The checks after that tap run
    // without a wait, so the panel and the buttons must vanish at once.
    ASSERT_TRUE(press(table->getPayoutButton(2)));
    // The first tap of the next round takes the cards and every panel away.
    ASSERT_TRUE(tapArea(1, kAnteSlot));
    EXPECT_FALSE(table->getPayoutButton(0)->isVisible());
    EXPECT_FALSE(table->getHandPayout(2)->isVisible());
}

TEST_F(ThreeCardPokerFlow, aSideBetNeedsAnAnteAboveFour) {
    ASSERT_NE(openTable(), nullptr);
    // Empties the list of played sounds, so the refusal found below can only come from this tap.
    engine::Audio::instance().clearPlayed();
    // The tap itself arrives and succeeds; the refusal shows in the unchanged selection and in the
    // sound.
    EXPECT_TRUE(tapArea(0, kPairPlusSlot));
    EXPECT_EQ(table->getSelectedArea(), table_kit::noBettingArea);
    bool refused = false;
    for (const auto& p : engine::Audio::instance().played())
        refused |= p.file == "sound/MenuSoundNotEnoughCoin.wav";
    EXPECT_TRUE(refused);
    ASSERT_TRUE(tapArea(0, kAnteSlot));
    EXPECT_FALSE(table->getChipButton(0)->isEnabled()) << "the 1-coin chip opens only on an Ante above 4";
    ASSERT_TRUE(tapChip(5));
    EXPECT_TRUE(table->getChipButton(0)->isEnabled());
    EXPECT_TRUE(table->getDealButton()->isEnabled());
    ASSERT_TRUE(tapArea(0, kSixCardSlot));
    // The Ante is 5 by now, so a side area can be selected where the first attempt was refused.
    EXPECT_EQ(table->getSelectedArea(), tcp::layout::areaTag(0, kSixCardSlot));
}

}  // namespace

namespace {

// Taps by world point, as a finger would: every area and chip answers at its own centre.
TEST_F(ThreeCardPokerFlow, everyAreaAndChipAnswersATapAtItsCentre) {
    ASSERT_NE(openTable(), nullptr);
    // Taps through the director at a point on the screen instead of pressing the node, so a node
    // lying over the centre would take the tap and fail the test. One frame is run after each tap.
    auto tapCentre = [](engine::Node* n) {
        const engine::Size s = n->getContentSize();
        engine::Director::instance().tap(n->convertToWorldSpace({0.5f * s.width, 0.5f * s.height}));
        engine::Director::instance().tick(kFrame);
    };
    for (int h = 0; h < 3; ++h) {
        tapCentre(table->getBettingArea(h, kAnteSlot));
        EXPECT_EQ(table->getSelectedArea(), tcp::layout::areaTag(h, kAnteSlot));
        tapCentre(table->getChipButton(1));
        EXPECT_EQ(table->getBet(h, kAnteSlot), 5) << h;
        // The order matters: a side area can be selected only because the hand's Ante of 5 has
        // just been placed.
        for (int slot : {kPairPlusSlot, kSixCardSlot}) {
            tapCentre(table->getBettingArea(h, slot));
            EXPECT_EQ(table->getSelectedArea(), tcp::layout::areaTag(h, slot)) << h << " " << slot;
        }
    }
    tapCentre(table->getDealButton());
    EXPECT_TRUE(table->isRoundInProgress());
}

}  // namespace

namespace {

TEST_F(ThreeCardPokerFlow, withoutAnyArtTheTableOpensLogsWhatIsMissingAndLeaves) {
    // The art has to be gone before the table opens. The other files, sounds among them, stay in
    // place.
    for (const auto& entry : fs::recursive_directory_iterator(resourceRoot())) {
        const auto ext = entry.path().extension();
        if (ext == ".plist" || ext == ".png" || ext == ".jpg") fs::remove(entry.path());
    }
    ASSERT_NE(openTable(), nullptr);
    EXPECT_FALSE(missingAssets().empty());
    // Without its picture a chip button is not created, so no bet can be placed here and the test
    // goes on to BACK, which still works.
    EXPECT_EQ(table->getChipButton(0), nullptr);
    run(1.0);
    ASSERT_TRUE(press(table->getBackButton()));
    table = nullptr;
    run(1.0);
    EXPECT_EQ(engine::Director::instance().getRunningScene()->getTag(), sceneGameSelection);
    // Nothing was staked, so opening and leaving the bare table must cost nothing.
    EXPECT_EQ(balance(), 1000);
}

}  // namespace
