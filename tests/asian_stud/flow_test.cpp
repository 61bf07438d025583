// The Asian Stud table driven headless: a whole round, the mended faults and what every table must keep.
#include <gtest/gtest.h>

#include <algorithm>

#include "TableFixture.h"

using namespace asp_test;

namespace {

using Lines = std::array<const char*, 4>;  // Bonus, Ante, Play, Total

// Drives one table through taps and button presses, in the order the round needs: open, bet, stack
// the deck, deal, decide for each dealt hand, wait for the reset. The expected balances start from
// 1000 unless a test sets its own, so a change to that default shifts nearly every figure below.
class AsianStudFlow : public TableFixture {
  protected:
    // Compares the four result labels of one hand in the order of Lines. The checks are EXPECTs,
    // so one wrong label does not hide the others, and the message counts hands and lines from 1.
    void expectLines(int hand, const Lines& lines) {
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(table->getResultLabel(hand, n)->getString(), lines[n])
                << "hand " << hand + 1 << " line " << n + 1;
    }
    /// One hand with a 10 Ante, dealt, decided and left to settle.
    void playOneHand(const std::string& hand, const std::string& dealer, bool play) {
        // The deck is stacked after the bet and before DEAL, so the round draws the given cards.
        // With play true the hand stakes 10 for its Ante and another 10 for its Play.
        ASSERT_TRUE(bet(0, kAnteSlot, 10));
        table->stackDeck(dealOrder({hand}, dealer));
        ASSERT_TRUE(press(table->getDealButton()));
        ASSERT_TRUE(decide(0, play));
    }
};

// Hand 1: a flush of hearts, 2 8 K over 4 5 (9 points); hand 2 does not qualify and folds; hand 3:
// 9 8 3 over K Q (10 points). The dealer: 7 3 T over 2 4 (6 points).
const std::vector<std::string> kHands{"2h 8h Kh 4h 5h", "3s 4d 9c 6s 2d", "Kc Qc 9d 8s 3h"};
// A hand qualifies when three cards add up to a multiple of ten, with ten and faces as 10; the
// other two give the points. Here 7 + 3 + 10 = 20 leaves 2 + 4 = 6. Tests that quote 9 against 6
// depend on this hand.
const char* kDealer = "7s 3c Td 2c 4c";

// Follows the balance through each step of a round: stakes leave at the bet, a Bonus win arrives
// during the hand's turn, each Play leaves at its decision, and the rest is paid by the reset.
TEST_F(AsianStudFlow, threeHandsWithAFoldAndABonusWinArePaidLabelledAndSaved) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(placeBets({{0, kAnteSlot, 25},
                           {0, kBonusSlot, 10},
                           {1, kAnteSlot, 10},
                           {2, kAnteSlot, 5},
                           {2, kBonusSlot, 5}}));
    EXPECT_EQ(balance(), 1000 - 55);
    EXPECT_EQ(table->stackCount(1, kAnteSlot), 2);  // 5 + 5
    EXPECT_EQ(table->getBetLabel(0, kBonusSlot)->getString(), "$10");

    // 945 is the balance once the 55 in stakes has left it. The wrapper ends the test here if the
    // helper fails fatally, because the checks below need a dealt round.
    ASSERT_NO_FATAL_FAILURE(dealSavingTheStakes(dealOrder(kHands, kDealer), 945));

