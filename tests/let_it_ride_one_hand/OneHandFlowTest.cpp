// The one-hand table played headless: from the splash screen into rounds and their settlement.
#include <set>

#include "OneHandFixture.h"
#include "shell/Quenmoor.h"
#include "table_kit/TableKit.h"

using namespace one_hand_test;

TEST_F(LetItRideOneHand, theSplashLeadsToTheTableWhereARoundIsDealtDecidedAndSettledByTheRules) {
    engine::Director::instance().runWithScene(app::createSceneFor(sceneSplash));
    advance(1.25 + 0.3 + 0.1);
    Table* t = running();
    // This pointer is set only if the splash has handed over to the table by now, so it is checked
    // before anything uses it.
    ASSERT_NE(t, nullptr);
    // First visit: the instructions lie over the table; two taps close them for good.
    ASSERT_TRUE(t->getInstructionsPanel()->isVisible());
    tap(t->getInstructionsPanel());
    tap(t->getInstructionsPanel());
    advance(0.4);
    EXPECT_FALSE(t->getInstructionsPanel()->isVisible());
    EXPECT_FALSE(gm->getDescribedLIR());

    // Two 5 chips make 10 on each of the three circles. That costs 30 of the 120 coins at the
    // start and leaves 90.
    betMain(t, 5, 2);
    EXPECT_EQ(t->getBet(0, 0), 10);
    EXPECT_EQ(t->getStackCount(0, 0), 2);
    // The label of the third circle is read although the chips were placed by way of the first,
    // which shows that a main bet covers all three.
    EXPECT_EQ(t->getBetLabel(0, 2)->getString(), "$10");
    // Every chip is saved at once.
    EXPECT_EQ(engine::Settings::instance().getInt("NUMBER_OF_COINS"), 90);
    betThreeCard(t, 5);
    tap(t->getArea(0, lir::kBonusSlot));
    EXPECT_GT(t->getBet(0, lir::kBonusSlot), 0);
    // 30 on the circles, 5 on the three-card bonus and 1 on the Bonus leave 84 coins.
    EXPECT_EQ(balance(), 120 - 30 - 5 - 1);
    EXPECT_TRUE(t->getDealButton()->isEnabled());

    deal(t);
    EXPECT_TRUE(t->isRoundInProgress());
    // Three player cards and two dealer cards have left the deck: 52 - 5 = 47.
    EXPECT_EQ(t->cardsInDeck(), 47u);
    // The game is counted at the deal, not when the round is settled.
    EXPECT_EQ(gm->getNumberOfGamesPlayed(), 1);
    EXPECT_EQ(t->getStackCount(0, lir::kBonusSlot), 0) << "the Bonus chip leaves at the deal";
    const auto dealtCards = handCards(t);
    // A set drops duplicates, so five entries prove that no card was dealt twice.
    std::set<std::pair<int, int>> seen(dealtCards.begin(), dealtCards.end());
    EXPECT_EQ(seen.size(), 5u);
    // The dealer cards arrive face down.
    EXPECT_FALSE(screen_kit::cardFace(t->getCard(3))->isVisible());
    EXPECT_TRUE(t->getLetItRideButton()->isEnabled());

    decide(t, true);
    EXPECT_TRUE(screen_kit::cardFace(t->getCard(3))->isVisible());
    decide(t, true);
    // The expected result comes straight from the rules, using the cards really dealt and three
    // circles of 10, since both decisions let the bet ride. It is worked out before the round is
    // reset.
    const lir::HandSettlement expected = oracle(t, 10, {10, 10, 10}, true, 5);
    settle(t);
    EXPECT_FALSE(t->isRoundInProgress());
    EXPECT_EQ(t->getSettlement(0).fiveCardResult, expected.fiveCardResult);
    EXPECT_EQ(t->getSettlement(0).threeCardResult, expected.threeCardResult);
    EXPECT_EQ(t->getSettlement(0).totalReturned, expected.totalReturned);
    // The 84 coins left after betting already lack the stakes, so the total returned, which
    // includes them, is simply added.
    EXPECT_EQ(balance(), 84 + expected.totalReturned);
    EXPECT_EQ(engine::Settings::instance().getInt("NUMBER_OF_COINS"), balance());
    // The return has reached the balance, so nothing may stay pending for the next launch to pay
    // again.
    EXPECT_EQ(coins::pending(), 0);
    EXPECT_EQ(gm->getLargestSingleWin(), expected.totalReturned);
    EXPECT_EQ(t->getBalanceLabel()->getString(), screen_kit::balanceText(balance()));
    for (int slot = 0; slot < lir::kSlots; ++slot) EXPECT_EQ(t->getPayoutChipCount(0, slot), 0);
    // The cards stay where they were dealt; REBET is offered while the balance covers the bets.
    EXPECT_EQ(t->getCard(0)->getPositionY(), 0.165f * 768);
    // The same bets cost 30 + 5 + 1 = 36 again, so more than 35 coins are needed.
    EXPECT_EQ(t->getRebetButton()->isEnabled(), balance() > 35);
}

