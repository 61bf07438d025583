// Many random rounds with free-coins videos and coin-screen openings among them: coins are
// conserved, the balance never goes below 0 and nothing of the table outlives its scene.
#include <random>

#include "OneHandFixture.h"

using namespace one_hand_test;

namespace {

bool videoOnScreen() { return plugins::AdMob::isShowing() || plugins::Chartboost::isShowing(); }

// Keeps its own generator for the choices of the test, apart from the engine's random numbers.
// Both are seeded with constants, so a failing step can be repeated. Adding or removing a draw
// shifts the choices after it.
class LetItRideOneHandSoak : public LetItRideOneHand {
  protected:
    /// Ticks, checking the balance after each one.
    void run(double seconds) {
        // Rounding keeps a product that lands just under a whole number from losing a tick; 0.1
        // seconds gives 6 ticks. The flag stays set once raised, so a brief dip below 0 is caught
        // even if the balance has recovered by the next check.
        const int ticks = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < ticks; ++i) {
            engine::Director::instance().tick(1.0 / 60);
            if (balance() < 0) negativeSeen = true;
        }
    }
    /// Coins of the player: the balance and what the table holds for them or for the round.
    int64_t worth(const Table* t) const { return balance() + t->coinsOffBalance(); }
    bool chance(int percent) { return static_cast<int>(rng() % 100) < percent; }

    // Does nothing when all four chips are disabled, so callers must not count on a bet having
    // been placed.
    void tapRandomEnabledChip(Table* t) {
        std::vector<engine::MenuItem*> enabled;
        for (int i = 0; i < 4; ++i)  // the small chips keep the rounds many
            if (t->getChipButton(i)->isEnabled()) enabled.push_back(t->getChipButton(i));
        if (!enabled.empty()) tap(enabled[rng() % enabled.size()]);
    }

    /// Asks for the free-coins video when it can be collected; returns the coins it awarded.
    int64_t maybeWatchVideo(Table* t, bool duringRound) {
        // A full period makes the video collectable whatever was watched before. In the other
        // cases the tap may be refused, which is a path the soak wants too.
        if (chance(40)) engine::Clock::advance(lir::FreeCoinsClock::kPeriod);
        run(1.7);
        const bool fill = chance(80);
        plugins::AdMob::setFillAvailable(fill);
        // Chartboost has a video only when AdMob has one, so fill being false means no video at
        // all and exercises the refusal.
        plugins::Chartboost::setFillAvailable(fill && chance(50));
        tap(t->getFreeCoinsButton());
        run(0.6);
        if (t->getDownloadPanel() && t->getDownloadPanel()->isVisible()) {
            tap(t->getDownloadPanel());
            run(0.1);
        }
        int64_t awarded = 0;
        if (videoOnScreen()) {
            if (chance(30)) {
                plugins::AdMob::clickVideo();
                plugins::Chartboost::clickVideo();
            }
            run(0.2);
            plugins::AdMob::closeVideo();
            plugins::Chartboost::closeVideo();
            run(0.1);
            // The amount counts only while an award is in flight; otherwise the result stays 0 and
            // the expected total does not move.
            if (t->getRoundCoins().awardInFlight() > 0) awarded = t->getCoinsToAward();
        }
        plugins::AdMob::setFillAvailable(true);
        plugins::Chartboost::setFillAvailable(true);
        // Nine seconds outlast the 8.35 or so an award takes to land. During a round the wait is
        // skipped, so the award overlaps the decisions and the caller waits after the settlement.
        if (!duringRound) run(9.0);
        return awarded;
    }

    /// Opens and closes the coin screen; returns the coins its reward paid.
    int64_t openOverlay(Table* t) {
        tap(t->getBuyCoinsButton());
        run(0.6);
        auto* store = layerOf<StoreSceneLIR1Hand>(t->getChildByTag(Table::kStoreOverlayTag));
        if (!store) return 0;
        int64_t paid = 0;
        if (gm->getShowFacebook() && store->getLikeButton() && chance(50)) {
            tap(store->getLikeButton());
            run(1.6);
            // A paid like turns getShowFacebook off, so the flag read afterwards tells whether the
            // reward came. The check before the tap keeps a reward already taken from being
            // expected again.
            paid = gm->getShowFacebook() ? 0 : StoreSceneLIR1Hand::kLikeReward;
        }
        tap(store->getCloseButton());
        run(0.6);
        return paid;
    }

    std::mt19937 rng{20240315};
    bool negativeSeen = false;
};

}  // namespace