    // Hand 1's turn: its points show and its flush pays 25 x 10 at once, before the decision.
    ASSERT_TRUE(waitForDecision(0));
    EXPECT_EQ(table->getPointsLabel(0)->getString(), "9");
    // The Play costs as much as the Ante, so the reminder shows 25 for this hand.
    EXPECT_EQ(table->getPlayReminderLabel()->getString(), "$25");
    ASSERT_TRUE(runUntil([&] { return table->payoutCount(0, kBonusSlot) > 0; }, 1));
    // The 260 is the 250 win plus the Bonus stake of 10; the payout chips counted next stand for
    // the win alone.
    EXPECT_EQ(balance(), 945 + 260);
    EXPECT_EQ(table->payoutCount(0, kBonusSlot), 4);  // 250: 100, 100, 25, 25
    ASSERT_TRUE(decide(0, true));
    EXPECT_EQ(balance(), 1205 - 25);
    EXPECT_EQ(table->stackCount(0, kPlaySlot), 1);
    ASSERT_TRUE(decide(1, false));
    EXPECT_TRUE(table->getFoldMarker(1)->isVisible());
    EXPECT_EQ(table->getPointsLabel(1)->getString(), "No Qualify");
    ASSERT_TRUE(decide(2, true));
    // Hand 3's Play takes 5 from 1180. Its Bonus stake left the balance at the bet, so losing it
    // changes nothing here.
    EXPECT_EQ(balance(), 1175) << "hand 3's Bonus is lost";
    // The dealer's cards must still be face down right after the last decision.
    for (int c = 0; c < 5; ++c)
        EXPECT_FALSE(screen_kit::cardFace(table->getDealerCardSprite(c))->isVisible());

    ASSERT_TRUE(waitForReset());
    EXPECT_EQ(table->getPointsLabel(asp::kDealerRow)->getString(), "6");
    EXPECT_EQ(table->getPointsLabel(2)->getString(), "10");
    // Hand 1 by 3 points 1:1 (100 back), hand 3 by 4 points 2:1 (30 back).
    EXPECT_EQ(balance(), 1175 + 130);
    // These labels show net results, not coins returned: hand 1 gets 100 back for Ante and Play
    // but shows 25 + 25, and with the Bonus 250 that makes 300. The three totals, 300 - 10 + 15,
    // give the 305 stored below.
    expectLines(0, {"$250", "$25", "$25", "$300"});
    expectLines(1, {"--", "-$10", "$0 (Fold)", "-$10"});
    expectLines(2, {"-$5", "$10", "$10", "$15"});
    // The winning margins were 3 and 4 points, so the first two achievements unlock and the third
    // stays locked.
    EXPECT_TRUE(unlocked("asp_1_3"));
    EXPECT_TRUE(unlocked("asp_4_6"));
    EXPECT_FALSE(unlocked("asp_7_9"));
    for (int h = 0; h < 3; ++h) {
        EXPECT_TRUE(table->getResultButton(h)->isVisible());
        for (int slot : {kAnteSlot, kPlaySlot, kBonusSlot}) {
            EXPECT_EQ(table->stackCount(h, slot), 0);
            EXPECT_EQ(table->payoutCount(h, slot), 0);
        }
    }
    EXPECT_TRUE(table->getRebetButton()->isEnabled());

    // Reads the store again from disk, so the values below prove what was saved and not just what
    // is in memory.
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 1305);
    EXPECT_EQ(storedInt("TOTAL_ASP"), 305);
    EXPECT_EQ(storedInt("LARGEST_SINGLE"), 300);
    // The round staked 85 in all: 40 in Antes, 15 in Bonuses and 30 in Plays. Spread over three
    // hands in whole numbers that is 28, and the folded hand counts as one of the three.
    EXPECT_EQ(storedInt("AVERAGE_BET"), 85 / 3);
    EXPECT_EQ(storedInt("OPEN_ROUND"), 0);
    EXPECT_EQ(coins::pending(), 0);
}

