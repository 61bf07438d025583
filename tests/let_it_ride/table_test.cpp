// The table's rules of play around the round: betting, stale bets, leaving, the pending credit.
#include "LirTestSupport.h"
#include "shell/Coins.h"
#include "shell/NumberFormat.h"
#include "table_kit/Cards.h"

using namespace lirtest;

namespace {
// These tags are the first step of the paths given to tapPath, item and at; the second step is the
// tag of the button or area inside that container.
constexpr int kAreas = 7001, kChips = 7002, kButtons = 7003, kDecisions = 7004, kBack = 7005,
              kBuyCoins = 7006;
constexpr const char* kRefused = "sound/MenuSoundNotEnoughCoin.wav";

// This looks through the whole list of played sounds, so a hit says that the sound was played at
// some point, not when or how often.
bool played(const std::string& file) {
    for (const auto& p : engine::Audio::instance().played())
        if (p.file == file) return true;
    return false;
}
}  // namespace

// Bets and decisions are made by tapping tag paths, as a player would, while the checks read the
// scene's getters, the game manager and the saved settings. The helpers count hands from 0, but
// the area tags count them from 1.
class LetItRideTable : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        // With the flag off, the table opens without its instructions panel, which would otherwise
        // cover the areas. A test that wants the panel turns the flag on again before openTable().
        gm()->setDescribedLIR(false);
        setBalance(1000);
    }
    // The number is saved as well as set, so the store agrees with memory before a test reads
    // NUMBER_OF_COINS or reloads the game manager.
    static void setBalance(int n) {
        gm()->setNumberOfCoins(n);
        gm()->saveUserDefaults();
    }
    static int balance() { return gm()->getNumberOfCoins(); }
    // The scene is looked up at each call. Once the table has been left the lookup gives nullptr,
    // so a test that needs the old pointer takes it beforehand.
    LetItRideGameplayScene* t() { return table(); }

    // Hand 0 is area 100 and hand 2 is area 300. The area is tapped once and then the chips,
    // because a second tap on the circles of the selected hand refunds them. Use `times` for more
    // chips rather than two calls in a row.
    void bet(int hand, int chipTag, int times = 1) {
        tapPath({kAreas, 100 * (hand + 1)});
        // A chip on the circles is laid on all three, so chip 1005 costs 15 and chip 1025 costs
        // 75.
        for (int i = 0; i < times; ++i) tapPath({kChips, chipTag});
    }
    // The three-card bonus is slot 4, so hand 0 has area 104. It is a single bet: chip 1005 costs
    // 5 here, not 15.
    void threeCard(int hand, int chipTag) {
        tapPath({kAreas, 100 * (hand + 1) + 4});
        tapPath({kChips, chipTag});
    }
    // The Bonus is slot 3 and needs no chip: the tap itself places one coin or takes it back.
    void bonus(int hand) { tapPath({kAreas, 100 * (hand + 1) + 3}); }

    /// DEAL, LET IT RIDE on every decision, until the cards of the last hand are known.
    void dealAndRide() {
        tapPath({kButtons, 4});
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(t()->isRoundInProgress());
        ASSERT_TRUE(runUntil(
            [&] {
                // The condition also plays: on each poll it taps LET IT RIDE if the button is
                // open. That carries all hands through both decisions without counting them.
                if (item({kDecisions, 1})->isEnabled()) tapPath({kDecisions, 1});
                // A round that is already over also ends the wait, so a settling phase that passes
                // between two polls does not cost the full time limit.
                return t()->phase() == table_kit::RoundPhase::settling || !t()->isRoundInProgress();
            },
            30));
    }
    void finishRound() {
        // When the round is over the bets still stand in getBet(); the next tap on an area clears
        // them.
        ASSERT_TRUE(runUntil([&] { return !t()->isRoundInProgress(); }, 30));
    }
    void playRound() {
        dealAndRide();
        finishRound();
    }
};

