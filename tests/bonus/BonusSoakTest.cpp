// Random visits to the bonus screens over random days, with the app ended at random moments: no
// reward is paid twice, and after every visit the balance and the guards agree with what was earned.
#include <random>

#include "BonusFixture.h"

using namespace bonustest;

namespace {

class BonusSoak : public BonusTest {
  protected:
    static void closeVideo() {
        if (plugins::AdMob::isShowing()) plugins::AdMob::closeVideo();
        if (plugins::Chartboost::isShowing()) plugins::Chartboost::closeVideo();
    }
    bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; }
    /// Ends the app now (no screen code runs) and starts it again over what was stored.
    void kill() {
        gm = relaunch();
        // The old screens are gone with the old process; their destructors find nothing held.
        sandbox_->clearScenes();
        gm = GameManager::sharedGameManager();
        gm->setSceneFactory(&sceneFor);
        plugins::AdMob::setVideoSeconds(-1);
        plugins::Chartboost::setVideoSeconds(-1);
        ++kills;
    }

    /// A visit to the daily bonus; returns what it earned.
    int64_t visitDailyBonus(bool& ended) {
        // The title menu offers the daily bonus only while it is due.
        if (!gm->showDailyBonus()) return 0;
        open(sceneDailyBonus);
        auto* s = runningLayer<DailyBonusScene>();
        if (!s) return 0;
        advance(0.2);
        if (s->getOfferButton() && s->getOfferButton()->isVisible()) tap(s->getOfferButton());
        if (!s->getDealButton()->isEnabled() || chance(10)) return 0;
        tap(s->getDealButton());
        advance(0.1);
        if (chance(20)) s->adViewDidDismissScreen("video");  // a stray close
        closeVideo();
        if (chance(30)) closeVideo();
        advance(0.35);
        const int64_t earned = s->getPayout();
        EXPECT_FALSE(gm->showDailyBonus()) << "taken for today";
        if (chance(25)) {
            advance(std::uniform_real_distribution<double>(0, 4)(rng));
            kill();
            ended = true;
            return earned;
        }
        if (chance(50)) runUntil([s] { return !s->getAward().inProgress(); }, 15);
        return earned;
    }

    /// A visit to the coin screen; returns what it earned.
    int64_t visitStore(bool& ended) {
        open(sceneStore);
        auto* s = runningLayer<StoreScene>();
        if (!s) return 0;
        int64_t earned = 0;
        if (s->getLikeButton() && chance(50)) {
            tap(s->getLikeButton());
            if (chance(30)) tap(s->getLikeButton());
            earned += bonus::kLikeReward;
            if (chance(25)) {
                kill();
                ended = true;
                return earned;
            }
            advance(chance(50) ? 1.1 : 0.3);
        }
        if (s->getShareButton() && s->getShareButton()->isEnabled() && chance(60)) {
            const auto answer =
                static_cast<plugins::Facebook::Answer>(std::uniform_int_distribution<int>(0, 2)(rng));
            plugins::Facebook::setShareAnswer(answer);
            plugins::Facebook::setLoggedIn(chance(50));
            plugins::Facebook::setLoginAnswer(chance(50));
            tap(s->getShareButton());
            advance(0.2);
            if (answer != plugins::Facebook::Answer::Fail) earned += bonus::kShareReward;
        }
        if (chance(20)) s->onSharedSuccess("");  // an answer the screen did not ask for
        return earned;
    }

    std::mt19937 rng{20240315};
    int kills = 0;
};

TEST_F(BonusSoak, randomVisitsOverRandomDaysPayEachRewardOnceAndKeepBalanceAndGuardsInStep) {
    int64_t expected = gm->getNumberOfCoins();
    int bonuses = 0;
    for (int visit = 0; visit < 150; ++visit) {
        SCOPED_TRACE(visit);
        if (chance(30)) engine::Clock::advance(std::uniform_int_distribution<int>(1, 40)(rng) * 86400 / 2);
        const int sharesBefore = gm->getTotalShares();
        bool ended = false;
        const int which = std::uniform_int_distribution<int>(0, 2)(rng);
        int64_t earned = 0;
        if (which == 0) {
            const int64_t got = visitDailyBonus(ended);
            earned = got;
            bonuses += got > 0;
        } else if (which == 1) {
            earned = visitStore(ended);
        } else {
            open(sceneLeaderboard);
        }
        expected += earned;
        if (!ended && director().getRunningScene()) {
            gm->runScene(sceneMainMenu2);  // leave
            advance(0.6);
        }
        EXPECT_EQ(gm->getNumberOfCoins() + gm->getPendingCredit(), expected);
        EXPECT_EQ(gm->getPendingCredit(), 0) << "nothing held once the visit is over";
        EXPECT_LE(gm->getTotalShares(), bonus::kMaxShares);
        EXPECT_GE(gm->getTotalShares(), sharesBefore);
        EXPECT_FALSE(gm->getShareFB() && gm->getLastShareDate() == bonus::dateStamp(GameManager::localDay()));
        // What the store holds agrees with what the game holds.
        EXPECT_EQ(storedInt("NUMBER_OF_COINS") + static_cast<int64_t>(storedDouble("PENDING_CREDIT")),
                  expected);
    }
    EXPECT_GT(bonuses, 5);
    EXPECT_GT(kills, 3);
    EXPECT_GT(gm->getTotalShares(), 2);
}

}  // namespace
