// Thousands of random rounds headless: coins are conserved, the balance never goes negative,
// and nothing of a table outlives its scene.
#include <random>

#include "LirTestSupport.h"
#include "let_it_ride/LetItRideRules.h"
#include "screen_kit/Balance.h"
#include "table_kit/Chips.h"

using namespace lirtest;

namespace {

// Enough rounds for the rare branches, such as leaving in the middle of a hand, to come up often;
// the floors at the end of the test rely on it.
constexpr int kSoakRounds = 2000;
// Seeds both the table and the random player, so a failing round number can be reached again.
constexpr uint64_t kSoakSeed = 20240611;
// Large frames keep the run short; every step of the table spends its time exactly whatever the frame.
constexpr double kFrame = 0.25;
// Menu tags. Inside the areas menu an item is 100 x (hand + 1) + slot: hand 1 has circles 100 to
// 102, the Bonus at 103 and the 3 Card Bonus at 104.
constexpr int kAreas = 7001, kChips = 7002, kButtons = 7003, kDecisions = 7004, kBack = 7005,
              kTenHands = 7011;

}  // namespace

// Plays the table as a random player would, by tapping menu items and running frames. Its helpers
// report a closed item or a timeout as false, so the test decides whether that is a failure.
class LetItRideSoak : public TableTest {
  protected:
    uint64_t seed() const override { return kSoakSeed; }

    // The standard fixes this engine's numbers but not those of the distributions below, so
    // another standard library may play other rounds from the same seed.
    std::mt19937_64 rng{kSoakSeed};
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    static int balance() { return gm()->getNumberOfCoins(); }
    // A missing, disabled or hidden item is an ordinary result here, because a random player often
    // reaches for what is closed.
    static bool tapIfOpen(std::initializer_list<int> path) {
        engine::MenuItem* i = item(path);
        if (!i || !i->isEnabled() || !i->isVisibleInTree()) return false;
        tap(i);
        return true;
    }
    // Checks the balance after every frame, so a dip below zero is noticed even if a later frame
    // would make it good.
    static bool frame() {
        director().tick(kFrame);
        return balance() >= 0;
    }
    // Runs frames until done() holds. The seconds are table time, so 5 means 20 frames of 0.25.
    // False means time ran out or the balance went negative. done() is asked before each frame and
    // may act itself, as the decision loop does.
    static bool runUntilOpen(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            if (!frame()) return false;
        }
        return done();
    }

    /// Leaves by the back button and checks what comes back and that the table is gone.
    void leave() {
        // Everything is read from the table before the tap, since the scene is gone afterwards.
        auto* t = table();
        const int64_t owed = t->getRoundCoins().undealtStakes() + t->getRoundCoins().heldReturns() +
                             t->getRoundCoins().awardInFlight() + tabletest::openRoundReturns();
        const int before = balance();
        tapPath({kBack, 1});
        EXPECT_EQ(balance(), before + owed) << "leaving pays back what the table held";
        // Gives the scene change time to end, and draining the pool releases what it still holds;
        // a table kept alive only by the pool would otherwise count as a leak.
        director().runFor(0.6);
        engine::AutoreleasePool::instance().drain();
        ASSERT_EQ(LetItRideGameplayScene::liveCount(), 0) << "the table outlived its scene";
        ASSERT_EQ(plugins::AdMob::getListener(), nullptr);
        ASSERT_EQ(plugins::GameService::getListener(), nullptr);
        // Reached only when every assertion above held, so this counts clean departures.
        ++leaves;
    }

    void placeRandomBets() {
        for (int h = 0; h < 3; ++h) {
            if (!chance(0.55)) continue;
            const int circle = 100 * (h + 1) + pick(3);
            tapIfOpen({kAreas, circle});
            // The tap may first set the old cards clearing, and the chips have to wait until that
            // is over.
            ASSERT_TRUE(runUntilOpen([&] { return !table()->isClearingCards(); }, 5));
            // Taps again only if the circle was not selected. A second tap on circles already
            // selected would refund the bet.
            if (table()->getSelectedArea() != circle) tapIfOpen({kAreas, circle});
            // One to three chips of random value. The bet may end up below the minimum or be
            // refused for lack of coins, and both are wanted.
            for (int n = 1 + pick(3); n > 0; --n)
                tapIfOpen({kChips, table_kit::chipButtonTags[static_cast<size_t>(pick(5))]});
            if (chance(0.3)) tapIfOpen({kAreas, 100 * (h + 1) + 3});
            if (chance(0.3)) {
                tapIfOpen({kAreas, 100 * (h + 1) + 4});
                tapIfOpen({kChips, table_kit::chipButtonTags[static_cast<size_t>(pick(4))]});
            }
            if (chance(0.08)) {  // changes its mind: the second tap on the hand's circles refunds
                tapIfOpen({kAreas, 100 * (h + 1)});
                tapIfOpen({kAreas, 100 * (h + 1) + 1});
            }
        }
    }

    int leaves = 0, rounds = 0, rebets = 0;
};