TEST_F(LetItRideTable, theFirstTapAfterARoundStartsTheNextOneAtOnce) {
    openTable();
    bet(0, 1005);
    bonus(0);
    playRound();
    ASSERT_EQ(t()->getBet(0, 3), 1) << "last round's bets stand until the next round begins";
    // The cards are random here, so the win is unknown and the later checks are made against this
    // balance instead of a fixed number.
    const int afterRound = balance();

    // A first tap on the Bonus finds no main bet: refused, and no coin of last round comes back.
    bonus(0);
    EXPECT_EQ(balance(), afterRound);
    EXPECT_TRUE(played(kRefused));
    // Three hands with five slots: 0 to 2 are the circles, 3 is the Bonus and 4 is the three-card
    // bonus.
    for (int h = 0; h < 3; ++h)
        for (int s = 0; s < 5; ++s) EXPECT_EQ(t()->getBet(h, s), 0);
    EXPECT_EQ(t()->getLastBet(0, 0), 5) << "REBET's copy is kept";
    // The deck is full again while the old cards are still leaving the screen, so a new deal does
    // not depend on that animation.
    EXPECT_EQ(t()->cardsInDeck(), 52u);

    // While the old cards clear, chips, areas and DEAL stay shut.
    ASSERT_TRUE(t()->isClearingCards());
    // This tap falls into the clearing and must not select the circles; otherwise the chip tapped
    // below would be taken.
    tapPath({kAreas, 100});
    for (int tag : table_kit::chipButtonTags) EXPECT_FALSE(item({kChips, tag})->isEnabled());
    EXPECT_FALSE(item({kAreas, 100})->isEnabled());
    EXPECT_FALSE(item({kButtons, 4})->isEnabled());
    tapPath({kChips, 1005});
    EXPECT_EQ(balance(), afterRound);

    ASSERT_TRUE(runUntil([&] { return !t()->isClearingCards(); }, 5));
    bet(0, 1005);
    // Only the new main bet is charged, 3 x 5 = 15. Last round's Bonus coin is not placed again.
    EXPECT_EQ(balance(), afterRound - 15);
    EXPECT_EQ(t()->getBet(0, 0), 5);
    EXPECT_TRUE(item({kButtons, 4})->isEnabled());
}

TEST_F(LetItRideTable, lastRoundsBetsCannotBeDealtAgainWithoutBeingPaid) {
    setBalance(20);
    openTable();
    bet(0, 1005);  // 15 of 20
    playRound();
    // Whatever the REBET offer, DEAL does not start on the stale bets.
    EXPECT_FALSE(item({kButtons, 4})->isEnabled());
    const int before = balance();
    // DEAL is tapped although it is disabled, to prove that the round really does not start and
    // that the button is not merely drawn as shut.
    tapPath({kButtons, 4});
    EXPECT_FALSE(t()->isRoundInProgress());
    EXPECT_EQ(balance(), before);
}

TEST_F(LetItRideTable, theBonusIsRefusedWhenTheBalanceIsEmpty) {
    // The 15 coins pay exactly one 5 chip on three circles. A main bet therefore stands, and the
    // empty balance is the only reason left for refusing the Bonus.
    setBalance(15);
    openTable();
    bet(0, 1005);
    ASSERT_EQ(balance(), 0);
    bonus(0);
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(t()->getBet(0, 3), 0);
    EXPECT_TRUE(played(kRefused));
}

TEST_F(LetItRideTable, aBonusTapTogglesOneCoinAndNeverTakesChips) {
    openTable();
    bet(0, 1005);
    bonus(0);
    EXPECT_EQ(balance(), 1000 - 15 - 1);
    // 99 is what the getter gives when no area is selected. Placing the Bonus already drops the
    // selection of the circles, so a chip tapped next lands nowhere.
    EXPECT_EQ(t()->getSelectedArea(), 99);
    bonus(0);
    EXPECT_EQ(balance(), 1000 - 15);
    EXPECT_EQ(t()->getBet(0, 3), 0);
    // After taking the Bonus back no area is selected, so no chip can land on it.
    EXPECT_EQ(t()->getSelectedArea(), 99);
    for (int tag : table_kit::chipButtonTags) EXPECT_FALSE(item({kChips, tag})->isEnabled());
}

TEST_F(LetItRideTable, refundingAMainBetReturnsTheSideBetsWithIt) {
    openTable();
    bet(0, 1025);
    bonus(0);
    threeCard(0, 1005);
    // The main bet takes 75, the Bonus 1 and the three-card bonus 5, which leaves 919.
    ASSERT_EQ(balance(), 1000 - 75 - 1 - 5);
    // The three-card area is the selected one at this point, so the first tap on a circle only
    // moves the selection. Only the tap after it gives the coins back.
    tapPath({kAreas, 101});  // select the hand again
    tapPath({kAreas, 102});  // a second tap on its circles refunds
    EXPECT_EQ(balance(), 1000);
    // Both the amount and the chips shown are checked, since a stack left on the table would look
    // like a bet that is still paid for.
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(t()->getBet(0, s), 0);
        EXPECT_EQ(t()->getStackCount(0, s), 0);
    }
    EXPECT_FALSE(item({kButtons, 4})->isEnabled());
}