// The pair holds the two decisions in order: true lets the bet ride, false pulls a circle back.
class LetItRideOneHandDecisions : public LetItRideOneHand,
                                  public ::testing::WithParamInterface<std::pair<bool, bool>> {};

TEST_P(LetItRideOneHandDecisions, eachPullTakesBackOneCircleAtOnceAndTheRestIsSettledByTheRules) {
    const auto [first, second] = GetParam();
    Table* t = openPlaying();
    // One 25 chip costs 75 of the 120 coins, so 45 are left as the starting point for the
    // pull-backs.
    betMain(t, 25);
    deal(t);
    const int64_t before = balance();
    decide(t, first);
    EXPECT_EQ(balance(), before + (first ? 0 : 25));
    EXPECT_EQ(t->getBet(0, 2), first ? 25 : 0) << "the first PULL takes the third circle";
    decide(t, second);
    // LET IT RIDE then PULL keeps circles 1 and 2; two PULLs keep circle 1 alone.
    const std::array<int64_t, 3> circles{25, (first || second) ? 25 : 0, (first && second) ? 25 : 0};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t->getBet(0, i), circles[i]) << i;
    // Two pulls give back 50, so the balance goes from 45 to 95 before the remaining circle is
    // settled.
    const int pulls = (first ? 0 : 1) + (second ? 0 : 1);
    EXPECT_EQ(balance(), before + 25 * pulls);
    // The rules are given only the circles that still stand, so a pulled circle that was paid
    // anyway would show up in the balance below.
    const lir::HandSettlement expected = oracle(t, 25, circles, false, 0);
    settle(t);
    EXPECT_EQ(balance(), before + 25 * pulls + expected.totalReturned);
}

// The four pairs cover all combinations of two decisions.
INSTANTIATE_TEST_SUITE_P(LetItRideOrPull, LetItRideOneHandDecisions,
                         ::testing::Values(std::pair{true, true}, std::pair{false, true},
                                           std::pair{true, false}, std::pair{false, false}));

TEST_F(LetItRideOneHand, aDecisionButtonAnswersOncePerDealerCard) {
    Table* t = openPlaying();
    betMain(t, 5);
    deal(t);
    const int64_t before = balance();
    tap(t->getPullButton());
    // If this tap counted, a second circle would come back and the balance would be 10 higher
    // instead of 5.
    tap(t->getPullButton());  // the buttons are off until dealer card 1 has turned
    EXPECT_EQ(balance(), before + 5);
    advance(0.3);
    EXPECT_FALSE(t->isFirstDecision());
    EXPECT_EQ(t->getBet(0, 2), 0);
    // Only the third circle is gone; the second stays in play for the second decision.
    EXPECT_EQ(t->getBet(0, 1), 5);
    // The second decision is the last: both buttons leave the screen while the round pays out.
    EXPECT_GT(t->getLetItRideButton()->getPositionY(), 0.f);
    tap(t->getLetItRideButton());
    advance(0.5);
    for (engine::MenuItem* button : {t->getLetItRideButton(), t->getPullButton()}) {
        EXPECT_FALSE(button->isEnabled());
        // At -0.3 of the height, or -230.4, the buttons wait below the lower edge of the screen.
        EXPECT_FLOAT_EQ(button->getPositionY(), -0.3f * 768);
    }
}