TEST_F(AsianStudFlow, theQualifyingCardsAreLaidThreeOverTwoAndAHandThatDoesNotQualifyStays) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(0, kAnteSlot, 10));
    ASSERT_TRUE(bet(1, kAnteSlot, 10));
    table->stackDeck(dealOrder({kHands[0], kHands[1]}, kDealer));
    ASSERT_TRUE(press(table->getDealButton()));
    ASSERT_TRUE(decide(0, true));
    // Gives the cards time to reach their places before their positions are read.
    run(1.0);
    // 2 8 K on top (positions 0, 1, 2), 4 5 below and in front.
    const float top = table->getPlayerCardSprite(0, 0)->getPositionY();
    for (int c : {1, 2}) EXPECT_FLOAT_EQ(table->getPlayerCardSprite(0, c)->getPositionY(), top);
    for (int c : {3, 4}) {
        EXPECT_LT(table->getPlayerCardSprite(0, c)->getPositionY(), top);
        EXPECT_GT(table->getPlayerCardSprite(0, c)->getLocalZOrder(),
                  table->getPlayerCardSprite(0, 0)->getLocalZOrder());
    }
    EXPECT_LT(table->getPlayerCardSprite(0, 0)->getPositionX(),
              table->getPlayerCardSprite(0, 2)->getPositionX());
    EXPECT_TRUE(table->getPointsBanner(0)->isVisible());
    // Hand 2 does not qualify: its cards keep their row.
    ASSERT_TRUE(decide(1, false));
    // The first card's height serves as the reference, so the check holds wherever the layout puts
    // the row.
    const float row = table->getPlayerCardSprite(1, 0)->getPositionY();
    for (int c = 1; c < 5; ++c) EXPECT_FLOAT_EQ(table->getPlayerCardSprite(1, c)->getPositionY(), row);
    EXPECT_TRUE(table->getPointsBanner(1)->isVisible());
    ASSERT_TRUE(waitForReset());
}

// The dealer's failure to qualify settles the hand although the player does not qualify either.
// From 1000, 20 is staked and 30 comes back: the Ante with its 10 win, and the Play of 10
// unchanged.
TEST_F(AsianStudFlow, aDealerWhoDoesNotQualifyPaysTheAnteAndReturnsThePlay) {
    ASSERT_NE(openTable(), nullptr);
    playOneHand("Ac Ad 3c 3d 7h", "2c 2s 2d 5c 9h", true);  // neither qualifies
    ASSERT_TRUE(waitForReset());
    EXPECT_EQ(table->getPointsLabel(asp::kDealerRow)->getString(), "No Qualify");
    expectLines(0, {"--", "$10", "$0 (No Qlfy)", "$10"});
    EXPECT_EQ(balance(), 1010);
}

TEST_F(AsianStudFlow, aHandWhosePlayTheBalanceCannotCoverCanOnlyFold) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(0, kAnteSlot, 100));
    table->stackDeck(dealOrder({kHands[0]}, kDealer));
    ASSERT_TRUE(press(table->getDealButton()));
    // Coins spent elsewhere meanwhile (another device of the same account, a restore): 50 remain.
    setBalance(50);
    // FOLD becoming enabled marks the start of the turn; checking PLAY earlier would prove
    // nothing, as both could still be waiting for the deal. The Play would cost 100 and only 50 is
    // left.
    ASSERT_TRUE(runUntil([&] { return table->getFoldButton()->isEnabled(); }));
    EXPECT_FALSE(table->getPlayButton()->isEnabled());
    EXPECT_FALSE(press(table->getPlayButton()));
    ASSERT_TRUE(press(table->getFoldButton()));
    ASSERT_TRUE(waitForReset());
    EXPECT_EQ(balance(), 50);
}

// A chip is accepted only while the balance left still covers a Play for the Antes on the table.
// With 30 coins, an Ante of 15 leaves exactly its Play, so neither a larger Ante nor a Bonus of 1
// fits.
TEST_F(AsianStudFlow, chipsAndRebetKeepThePlayOfEveryAnteInTheBalance) {
    setBalance(30);
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(0, kAnteSlot, 15));  // 15 staked, 15 kept for its Play
    EXPECT_FALSE(tapChip(5)) << "another 5 would take part of the Play";
    ASSERT_TRUE(tapArea(0, kBonusSlot));
    EXPECT_FALSE(tapChip(1)) << "the 15 left are the Play";
    table->stackDeck(dealOrder({kHands[1]}, kDealer));
    ASSERT_TRUE(press(table->getDealButton()));
    ASSERT_TRUE(decide(0, true));  // the Play is there to take
    EXPECT_EQ(balance(), 0);
    ASSERT_TRUE(waitForReset());
    EXPECT_FALSE(table->getRebetButton()->isEnabled()) << "the hand lost: nothing left for its bets";
    EXPECT_EQ(balance(), 0);
}