TEST_F(LetItRideTable, chipsAreEnabledByWhatTheBalanceCovers) {
    struct Case {
        int balance, area;
        std::vector<bool> enabled;  // 1, 5, 25, 100, 500, 1000, 5000
    };
    // On the circles a chip needs three times its value: 14 covers the 1 chip (3) but not the 5
    // chip (15), and 15000 just covers the 5000 chip while 14999 does not. On area 104 the value
    // counts once, so 1000 coins cover the 1000 chip.
    const Case cases[] = {
        {14, 100, {true, false, false, false, false, false, false}},
        {2, 100, {false, false, false, false, false, false, false}},
        {15000, 100, {true, true, true, true, true, true, true}},
        {14999, 100, {true, true, true, true, true, true, false}},
        {1000, 104, {true, true, true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        setBalance(c.balance);
        openTable();
        // For the three-card case a main bet is placed first, which costs 15 coins.
        if (c.area % 100 == 4) bet(0, 1005);
        // This puts back the coins that the main bet took, so the chips are judged by the balance
        // of the case. It has to come before the area is tapped.
        setBalance(c.balance);
        tapPath({kAreas, c.area});
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(item({kChips, table_kit::chipButtonTags[i]})->isEnabled(), c.enabled[i])
                << "balance " << c.balance << " chip " << table_kit::chipDenominations[i];
        // The table is left by its own button and given time to go, so the next case starts on a
        // new scene without bets.
        tapPath({kBack, 1});
        director().runFor(0.6);
    }
}

TEST_F(LetItRideTable, leavingWithUndealtBetsGivesThemBackAndLeavesNothingBehind) {
    openTable();
    // The pointer is kept only to be compared with the registered listeners once the scene is
    // gone.
    auto* before = t();
    bet(0, 1025);
    threeCard(0, 1005);
    ASSERT_EQ(balance(), 1000 - 80);
    tapPath({kBack, 1});
    EXPECT_EQ(balance(), 1000) << "returned before the scene switch";
    // The store is checked too: coins returned only in memory would be lost if the app ended now.
    EXPECT_EQ(engine::Settings::instance().getInt("NUMBER_OF_COINS"), 1000);
    // No credit may stay pending, or the next launch would pay the same bets a second time.
    EXPECT_EQ(engine::Settings::instance().getDouble("PENDING_CREDIT"), 0.0);
    director().runFor(0.6);
    // Objects waiting in the autorelease pool still count as alive, so the pool is drained before
    // the live scenes are counted.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(table(), nullptr);
    EXPECT_EQ(LetItRideGameplayScene::liveCount(), 0);
    // The check asks for "not the old table" instead of nullptr, so a screen that follows may
    // register a listener of its own.
    EXPECT_NE(plugins::AdMob::getListener(), static_cast<plugins::AdMobListener*>(before));
    EXPECT_NE(plugins::GameService::getListener(), static_cast<plugins::GameServiceListener*>(before));
}

TEST_F(LetItRideTable, theCoinsButtonAlsoGivesUndealtBetsBack) {
    openTable();
    // Two 5 chips on the third hand cost 2 x 15 = 30, and the tap on the coins button must return
    // all of it at once.
    bet(2, 1005, 2);
    tapPath({kBuyCoins, 1});
    EXPECT_EQ(balance(), 1000);
}

TEST_F(LetItRideTable, anAwardStillInFlightIsCreditedWhenLeaving) {
    // Nine games are already counted, so the round played here is the tenth and earns the award.
    gm()->setNumberOfGamesPlayed(9);
    openTable();
    bet(0, 1025);
    playRound();
    ASSERT_TRUE(t()->getRoundCoins().awardInFlight() > 0);
    // The amount is read before leaving, while the coins are still on their way.
    const int64_t award = t()->getRoundCoins().awardInFlight();
    EXPECT_EQ(award, 75 + 0) << "the average bet of the round's one hand";
    // The award is not in this balance yet; leaving adds it, without waiting for the coins to
    // land.
    const int afterRound = balance();
    tapPath({kBack, 1});
    EXPECT_EQ(balance(), afterRound + award);
    EXPECT_EQ(gm()->getAverageBetPerHand(), 0) << "a paid award clears the average";
}

TEST_F(LetItRideTable, theTenthGameAwardCountsUpAfterItsCoinsLand) {
    gm()->setNumberOfGamesPlayed(9);
    openTable();
    bet(0, 1005);
    playRound();
    ASSERT_TRUE(t()->getRoundCoins().awardInFlight() > 0);
    EXPECT_EQ(t()->getRoundCoins().awardInFlight(), 15) << "the round's average bet per hand";
    // As long as the award is in flight the balance is without it; the 15 coins are added when
    // they land.
    const int afterRound = balance();
    EXPECT_FALSE(gm()->getShow10Hands()) << "the one-time notice was shown";
    ASSERT_TRUE(runUntil([&] { return t()->getRoundCoins().awardInFlight() == 0; }, 10));
    EXPECT_EQ(balance(), afterRound + 15);
    // The displayed number runs behind the real balance and counts up to it, so the label is
    // compared only after the two have met.
    ASSERT_TRUE(runUntil([&] { return t()->getDisplayedCoins() == balance(); }, 5));
    director().runFor(0.5);
    EXPECT_EQ(t()->getBalanceLabel()->getString(), formatThousands(balance()));
    EXPECT_TRUE(played("sound/coins.mp3"));
}

TEST_F(LetItRideTable, aSettledRoundIsPaidEvenWhenTheAppEndsBeforeTheReset) {
    openTable();
    // Hand 1 holds a pair of kings; hand 2 three sevens.
    t()->stackDeck({*shell::cardFromText("Kh"), *shell::cardFromText("7h"), *shell::cardFromText("2c"),
                    *shell::cardFromText("Kd"), *shell::cardFromText("7d"), *shell::cardFromText("9s"),
                    *shell::cardFromText("4c"), *shell::cardFromText("7s")});
    // With two hands in play the deck goes round hand 1, hand 2, dealer. Hand 1 gets Kh, Kd and
    // 4c, hand 2 gets 7h, 7d and 7s, and the dealer cards are 2c and 9s.
    bet(0, 1005);
    bet(1, 1025);
    threeCard(1, 1005);
    // The bets cost 15 + 75 + 5, so 905 coins are left.
    const int afterBets = balance();
    dealAndRide();
    ASSERT_TRUE(t()->phase() == table_kit::RoundPhase::settling);
    // Known cards settle the round at once; what it returns is saved as pending credit.
    const int64_t returns = t()->getRoundCoins().heldReturns();
    ASSERT_GT(returns, 0) << "the stacked cards return coins";
    EXPECT_EQ(engine::Settings::instance().getDouble("PENDING_CREDIT"), static_cast<double>(returns));
    // The saved coins still lack the returns. These are kept only as pending credit, because
    // having them in both places would pay them twice at the next launch.
    EXPECT_EQ(engine::Settings::instance().getInt("NUMBER_OF_COINS"), afterBets);

    // The process dies: the scene goes without its reset, the next launch loads the store.
    director().reset();
    engine::AutoreleasePool::instance().drain();
    // This drops the loaded game manager, so the next gm() reads the store as a new process would.
    GameManager::resetForTests();
    EXPECT_EQ(gm()->getNumberOfCoins(), afterBets + returns);
    // Loading uses the credit up, so a further launch cannot pay it again.
    EXPECT_EQ(coins::pending(), 0);
}

TEST_F(LetItRideTable, aRoundTheAppDidNotFinishIsFinishedWithPullBacksAtTheNextLaunch) {
    openTable();
    // Hand 1: a pair of kings at 5 a circle; hand 2: three sevens at 25 a circle.
    t()->stackDeck({*shell::cardFromText("Kh"), *shell::cardFromText("7h"), *shell::cardFromText("2c"),
                    *shell::cardFromText("Kd"), *shell::cardFromText("7d"), *shell::cardFromText("9s"),
                    *shell::cardFromText("4c"), *shell::cardFromText("7s")});
    bet(0, 1005);
    bet(1, 1025);
    tapPath({kButtons, 4});
    ASSERT_TRUE(runUntil(
        [&] {
            // Enabled buttons alone are not enough: the tap below has to count for hand 1, which
            // is index 0.
            return item({kDecisions, 1})->isEnabled() && t()->getCurrentHand() == 0;
        },
        10));
    tapPath({kDecisions, 1});  // hand 1 lets it ride; the app ends before hand 2 decides
    ASSERT_EQ(gm()->getOpenRound().table, sceneLetItRide);
    // The stakes were taken while betting, so 910 coins are saved and the open round holds what is
    // still owed.
    EXPECT_EQ(engine::Settings::instance().getInt("NUMBER_OF_COINS"), 1000 - 15 - 75);

    // A pull-back takes the highest circle still standing. Hand 1 rode once and loses only slot 2;
    // hand 2 never decided and loses slots 2 and 1. The balance becomes 910 + 55 + 20 + 100 =
    // 1085.
    GameManager* next = relaunch();
    // Pulled back at the launch: hand 2's slot 2 (25), hand 1's slot 2 (5), hand 2's slot 1 (25);
    // then hand 1 pays two circles at 1 to 1, hand 2 one circle at 3 to 1.
    EXPECT_EQ(next->getNumberOfCoins(), 1000 - 15 - 75 + 55 + 2 * (5 + 5) + (25 + 75));
    // The round is closed after this, so another launch finds nothing left to finish.
    EXPECT_FALSE(next->getOpenRound().isOpen());
}

TEST_F(LetItRideTable, undealtBetsArePaidBackWhenTheAppEnds) {
    openTable();
    bet(0, 1025);
    // Here the app ends without a tap on BACK. The bet had brought the balance down to 925, and
    // all 75 coins must be there after loading.
    director().reset();
    engine::AutoreleasePool::instance().drain();
    GameManager::resetForTests();
    EXPECT_EQ(gm()->getNumberOfCoins(), 1000);
}

TEST_F(LetItRideTable, aDecisionTappedTwiceDecidesOnce) {
    openTable();
    bet(0, 1005);
    tapPath({kButtons, 4});
    ASSERT_TRUE(runUntil([&] { return item({kDecisions, 2})->isEnabled(); }, 10));
    const int before = balance();
    tapPath({kDecisions, 2});
    // One tap follows at once and another after 0.1 seconds. If either counted, slot 1 would be
    // empty too and 10 coins would have come back instead of 5.
    tapPath({kDecisions, 2});
    director().runFor(0.1);
    tapPath({kDecisions, 2});
    EXPECT_EQ(balance(), before + 5);
    EXPECT_EQ(t()->getBet(0, 2), 0);
    EXPECT_EQ(t()->getBet(0, 1), 5);
    EXPECT_EQ(engine::Settings::instance().getInt("NUMBER_OF_COINS"), before + 5)
        << "PULL BACK saves at once";
}

TEST_F(LetItRideTable, pullingBackTwiceKeepsOnlyTheFirstCircle) {
    openTable();
    bet(1, 1005);
    tapPath({kButtons, 4});
    for (int i = 0; i < 2; ++i) {
        // The buttons close after a decision, so the second pull has to wait until they open for
        // the next one.
        ASSERT_TRUE(runUntil([&] { return item({kDecisions, 2})->isEnabled(); }, 10));
        tapPath({kDecisions, 2});
    }
    EXPECT_EQ(t()->getBet(1, 0), 5);
    EXPECT_EQ(t()->getBet(1, 1), 0);
    EXPECT_EQ(t()->getBet(1, 2), 0);
    // The amounts change at the tap, but the chips need a moment to leave the table, so their
    // count is awaited.
    ASSERT_TRUE(runUntil([&] { return t()->getStackCount(1, 1) == 0 && t()->getStackCount(1, 2) == 0; }, 2));
    EXPECT_EQ(t()->getStackCount(1, 0), 1);
}

TEST_F(LetItRideTable, closingTheInstructionsDuringARoundKeepsBettingShut) {
    gm()->setDescribedLIR(true);
    openTable();
    ASSERT_NE(at({7010, 1}), nullptr) << "a first visit shows the instructions";
    // The pull-out covers the middle of the table; the areas under it still answer.
    item({kAreas, 100})->activate();
    item({kChips, 1005})->activate();
    ASSERT_EQ(t()->getBet(0, 0), 5);
    tapPath({kButtons, 4});
    ASSERT_TRUE(t()->isRoundInProgress());
    auto* panel = item({7010, 1});
    // The panel takes two activations to close. Closing it switches controls back on, which must
    // not happen to areas and chips while a round runs.
    panel->activate();
    panel->activate();
    EXPECT_FALSE(gm()->getDescribedLIR());
    for (int tag : {100, 104, 203}) EXPECT_FALSE(item({kAreas, tag})->isEnabled());
    for (int tag : table_kit::chipButtonTags) EXPECT_FALSE(item({kChips, tag})->isEnabled());
}

TEST_F(LetItRideTable, aHugeStackShowsABoundedPileWhileTheBetStaysExact) {
    setBalance(2000000000);
    openTable();
    bet(0, 1005);
    tapPath({kAreas, 104});
    // Tag 50000 is the 5000 chip, so 60 taps bet 300000 on the three-card bonus, far more chips
    // than the pile may show.
    for (int i = 0; i < 60; ++i) tapPath({kChips, 50000});
    EXPECT_EQ(t()->getBet(0, 4), 300000);
    EXPECT_LE(t()->getStackCount(0, 4), table_kit::kMaxStackSprites);
    // The pile's tags stay below the payout stack's.
    engine::Node* area = at({kAreas, 104});
    // Only children tagged 30000 and up belong to the pile; the area's other children are passed
    // over.
    for (engine::Node* c : area->getChildren())
        if (c->getTag() >= 30000) {
            EXPECT_LT(c->getTag(), 30000 + table_kit::kMaxStackSprites);
        }
    EXPECT_EQ(balance(), 2000000000 - 15 - 300000);
}

TEST_F(LetItRideTable, rebetReplaysTheLastBetsAndDealsByItself) {
    openTable();
    bet(0, 1005);
    bonus(0);
    bet(2, 1025);
    playRound();
    ASSERT_TRUE(item({kButtons, 30})->isEnabled());
    const int before = balance();
    tapPath({kButtons, 30});
    // REBET charges all the last bets at the tap: 15 and 1 for hand 1 and 75 for hand 3. The deal
    // follows later without another tap.
    EXPECT_EQ(balance(), before - 15 - 1 - 75);
    EXPECT_EQ(t()->getBet(0, 3), 1);
    EXPECT_EQ(t()->getBet(2, 0), 25);
    ASSERT_TRUE(runUntil([&] { return t()->isRoundInProgress(); }, 2.5));
    EXPECT_EQ(t()->cardsInDeck() + t()->getRound().dealOrder().size(), 52u) << "dealt from a full shoe";
}

TEST_F(LetItRideTable, listenersAreClearedWhenTheTableIsDestroyed) {
    openTable();
    auto* before = t();
    // The scene has more than one listener base, and their addresses may differ from its own, so
    // the cast picks the base that was registered.
    EXPECT_EQ(plugins::AdMob::getListener(), static_cast<plugins::AdMobListener*>(before));
    director().reset();
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(LetItRideGameplayScene::liveCount(), 0);
    // No other screen follows here, so nothing can have replaced the listeners and both must be
    // null.
    EXPECT_EQ(plugins::AdMob::getListener(), nullptr);
    EXPECT_EQ(plugins::GameService::getListener(), nullptr);
}

TEST_F(LetItRideTable, thePayoutsPanelSlidesDownAndUp) {
    openTable();
    auto* panel = at({7009, 1});
    const float h = director().getVisibleSize().height;
    tapPath({7008, 1});
    director().runFor(0.6);
    // At half the screen height the panel is in place; at one and a half it waits out of sight
    // above the screen.
    EXPECT_FLOAT_EQ(panel->getPositionY(), 0.5f * h);
    tap(panel);
    director().runFor(0.6);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 1.5f * h);
}

TEST_F(LetItRideTable, theDecisionButtonsOpenOnlyWithAHighlightedHand) {
    openTable();
    bet(0, 1005);
    tapPath({kButtons, 4});
    ASSERT_TRUE(runUntil([&] { return item({kDecisions, 1})->isEnabled(); }, 10));
    tapPath({kDecisions, 1});
    // The first community card turns; until the second round highlights hand 1 no tap may count,
    // or one hand would decide twice in a round.
    auto* card = at({4000});
    ASSERT_TRUE(
        runUntil([&] { return screen_kit::cardFace(card) && screen_kit::cardFace(card)->isVisible(); }, 5));
    EXPECT_FALSE(item({kDecisions, 2})->isEnabled());
    const int before = balance();
    tapPath({kDecisions, 2});
    EXPECT_EQ(balance(), before);
    ASSERT_TRUE(runUntil([&] { return item({kDecisions, 2})->isEnabled(); }, 2));
    EXPECT_EQ(t()->getCurrentHand(), 0);
}

TEST_F(LetItRideTable, everyButtonAndPanelIsReachedByOneTagPath) {
    gm()->setDescribedLIR(true);
    openTable();
    engine::Node* scene = director().getRunningScene();
    auto* instructions = t()->getInstructionsPanel();
    ASSERT_EQ(tabletest::uniquePath(scene, {7010, 1}), instructions);
    tap(instructions);
    tap(instructions);
    director().runFor(0.4);
    bet(0, 1005);
    bonus(0);
    threeCard(0, 1005);
    // A whole round is played first, so the paths are checked on a table that has already been
    // used and not only on a new one.
    playRound();
    struct Case {
        std::vector<int> path;
        const engine::Node* expected;  ///< nullptr: any node
    };
    // Where nullptr is expected, only the presence of a node under that path is tested; the other
    // rows must lead to the very node that the getter returns.
    const std::vector<Case> cases{
        {{7003, 4}, nullptr},
        {{7003, 30}, nullptr},
        {{7004, 1}, nullptr},
        {{7004, 2}, nullptr},
        {{7005, 1}, t()->getBackButton()},
        {{7006, 1}, t()->getBuyCoinsButton()},
        {{7007, 1}, nullptr},
        {{7008, 1}, nullptr},
        {{7009, 1}, nullptr},
        {{7012}, nullptr},
        {{7012, 1}, t()->getBalanceLabel()},
        {{7013}, nullptr},
        {{7013, 1}, t()->getResultsLabel()},
    };
    for (const Case& c : cases) {
        engine::Node* n = tabletest::uniquePath(scene, c.path);
        EXPECT_NE(n, nullptr) << c.path.front();
        if (c.expected) {
            EXPECT_EQ(n, c.expected) << c.path.front();
        }
    }
    for (int h = 0; h < 3; ++h)
        for (int d = 0; d < 5; ++d)
            EXPECT_EQ(tabletest::uniquePath(scene, {kAreas, 100 * (h + 1) + d}),
                      at({kAreas, 100 * (h + 1) + d}));
    for (int tag : table_kit::chipButtonTags)
        EXPECT_NE(tabletest::uniquePath(scene, {kChips, tag}), nullptr) << tag;
}

TEST_F(LetItRideTable, theCommunityCardsShowOnlyTheirBacksUntilTheyTurn) {
    openTable();
    bet(0, 1005);
    // The log is emptied just before DEAL, so the lines read below come from this deal.
    engine::clearLog();
    tapPath({kButtons, 4});
    ASSERT_TRUE(runUntil([&] { return item({kDecisions, 1})->isEnabled(); }, 10));
    for (int tag : {4000, 4001}) {
        engine::Sprite* face = screen_kit::cardFace(at({tag}));
        ASSERT_NE(face, nullptr) << tag;
        EXPECT_FALSE(face->isVisible()) << tag;
        // A hidden face is not enough: it must not have its picture yet either, or the node tree
        // would tell the card before it turns.
        EXPECT_EQ(face->getFrameName(), "") << tag;
    }
    for (const std::string& line : engine::logLines())
        if (line.find("community card") != std::string::npos) {
            // The log must not name the picture file, as that would give the card away as well.
            EXPECT_EQ(line.find(".png"), std::string::npos) << line;
        }
}

TEST_F(LetItRideTable, theDealtDeckIsTheMasterDeckThatTheCardTextNames) {
    // The deck the tables draw from and the card text of the tests must agree card for card,
    // face frame included, or a stacked deck in a test would not be the deck dealt.
    const std::vector<PlayingCard> dealt = table_kit::freshDeck();
    const auto named = shell::standardDeck();
    // The sizes must match before the loop, which uses the same index in both decks. Comparing by
    // index also makes the order count.
    ASSERT_EQ(dealt.size(), named.size());
    for (std::size_t i = 0; i < named.size(); ++i) EXPECT_EQ(dealt[i], named[i]) << i;
}