TEST_F(LetItRideOneHand, aRoyalFlushOnAMillionPerCirclePaysIn64BitsAndTheBalanceSaturates) {
    // The balance starts at the largest 32-bit number, 2,147,483,647, so that the win below must
    // run into the limit.
    gm->setNumberOfCoins(INT32_MAX);
    Table* t = openPlaying();
    // 200 chips of 5000 make 1,000,000 on each circle and take 3,000,000 from the balance.
    betMain(t, 5000, 200);
    ASSERT_EQ(t->getBet(0, 0), 1000000);
    tap(t->getArea(0, lir::kBonusSlot));
    EXPECT_LE(t->getStackCount(0, 0), table_kit::kMaxStackSprites)
        << "a stack shows a bounded number of chips";
    // The first three cards go to the player and the last two to the dealer, so the flush is
    // complete only with both dealer cards.
    t->stackDeck(cards({"Ts", "Js", "Qs", "Ks", "As"}));
    deal(t);
    decide(t, true);
    decide(t, true);
    settle(t);
    EXPECT_EQ(t->getSettlement(0).fiveCardResult, lir::rankRoyalFlush);
    // The win of one circle is 1000 times its bet and does not include the bet itself.
    EXPECT_EQ(t->getSettlement(0).regularWinnings, int64_t{1000000000});
    // Each circle returns its 1,000,000 and the win of 1,000,000,000, and the Bonus adds 25,000.
    // The sum of 3,003,025,000 does not fit into 32 bits, so the settlement has to be worked out
    // in 64.
    EXPECT_EQ(t->getSettlement(0).totalReturned, 3 * (int64_t{1000000} + 1000000000) + 25000);
    // The balance stops at the limit instead of wrapping round to a negative number, while the
    // label below still shows the full sum.
    EXPECT_EQ(balance(), INT32_MAX);
    EXPECT_EQ(gm->getLargestSingleWin(), INT32_MAX);
    EXPECT_EQ(t->getCoinWinningsLabel()->getString(), "+ 3,003,025,000");
}

TEST_F(LetItRideOneHand, aPairOfAcesOnThreeCirclesPaysEachCircleAndFloatsTheReturn) {
    Table* t = openPlaying();
    betMain(t, 5, 2);
    t->stackDeck(cards({"Ah", "Ad", "7c", "4s", "2h"}));
    deal(t);
    decide(t, true);
    decide(t, true);
    // didWeWin runs 0.7 s after the second turn; circle 1 pays six delays later.
    advance(0.7 + 6 * 0.35 + 0.2);
    EXPECT_EQ(t->getSettlement(0).fiveCardResult, lir::rankPair);
    EXPECT_EQ(t->getSettlement(0).regularWinnings, 10);
    EXPECT_EQ(t->getPayoutChipCount(0, 0), 2) << "a win of 10 is two 5-coin chips";
    EXPECT_EQ(playedCount("sound/smallWin.mp3"), 1) << "the pair title played";
    settle(t);
    // A pair pays 1 to 1, so each circle returns 10 + 10 and three circles return 60.
    EXPECT_EQ(t->getSettlement(0).totalReturned, 60);
    EXPECT_EQ(balance(), 120 - 30 + 60);
    EXPECT_EQ(t->getCoinWinningsLabel()->getString(), "+ 60");
}

// ---------------------------------------------------------------- the next round

TEST_F(LetItRideOneHand, theClearingKeepsChipsAndDealLockedUntilTheCardsAreBackAndTheDeckIsFullAtOnce) {
    Table* t = openPlaying();
    betMain(t, 5);
    deal(t);
    decide(t, true);
    decide(t, true);
    settle(t);
    // After a round, the first tap on an area starts clearing the old cards. It also selects the
    // circles.
    tap(t->getArea(0, 0));
    ASSERT_TRUE(t->isClearingCards());
    EXPECT_EQ(t->cardsInDeck(), 52u) << "the deck is refilled at the tap, never during a deal";
    // Chip index 1 is the 5 chip. The tap comes during the clearing and must be ignored.
    tap(t->getChipButton(1));
    EXPECT_EQ(t->getBet(0, 0), 0) << "no chip is taken while the cards are cleared";
    EXPECT_FALSE(t->getDealButton()->isEnabled());
    advance(1.4);
    EXPECT_FALSE(t->isClearingCards());
    EXPECT_TRUE(t->getChipButton(1)->isEnabled());
    // No area is tapped again: the selection made by the tap that started the clearing still
    // holds.
    tap(t->getChipButton(1));
    EXPECT_EQ(t->getBet(0, 0), 5);
    // A single chip shows that the one tapped during the clearing was not kept and added later.
    EXPECT_EQ(t->getStackCount(0, 0), 1);
    EXPECT_TRUE(t->getDealButton()->isEnabled());
}