TEST_F(AsianStudFlow, refundingAnAnteRefundsItsBonusAndBetsOfUndealtHandsComeBackAtDeal) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(1, kAnteSlot, 25));
    ASSERT_TRUE(bet(1, kBonusSlot, 10));
    // The Bonus area was selected last, so the first tap only moves the selection to the Ante. A
    // tap on the area already selected takes its bet back, and the Bonus goes with it since it
    // cannot stand without an Ante.
    ASSERT_TRUE(tapArea(1, kAnteSlot));  // select it again
    ASSERT_TRUE(tapArea(1, kAnteSlot));  // and take it back
    EXPECT_EQ(table->getBet(1, kAnteSlot), 0);
    EXPECT_EQ(table->getBet(1, kBonusSlot), 0);
    EXPECT_EQ(table->stackCount(1, kBonusSlot), 0);
    EXPECT_EQ(balance(), 1000);
    EXPECT_FALSE(table->getDealButton()->isEnabled());
}

TEST_F(AsianStudFlow, dealStaysLockedUntilTheLastRoundsCardsHaveLeft) {
    ASSERT_NE(openTable(), nullptr);
    playOneHand(kHands[0], kDealer, true);
    ASSERT_TRUE(waitForReset());
    ASSERT_TRUE(tapArea(1, kAnteSlot));  // withdraws REBET; the cards start to leave
    ASSERT_TRUE(tapChip(5));
    // A new bet is already down, yet DEAL must wait until the old cards are gone.
    EXPECT_TRUE(table->isClearingCards());
    EXPECT_FALSE(table->getDealButton()->isEnabled());
    EXPECT_FALSE(press(table->getDealButton()));
    ASSERT_TRUE(runUntil([&] { return !table->isClearingCards(); }, 5));
    ASSERT_TRUE(runUntil([&] { return table->getDealButton()->isEnabled(); }, 1));
    // Once clearing ends, the old hand's sprites carry no face and its points banner is hidden,
    // ready for new cards.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(screen_kit::cardFace(table->getPlayerCardSprite(0, c)), nullptr);
    EXPECT_FALSE(table->getPointsBanner(0)->isVisible());
}

TEST_F(AsianStudFlow, aRoundTheAppDidNotFinishIsFinishedWithFoldsAndItsBonusPaidOnce) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(
        placeBets({{0, kAnteSlot, 10}, {0, kBonusSlot, 10}, {1, kAnteSlot, 10}, {1, kBonusSlot, 10}}));
    // Hand 1 holds five of a kind; hand 2 a flush. The app ends during hand 1's turn, after its Bonus.
    table->stackDeck(dealOrder({"Jk Kh Ks Kd Kc", "2s 8s Qs 4s 5s"}, kDealer));
    ASSERT_TRUE(press(table->getDealButton()));
    ASSERT_TRUE(runUntil([&] { return table->payoutCount(0, kBonusSlot) > 0; }));
    // The stakes of 40 leave 960. The five of a kind then returns 30000 plus its stake of 10.
    EXPECT_EQ(balance(), 960 + 30010);
    // Starting again finishes the saved round: both Antes are lost to the folds, and only the
    // Bonus not yet paid is added. The second relaunch finds no open round, so the total must stay
    // the same.
    gm = relaunch();
    // Both hands fold: the five of a kind is not paid again, the flush's Bonus (260) is.
    EXPECT_EQ(gm->getNumberOfCoins(), 960 + 30010 + 260);
    EXPECT_FALSE(gm->getOpenRound().isOpen());
    gm = relaunch();
    EXPECT_EQ(gm->getNumberOfCoins(), 960 + 30010 + 260) << "paid once";
}

TEST_F(AsianStudFlow, aSettledRoundIsPaidEvenWhenTheAppEndsBeforeTheReset) {
    ASSERT_NE(openTable(), nullptr);
    playOneHand(kHands[0], kDealer, true);  // 9 against 6: 40 back
    // Stops at the moment the result is known but the coins are not yet in the balance: 1000 less
    // Ante and Play is 980. The relaunch must add the 40 that was due.
    ASSERT_TRUE(runUntil([&] { return table->getSettlement().has_value(); }));
    EXPECT_EQ(balance(), 980);
    gm = relaunch();
    EXPECT_EQ(gm->getNumberOfCoins(), 1020);
    EXPECT_FALSE(gm->getOpenRound().isOpen());
}