TEST_F(LetItRideOneHandSoak, randomRoundsVideosAndOverlaysConserveCoinsAndLeaveNothingBehind) {
    engine::Random::seed(99);
    engine::srand48Seed(99);
    Table* t = openPlaying();
    ASSERT_NE(t, nullptr);
    bool tableGone = false;
    // The table keeps the only reference once the creating one is released, so the sentinel goes,
    // and sets tableGone, when the table lets go of its children.
    auto* sentinel = new Sentinel(&tableGone);
    t->addChild(sentinel);
    sentinel->release();
    run(3.1);

    int64_t expected = worth(t);
    int rounds = 0, videos = 0, overlays = 0;
    for (int step = 0; step < 120; ++step) {
        SCOPED_TRACE(step);
        if (chance(15)) {
            expected += maybeWatchVideo(t, false);
            ++videos;
        }
        if (chance(10)) {
            expected += openOverlay(t);
            ++overlays;
        }
        ASSERT_EQ(worth(t), expected);
        // Tops up a low balance so that rounds can go on. The same 500 is added to the expected
        // total, which keeps the comparison exact.
        if (balance() < 40) {
            coins::award(500);
            expected += 500;
        }

        if (t->getRebetButton()->isEnabled() && chance(40)) {
            tap(t->getRebetButton());
            // A rebet starts the round by itself, so this branch does not tap Deal and just waits
            // longer.
            run(2.1 + 2.5);
        } else {
            tap(t->getArea(0, 0));
            run(1.4);
            if (t->getSelectedArea() != Table::kCircleAreaTag) tap(t->getArea(0, 0));
            const int chips = 1 + static_cast<int>(rng() % 3);
            // Goes on past the chosen number of chips until the main bet reaches 5. The break ends
            // it after 22 taps when the chips cannot get there.
            for (int i = 0; i < chips || t->getBet(0, 0) < 5; ++i) {
                tapRandomEnabledChip(t);
                if (i > 20) break;
            }
            if (chance(30)) {
                tap(t->getArea(0, lir::kThreeCardSlot));
                tapRandomEnabledChip(t);
            }
            if (chance(30)) tap(t->getArea(0, lir::kBonusSlot));
            if (chance(10)) tap(t->getArea(0, lir::kBonusSlot));  // and back off again
            ASSERT_EQ(worth(t), expected) << "placing and taking back chips moves no coins";
            // Chips placed so far stay on the table for the next step. worth() counts them, so the
            // expected total still holds.
            if (!t->getDealButton()->isEnabled()) continue;
            tap(t->getDealButton());
            run(2.5);
        }
        ASSERT_TRUE(t->isRoundInProgress());
        // The main bet is read before the decisions, because pulling can empty a circle. The three
        // circles are read after them, since only what is left there is settled.
        const int64_t mainBet = t->getBet(0, 0);
        const int64_t threeCard = t->getBet(0, lir::kThreeCardSlot);
        const bool bonus = t->getBet(0, lir::kBonusSlot) > 0;
        if (chance(10)) expected += maybeWatchVideo(t, true);
        for (int d = 0; d < 2; ++d) {
            tap(chance(60) ? t->getLetItRideButton() : t->getPullButton());
            run(0.3);
        }
        const std::array<int64_t, 3> circles{t->getBet(0, 0), t->getBet(0, 1), t->getBet(0, 2)};
        const lir::HandSettlement s = oracle(t, mainBet, circles, bonus, threeCard);
        for (int i = 0; i < 200 && t->isRoundInProgress(); ++i) run(0.1);
        ASSERT_FALSE(t->isRoundInProgress());
        // Bets in play were already part of worth(), so only the net result changes the total: 15
        // staked and nothing returned lowers it by 15.
        expected += s.totalReturned - s.staked;
        EXPECT_EQ(t->getSettlement(0).totalReturned, s.totalReturned);
        run(9.0);  // any award in flight lands
        ASSERT_EQ(worth(t), expected);
        ASSERT_EQ(t->coinsOffBalance(), 0);
        ++rounds;
    }
    EXPECT_FALSE(negativeSeen);
    // The limits are well below what 120 steps should give, about 18 video attempts and 12
    // overlays. They guard against a run that passes because it did hardly anything.
    EXPECT_GT(rounds, 80);
    EXPECT_GT(videos, 5);
    EXPECT_GT(overlays, 5);

    // A video still on screen when the table goes: its call-backs must not reach it.
    engine::Clock::advance(lir::FreeCoinsClock::kPeriod);
    run(2.0);
    tap(t->getFreeCoinsButton());
    run(0.1);
    engine::Director::instance().replaceScene(engine::Scene::create());
    // The empty tick lets the director switch scenes, and draining the pool drops references still
    // waiting there. Without both, the table could still be alive when tableGone is checked.
    engine::Director::instance().tick(0);
    engine::AutoreleasePool::instance().drain();
    EXPECT_TRUE(tableGone);
    EXPECT_EQ(plugins::AdMob::getListener(), nullptr);
    EXPECT_EQ(plugins::Chartboost::getListener(), nullptr);
    EXPECT_EQ(plugins::Facebook::getListener(), nullptr);
    // Closing the videos after the table has gone would call into a destroyed object if a listener
    // were still set. With none set, no award is made and the balance stays at the expected total.
    plugins::AdMob::closeVideo();
    plugins::Chartboost::closeVideo();
    run(0.5);
    EXPECT_EQ(balance(), expected);
    EXPECT_EQ(coins::pending(), 0);
}
