// Random rounds at the Red Dog table, as a restless player plays them: random antes, raises and
// calls, CLEAR, REBET, leaving and coming back. Coins are conserved round by round, the balance never
// goes below zero, and nothing of a table outlives its scene.
#include <gtest/gtest.h>

#include <random>

#include "../table_kit/TableTestSupport.h"
#include "plugins/Plugins.h"
#include "red_dog/AceyDeucey.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"

namespace {

using namespace red_dog::layout;

// The scene list of the test: the table for scene 13, an empty tagged scene for anything else.
engine::Scene* soakScenes(int number) {
    if (number == sceneRedDog) return AceyDeucey::createScene();
    engine::Scene* other = engine::Scene::create();
    other->setTag(number);
    return other;
}

class RedDogSoak : public tabletest::ScreenTest<AceyDeucey> {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        shell::registerRoundFinisher(sceneRedDog, &red_dog::finishSavedRound);
        gm = GameManager::sharedGameManager();
        gm->setSceneFactory(&soakScenes);
        gm->setDescribedAD(false);
        setBalance(500);
    }
    tabletest::TableSetUp tableSetUp() const override {
        tabletest::TableSetUp s;
        s.folderPrefix = "reddog_soak_";
        s.screen = {1024.f, 768.f};
        return s;
    }
    void open() {
        ASSERT_NE(openTable(), nullptr);
        table->addChild(tabletest::Sentinel::create());
    }
    engine::MenuItem* button(int tag) const { return table->getGameplayButton(tag); }
    bool shown(int tag) const { return button(tag)->isVisible() && button(tag)->isEnabled(); }
    /// Ticks until `done`, failing at once if the balance ever goes below zero.
    bool step(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (done()) return true;
            director().tick(0.1);
            if (balance() < 0) {
                ADD_FAILURE() << "the balance went negative: " << balance();
                return false;
            }
        }
        return done();
    }
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    std::mt19937 rng{20241227};
};

TEST_F(RedDogSoak, randomRoundsConserveCoinsKeepTheBalanceAboveZeroAndLeaveNothingBehind) {
    open();
    int rounds = 0;
    for (int visit = 0; visit < 600; ++visit) {
        SCOPED_TRACE(visit);
        if (balance() < 30 && table->getAnteBet() == 0) setBalance(300 + roll(2000));
        ASSERT_TRUE(step([&] { return table->phase() == table_kit::RoundPhase::betting; }, 10));
        const int64_t before = balance() + table->getAnteBet();
        // Chips, sometimes CLEAR, sometimes REBET.
        if (shown(kRebetTag) && roll(3) == 0) {
            press(button(kRebetTag));
        } else {
            for (int taps = 1 + roll(4); taps > 0; --taps) {
                std::vector<int> open;
                for (int c = 0; c < 7; ++c)
                    if (table->getChipButton(c)->isEnabled()) open.push_back(c);
                if (open.empty()) break;
                press(table->getChipButton(
                    open[static_cast<size_t>(std::min(roll(3), roll(static_cast<int>(open.size()))))]));
            }
        }
        if (shown(kClearTag) && roll(10) == 0) {
            press(button(kClearTag));
            EXPECT_EQ(balance(), before) << "CLEAR gives the whole ante back";
            continue;
        }
        if (roll(25) == 0) {
            // Leaving before DEAL gives the ante back and takes every listener with the table.
            ASSERT_TRUE(press(roll(2) ? table->getBackButton() : table->getBuyCoinsButton()));
            table = nullptr;
            run(0.8);
            EXPECT_EQ(tabletest::Sentinel::live, 0);
            EXPECT_EQ(plugins::AdMob::getListener(), nullptr);
            EXPECT_EQ(plugins::GameService::getListener(), nullptr);
            EXPECT_EQ(balance(), before);
            EXPECT_EQ(coins::pending(), 0);
            open();
            continue;
        }
        if (!shown(kDealTag)) continue;
        ASSERT_TRUE(press(button(kDealTag)));
        ASSERT_TRUE(
            step([&] { return shown(kCallTag) || table->phase() == table_kit::RoundPhase::revealing; }, 5));
        if (shown(kCallTag)) press(button(shown(kRaiseTag) && roll(2) ? kRaiseTag : kCallTag));
        ASSERT_TRUE(step([&] { return table->phase() == table_kit::RoundPhase::betting; }, 10));
        ++rounds;
        EXPECT_EQ(balance() - before, table->getRound()->settlement().netResult);
        EXPECT_EQ(coins::pending(), 0);
        gm->setNumberOfGamesPlayed(1);  // the tenth-game award is the award's own test
    }
    EXPECT_GT(rounds, 200);
    engine::Settings::instance().open(settingsFile());
    EXPECT_EQ(engine::Settings::instance().getInt("NUMBER_OF_COINS"), balance());
}

}  // namespace