TEST_F(AsianStudFlow, leavingReturnsUndealtBetsAndClearsTheListeners) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(0, kAnteSlot, 25));
    ASSERT_TRUE(bet(0, kBonusSlot, 5));
    EXPECT_EQ(balance(), 970);
    ASSERT_TRUE(press(table->getBackButton()));
    // Going back leaves the table scene, so the pointer is dropped before time runs on and the
    // scene goes away.
    table = nullptr;
    run(1.0);
    EXPECT_EQ(balance(), 1000);
    EXPECT_EQ(coins::pending(), 0);
    EXPECT_EQ(plugins::AdMob::getListener(), nullptr);
    EXPECT_EQ(plugins::Chartboost::getListener(), nullptr);
    EXPECT_EQ(plugins::GameService::getListener(), nullptr);
    const auto& cached = plugins::AdMob::cachedRequests();
    EXPECT_NE(std::find(cached.begin(), cached.end(), "video"), cached.end()) << "back caches the video";
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 1000);
}

TEST_F(AsianStudFlow, aBonusNeedsItsAnteAndPlayAreasTakeNoChips) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(0, kAnteSlot, 5));
    // Hand 3 has no Ante, so the tap on its Bonus leaves the selection alone and plays the refusal
    // sound once.
    ASSERT_TRUE(tapArea(2, kBonusSlot));
    EXPECT_NE(table->getSelectedArea(), asp::layout::areaTag(2, kBonusSlot));
    EXPECT_EQ(playedCount("sound/MenuSoundNotEnoughCoin.wav"), 1);
    ASSERT_TRUE(tapArea(0, kPlaySlot));
    // The tap on the Play area is ignored too: hand 1's Ante is still the selected area.
    EXPECT_EQ(table->getSelectedArea(), asp::layout::areaTag(0, kAnteSlot));
}

TEST_F(AsianStudFlow, theInstructionsShowOnAFirstVisitAndTwoTapsCloseThem) {
    // True means the instructions are still to be shown; closing them sets the flag back to false.
    // It must be set before the table opens.
    gm->setDescribedAP(true);
    ASSERT_NE(openTable(), nullptr);
    ASSERT_NE(table->getInstructionsPanel(), nullptr);
    EXPECT_TRUE(table->getInstructionsPanel()->isVisible());
    ASSERT_TRUE(press(table->getInstructionsPanel()));
    ASSERT_TRUE(press(table->getInstructionsPanel()));
    run(0.5);
    EXPECT_FALSE(table->getInstructionsPanel()->isVisible());
    EXPECT_FALSE(gm->getDescribedAP());
}

TEST_F(AsianStudFlow, theTenthGamePaysTheAverageBetWithCoinsThatTakeOffAQuarterSecondAfterTheReset) {
    // Nine games are already counted, so the round played here is the tenth.
    gm->setNumberOfGamesPlayed(9);
    gm->setShow10Hands(true);
    ASSERT_NE(openTable(), nullptr);
    playOneHand(kHands[0], kDealer, true);  // 9 against 6: 40 back; the average bet is 10 + 10
    ASSERT_TRUE(waitForReset());
    EXPECT_TRUE(table->isAwardInProgress());
    // The award is already in progress at the reset, but its coins, found by tag 6000, appear only
    // after the quarter second; 0.3 runs just past it.
    EXPECT_EQ(table->getChildByTag(6000), nullptr);
    run(0.3);
    EXPECT_NE(table->getChildByTag(6000), nullptr) << "the coins are flying";
    ASSERT_TRUE(runUntil([&] { return !table->isAwardInProgress(); }, 20));
    // The round itself ends at 1000 - 20 + 40 = 1020, and the award adds the average bet of 20.
    EXPECT_EQ(balance(), 1020 + 20);
    EXPECT_FALSE(gm->getShow10Hands()) << "the notice shows once";
}

}  // namespace