TEST_F(LetItRideOneHand, rebetTakesTheLastBetsOnceAndDealsFromAFullDeckTwoSecondsLater) {
    Table* t = openPlaying();
    betMain(t, 5, 2);
    betThreeCard(t, 5);
    tap(t->getArea(0, lir::kBonusSlot));
    deal(t);
    decide(t, true);
    decide(t, true);
    settle(t);
    ASSERT_TRUE(t->getRebetButton()->isEnabled());
    // Nothing stands on the table between rounds: DEAL cannot start on last round's bets.
    EXPECT_FALSE(t->getDealButton()->isEnabled());
    EXPECT_EQ(t->getBet(0, 0), 0);
    const int64_t before = balance();
    tap(t->getRebetButton());
    // The last bets were 30 on the circles, 5 on the three-card bonus and 1 on the Bonus. All 36
    // are charged at the tap, before the deal.
    EXPECT_EQ(balance(), before - 36);
    EXPECT_TRUE(t->isDealQueued());
    tap(t->getRebetButton());
    EXPECT_EQ(balance(), before - 36) << "REBET answers once";
    // Just short of two seconds the round must not have begun, and the deck must already be full.
    advance(1.9);
    EXPECT_FALSE(t->isRoundInProgress());
    EXPECT_EQ(t->cardsInDeck(), 52u);
    // This brings the time to 2.1 seconds, past the queued deal.
    advance(0.2);
    EXPECT_TRUE(t->isRoundInProgress());
    advance(2.5);
    EXPECT_EQ(t->cardsInDeck(), 47u);
    const auto dealtCards = handCards(t);
    // Five different cards again, this time from the refilled deck: a card left over from the last
    // round would show up twice.
    std::set<std::pair<int, int>> seen(dealtCards.begin(), dealtCards.end());
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(LetItRideOneHand, aBonusTapWhileRebetIsOfferedEndsTheLastRoundAndTakesOneCoinOnce) {
    Table* t = openPlaying();
    betMain(t, 5);
    tap(t->getArea(0, lir::kBonusSlot));
    deal(t);
    decide(t, true);
    decide(t, true);
    settle(t);
    ASSERT_TRUE(t->getRebetButton()->isEnabled());
    const int64_t before = balance();
    // No main bet stands at this moment, yet the coin is taken. The three-hand table refuses the
    // Bonus in the same situation.
    tap(t->getArea(0, lir::kBonusSlot));
    EXPECT_EQ(balance(), before - 1);
    EXPECT_GT(t->getBet(0, lir::kBonusSlot), 0);
    EXPECT_FALSE(t->getRebetButton()->isEnabled())
        << "the old round is over: no REBET to charge the coin again";
    // REBET is tapped although it is off: the balance must not move, or the Bonus coin would be
    // charged twice.
    tap(t->getRebetButton());
    EXPECT_EQ(balance(), before - 1);
    // The old cards need this time to clear; after it the second Bonus tap counts and gives the
    // coin back.
    advance(1.4);
    tap(t->getArea(0, lir::kBonusSlot));
    EXPECT_EQ(balance(), before);
    EXPECT_EQ(t->getStackCount(0, lir::kBonusSlot), 0);
}

TEST_F(LetItRideOneHand, theBonusToggleRefusesACoinTheBalanceDoesNotHave) {
    gm->setNumberOfCoins(0);
    Table* t = openPlaying();
    tap(t->getArea(0, lir::kBonusSlot));
    EXPECT_EQ(t->getBet(0, lir::kBonusSlot), 0);
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(t->getStackCount(0, lir::kBonusSlot), 0);
    // Exactly one refusal sound is expected for one tap, so the refusal must not be reported
    // twice.
    EXPECT_EQ(playedCount("sound/MenuSoundNotEnoughCoin.wav"), 1);
}

TEST_F(LetItRideOneHand, chipsAreEnabledOnlyWhenTheBalanceCoversThemOnTheSelectedArea) {
    struct Case {
        int coins;
        int mainBetChips;  // 5-coin chips already on the circles
        int area;
        std::array<bool, 7> enabled;
    };
    // A main chip needs three times its value. With 29 coins and one 5 chip placed, 14 are left:
    // enough for the 1 chip (3), not for the 5 chip (15). With empty circles the 1 chip is
    // expected off although 29 would cover it, so coverage is necessary but not sufficient. The
    // three-card bonus counts the value once.
    const Case cases[] = {
        {29, 1, Table::kCircleAreaTag, {true, false, false, false, false, false, false}},
        {29, 0, Table::kCircleAreaTag, {false, true, false, false, false, false, false}},
        {2, 0, Table::kCircleAreaTag, {false, false, false, false, false, false, false}},
        {2, 0, Table::kThreeCardBonusAreaTag, {true, false, false, false, false, false, false}},
        {15000, 0, Table::kThreeCardBonusAreaTag, {true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Table* t = openPlaying();
        // The coins are set before any area or chip is tapped, since those taps are what brings
        // the chip buttons up to date.
        gm->setNumberOfCoins(c.coins);
        if (c.mainBetChips) betMain(t, 5, c.mainBetChips);
        // With zero chips betMain only makes sure that the circles are selected; it does not tap
        // them if they already are.
        if (c.area == Table::kCircleAreaTag)
            betMain(t, 5, 0);
        else
            tap(t->getArea(0, lir::kThreeCardSlot));
        for (int i = 0; i < 7; ++i) EXPECT_EQ(t->getChipButton(i)->isEnabled(), c.enabled[i]) << i;
    }
}

TEST_F(LetItRideOneHand, aSettledRoundIsPaidWhenTheAppEndsBeforeTheReset) {
    Table* t = openPlaying();
    betMain(t, 5, 2);
    t->stackDeck(cards({"Kh", "Kd", "7c", "4s", "2h"}));
    deal(t);
    decide(t, true);
    decide(t, true);
    // The settlement runs 0.7 seconds after the second dealer card, so 0.8 lies just behind it and
    // well before the reset.
    advance(0.8);  // settled, the payouts still running
    ASSERT_TRUE(t->isRoundInProgress());
    ASSERT_EQ(t->getSettlement(0).totalReturned, 60);
    // The store still holds 120 - 30 = 90. The 60 coins are not part of it yet, and the launch
    // adds them once to make 150.
    EXPECT_EQ(engine::Settings::instance().getInt("NUMBER_OF_COINS"), 90);
    // The process ends here; the next launch finds the round's return waiting.
    GameManager* next = relaunch();
    EXPECT_EQ(next->getNumberOfCoins(), 150);
}

TEST_F(LetItRideOneHand, aRoundTheAppDidNotFinishIsFinishedWithPullBacksAtTheNextLaunch) {
    // A pair of kings, 10 on each circle; the app ends with decisions still open.
    struct Case {
        int ridesBeforeTheEnd;
        int64_t owed;  ///< pull-backs made at the launch, then the circles left standing
    };
    // With no decision made, both pull-backs return 10 and the last circle returns 10 + 10, which
    // is 40. After one ride only one circle is pulled, and two circles return 20 each, which is
    // 50.
    for (const Case& c : {Case{0, 10 + 10 + 20}, Case{1, 10 + 2 * 20}}) {
        SCOPED_TRACE(c.ridesBeforeTheEnd);
        Table* t = openPlaying();
        // The start is read again for each case, because the second one begins with what the first
        // has left: 120 - 30 + 40 = 130.
        const int64_t start = balance();
        betMain(t, 5, 2);
        t->stackDeck(cards({"Kh", "Kd", "7c", "4s", "2h"}));
        deal(t);
        for (int i = 0; i < c.ridesBeforeTheEnd; ++i) decide(t, true);
        ASSERT_EQ(gm->getOpenRound().table, sceneLetItRide1Hand) << "the dealt round is saved";
        EXPECT_EQ(engine::Settings::instance().getInt("NUMBER_OF_COINS"), start - 30);

        // The game manager is replaced at a relaunch, so the fixture's pointer must be set anew
        // before it is used.
        gm = relaunch();
        EXPECT_EQ(gm->getNumberOfCoins(), start - 30 + c.owed);
        EXPECT_FALSE(gm->getOpenRound().isOpen()) << "finished once";
        // A second launch must leave the balance as it is; a round still marked open would be paid
        // out again.
        gm = relaunch();
        EXPECT_EQ(gm->getNumberOfCoins(), start - 30 + c.owed);
    }
}

TEST_F(LetItRideOneHand, everyButtonAndPanelIsReachedByOneTagPath) {
    gm->setDescribedLIR(true);
    Table* t = open();
    engine::Node* scene = engine::Director::instance().getRunningScene();
    ASSERT_EQ(tabletest::uniquePath(scene, {9010, 1}), t->getInstructionsPanel());
    tap(t->getInstructionsPanel());
    tap(t->getInstructionsPanel());
    advance(0.4);
    // A paid Bonus lifts its area over the others: the paths must not depend on that order.
    betMain(t, 5, 1);
    tap(t->getArea(0, lir::kBonusSlot));
    // Three kings in the player's own cards make sure that this round has winnings to pay out
    // before the paths are checked.
    t->stackDeck(cards({"Ks", "Kd", "Kh", "4s", "2h"}));
    deal(t);
    decide(t, true);
    decide(t, true);
    settle(t);
    struct Case {
        std::vector<int> path;
        const engine::Node* expected;
    };
    const std::vector<Case> cases{
        {{9001, 1}, t->getArea(0, lir::kBonusSlot)},
        {{9001, 2}, t->getArea(0, lir::kThreeCardSlot)},
        {{9001, 3}, t->getArea(0, 0)},
        {{9001, 4}, t->getArea(0, 1)},
        {{9001, 5}, t->getArea(0, 2)},
        {{9002, 1}, t->getLetItRideButton()},
        {{9002, 2}, t->getPullButton()},
        {{9003, 4}, t->getDealButton()},
        {{9003, 94}, t->getRebetButton()},
        {{9005, 1}, t->getBalanceLabel()},
        {{9006, 1}, t->getFreeCoinsButton()},
        {{9007, 1}, t->getBuyCoinsButton()},
        {{9008, 1}, t->getShowPayoutsButton()},
        {{9009, 1}, t->getPayoutsPanel()},
    };
    // The pointers are compared, so a path that leads to some other node with the same tags fails
    // too.
    for (const Case& c : cases) EXPECT_EQ(tabletest::uniquePath(scene, c.path), c.expected) << c.path.front();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(tabletest::uniquePath(scene, {9004, table_kit::chipButtonTags[i]}), t->getChipButton(i));
    EXPECT_NE(tabletest::uniquePath(scene, {9005}), nullptr) << "the balance panel";
}

// ---------------------------------------------------------------- screen

TEST_F(LetItRideOneHand, theButtonsWaitBelowTheScreenAndTheCardsAboveItWhenTheTableOpens) {
    // open() is used instead of openPlaying(), because the instructions must still be showing at
    // the end of the test.
    Table* t = open();
    EXPECT_FALSE(t->getRebetButton()->isVisible());
    EXPECT_FALSE(t->getLetItRideButton()->isVisible());
    EXPECT_FALSE(t->getPullButton()->isEnabled());
    EXPECT_FLOAT_EQ(t->getLetItRideButton()->getPositionY(), -0.3f * 768);
    EXPECT_FLOAT_EQ(t->getDealButton()->getPositionY(), 0.01f * 768);
    EXPECT_FALSE(t->getDealButton()->isEnabled());
    // The grey tint is how the disabled DEAL button looks before a bet has been placed.
    EXPECT_EQ(t->getDealButton()->getColor(), (engine::Color3B{190, 190, 190}));
    for (int i = 0; i < 5; ++i) {
        // 1.15 of the width is 1177.6 on a screen of 1024, so the cards lie beyond the right edge.
        EXPECT_FLOAT_EQ(t->getCard(i)->getPositionX(), 1.15f * 1024);
        EXPECT_EQ(t->getCard(i)->getTag(), 101 + i);
    }
    EXPECT_TRUE(t->getInstructionsPanel()->isVisible()) << "a first visit explains the game";
}

TEST_F(LetItRideOneHand, thePayoutsPanelComesDownAndGoesBackUp) {
    Table* t = openPlaying();
    tap(t->getShowPayoutsButton());
    advance(0.6);
    EXPECT_TRUE(t->isPayoutsShown());
    // At half the height the panel is centred; at one and a half it is back above the screen.
    EXPECT_FLOAT_EQ(t->getPayoutsPanel()->getPositionY(), 0.5f * 768);
    tap(t->getPayoutsPanel());
    advance(0.6);
    EXPECT_FALSE(t->isPayoutsShown());
    EXPECT_FLOAT_EQ(t->getPayoutsPanel()->getPositionY(), 1.5f * 768);
}

TEST_F(LetItRideOneHand, everyWinningHandPlaysItsTitleAndEveryAssetTheTableNamesIsListed) {
    struct Hand {
        std::vector<std::string> cards;
        int code;
        const char* sound;  // nullptr: no sound of its own to check
    };
    // In each row the first three cards are the player's and the last two the dealer's, in the
    // order they are dealt.
    const Hand hands[] = {
        {{"Jh", "Jd", "7c", "4s", "2h"}, lir::rankPair, "sound/smallWin.mp3"},
        {{"Jh", "Jd", "7c", "7s", "2h"}, lir::rankTwoPair, "sound/smallWin2.wav"},
        {{"Jh", "Jd", "Jc", "7s", "2h"}, lir::rankThreeOfAKind, "sound/smallWin3.mp3"},
        {{"5h", "6d", "7c", "8s", "9h"}, lir::rankStraight, nullptr},
        {{"2h", "6h", "9h", "Jh", "Kh"}, lir::rankFlush, nullptr},
        {{"Jh", "Jd", "Jc", "7s", "7h"}, lir::rankFullHouse, "sound/BigWin.mp3"},
        {{"Jh", "Jd", "Jc", "Js", "7h"}, lir::rankFourOfAKind, nullptr},
        {{"5c", "6c", "7c", "8c", "9c"}, lir::rankStraightFlush, nullptr},
        {{"Td", "Jd", "Qd", "Kd", "Ad"}, lir::rankRoyalFlush, nullptr},
    };
    Table* t = openPlaying();
    // The store is opened and closed once, so that pictures and sounds it names but cannot find
    // also end up in the log that is searched at the end.
    tap(t->getBuyCoinsButton());
    advance(0.6);
    tap(layerOf<StoreSceneLIR1Hand>(t->getChildByTag(Table::kStoreOverlayTag))->getCloseButton());
    advance(0.6);
    for (const Hand& h : hands) {
        SCOPED_TRACE(h.code);
        // The list of sounds is emptied for each hand, or the count below would include those of
        // earlier hands.
        engine::Audio::instance().clearPlayed();
        if (t->getRebetButton()->isEnabled()) {
            tap(t->getRebetButton());
            // REBET refills the deck and deals by itself after two seconds. Stacking at 1.5 comes
            // after the refill and before the deal; the 0.6 that follow carry the time past it.
            advance(1.5);
            t->stackDeck(cards(h.cards));
            advance(0.6);
        } else {
            // This way is taken when REBET is not on offer, as for the first hand. The tap starts
            // any clearing, and the deck is stacked only when that is over.
            tap(t->getArea(0, 0));
            advance(1.4);
            t->stackDeck(cards(h.cards));
            betMain(t, 5);
            tap(t->getDealButton());
        }
        advance(2.5);
        decide(t, true);
        decide(t, true);
        // The result is there 0.7 seconds after the last card, so title and sound have started by
        // now while the round is still paying out.
        advance(1.5);
        EXPECT_EQ(t->getSettlement(0).fiveCardResult, h.code);
        if (h.sound) {
            EXPECT_EQ(playedCount(h.sound), 1);
        }
        if (h.code == lir::rankRoyalFlush) {
            EXPECT_TRUE(t->getWinningHandSprite(8)->isVisible());
        }
        settle(t);
        EXPECT_FALSE(t->isRoundInProgress());
    }
    // The log was last emptied in SetUp, so this covers the opening of the table, the visit to the
    // store and all nine hands.
    for (const std::string& line : engine::logLines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("is missing"), std::string::npos) << line;
    }
}