TEST_F(LetItRideSoak, randomRoundsConserveCoinsAndLeaveNothingBehind) {
    gm()->setDescribedLIR(false);
    gm()->setNumberOfCoins(20000);
    gm()->saveUserDefaults();

    for (int r = 0; r < kSoakRounds; ++r) {
        // After leave() no table exists, so the next round opens a new scene.
        if (!table()) {
            gm()->runScene(sceneLetItRide);
            director().runFor(0.5);
        }
        LetItRideGameplayScene* t = table();
        ASSERT_NE(t, nullptr);
        tapIfOpen({kTenHands, 1});
        // A round starts from rest: no award in flight, nothing held.
        ASSERT_TRUE(runUntilOpen(
            [&] { return t->getRoundCoins().awardInFlight() == 0 && !t->isClearingCards(); }, 10));
        // A refill between rounds keeps the run from drying up. It comes before start is read, so
        // the sums below never see it.
        if (balance() < 200) {
            gm()->setNumberOfCoins(20000);
            gm()->saveUserDefaults();
        }
        const int64_t start = balance();

        // A rebet goes straight into a round, with no separate tap on the deal button.
        if (item({kButtons, 30})->isEnabled() && chance(0.3)) {
            tapIfOpen({kButtons, 30});
            ++rebets;
            ASSERT_TRUE(runUntilOpen([&] { return t->isRoundInProgress(); }, 5));
        } else {
            placeRandomBets();
            ASSERT_GE(balance(), 0);
            // Coins on the table before the deal have left the balance but still belong to the
            // player, so the two together must equal the start.
            EXPECT_EQ(balance() + t->getRoundCoins().undealtStakes(), start)
                << "round " << r << ": a placed bet is held, not lost";
            if (chance(0.04)) {
                leave();
                // Leaving before the deal must cost nothing.
                EXPECT_EQ(balance(), start);
                continue;
            }
            if (!tapIfOpen({kButtons, 4})) continue;  // nothing worth dealing
        }
        ASSERT_TRUE(t->isRoundInProgress());
        // Adds up the stakes as they were at the deal, over all hands and slots, including hands
        // too small to be dealt.
        int64_t staked = 0;
        for (int h = 0; h < 3; ++h)
            for (int s = 0; s < 6; ++s) staked += t->getLastBet(h, s);
        EXPECT_EQ(balance(), start - staked);

        // Decisions at random; now and then the player walks away in the middle.
        bool left = false;
        // Drawn once per round. The leaving itself happens later, at a random frame or when
        // settling begins, so departures fall in different phases.
        const bool walkAway = chance(0.03);
        ASSERT_TRUE(runUntilOpen(
            [&] {
                if (walkAway && (t->phase() == table_kit::RoundPhase::settling || chance(0.02))) {
                    leave();
                    // The table is gone now. Returning true ends the waiting at once, and t must
                    // not be used again; the next pass of the loop asks for a new table.
                    left = true;
                    return true;
                }
                if (item({kDecisions, 1})->isEnabled()) tapIfOpen({kDecisions, chance(0.5) ? 1 : 2});
                return !t->isRoundInProgress();
            },
            60))
            << "round " << r << " did not end";
        if (left) continue;
        ++rounds;

        // The rules' verdict on the dealt cards and what is left standing after the decisions.
        int64_t pulled = 0, returns = 0;
        // The expected coins are worked out anew from the cards and the bets left standing, not
        // taken from the table's own settlement.
        const std::array<lir::HandCard, 2> community{lir::handCard(t->getRound().communityCard(0)),
                                                     lir::handCard(t->getRound().communityCard(1))};
        for (int h = 0; h < 3; ++h) {
            const int64_t main = t->getLastBet(h, 0);
            // Hands at or below the minimum were never dealt and have no cards to look up. Their
            // stakes are in staked and nothing comes back for them.
            if (main <= lir::kMinActiveMainBet) continue;
            lir::HandBets hb{main,
                             {t->getBet(h, 0), t->getBet(h, 1), t->getBet(h, 2)},
                             t->getBet(h, 3) > 0,
                             t->getBet(h, 4)};
            // What was staked on the circles less what still stands there.
            pulled += 3 * main - hb.circleBets[0] - hb.circleBets[1] - hb.circleBets[2];
            const std::array<lir::HandCard, 3> cards{lir::handCard(t->getRound().playerCard(h, 0)),
                                                     lir::handCard(t->getRound().playerCard(h, 1)),
                                                     lir::handCard(t->getRound().playerCard(h, 2))};
            const auto s = lir::settleHand(cards, community, hb);
            EXPECT_EQ(t->getSettlement(h).totalReturned, s.totalReturned) << "round " << r << " hand " << h;
            returns += s.totalReturned;
        }
        // An award in flight has not reached the balance yet, so it stays out of the first check
        // and is added once it has landed.
        const int64_t award = t->getRoundCoins().awardInFlight() > 0 ? t->getRoundCoins().awardInFlight() : 0;
        if (screen_kit::freeCoinsDue(gm()->getNumberOfGamesPlayed())) {
            EXPECT_GT(award, 0) << "round " << r;
        }
        // From 20000 with 10 a circle, one pull back and a pair of aces: 20000 - 30 + 10 + 40 =
        // 20020. The sum is capped because the balance is an int.
        EXPECT_EQ(balance(), std::min<int64_t>(INT32_MAX, start - staked + pulled + returns))
            << "round " << r << ": balance before - stakes + returns";
        if (award > 0) {
            if (chance(0.2)) {
                leave();  // the award is paid on the way out
                EXPECT_EQ(balance(), start - staked + pulled + returns + award);
                continue;
            }
            // Waiting for the award must pay the same as leaving with it in flight.
            ASSERT_TRUE(runUntilOpen([&] { return t->getRoundCoins().awardInFlight() == 0; }, 10));
            EXPECT_EQ(balance(), start - staked + pulled + returns + award);
        }
        EXPECT_EQ(gm()->getPendingCredit(), 0) << "round " << r;
        ASSERT_GE(balance(), 0);
    }
    // These floors show that the random choices really reached full rounds, departures and rebets;
    // without them a table that never opened its buttons could pass.
    EXPECT_GT(rounds, kSoakRounds / 2);
    EXPECT_GT(leaves, 10);
    EXPECT_GT(rebets, 10);
}
