/*
 * Follows an award from hold to credit on a panel with a real balance behind it. Starting one
 * holds its amount as pending and sends coins flying; the balance is credited by the time the
 * count-up runs, and the label then climbs to that balance. The tests step the director frame by
 * frame and disturb this path with stakes, purchases, a second award and a table that goes away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "KitFixture.h"
#include "screen_kit/Award.h"
#include "screen_kit/Balance.h"
#include "screen_kit/CoinFlight.h"
#include "shell/Coins.h"

namespace {

constexpr int64_t kStart = 1000;
constexpr double kFrame = 1.0 / 60;

class AwardTest : public kit_test::KitFixture {
  protected:
    // The panel, its balance label and the winnings label must exist before bind, which hands all
    // three to the award.
    void SetUp() override {
        KitFixture::SetUp();
        gm->setNumberOfCoins(static_cast<int>(kStart));
        panel = engine::Sprite::createEmpty();
        panel->setContentSize({200.f, 60.f});
        panel->setPosition(100.f, 745.f);
        layer->addChild(panel, 7);
        balanceLabel = engine::Label::createWithTTF("0", "fonts/arial.ttf", 20.f);
        panel->addChild(balanceLabel, 5);
        winnings = screen_kit::buildAwardLabel(layer, panel, 19.f, 8);
        award = std::make_unique<screen_kit::Award>(*layer, coins, screen_kit::AwardStyle{});
        award->bind(kit_test::kVisible, panel, balanceLabel, winnings);
    }
    // The award was built on the layer, so it is destroyed before the base class resets the
    // director and drains the pool.
    void TearDown() override {
        award.reset();
        KitFixture::TearDown();
    }
    int64_t balance() const { return gm->getNumberOfCoins(); }
    // Tests the condition before each frame and once more after the time is up, so a condition met
    // in the last frame still counts.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            run(kFrame);
        }
        return done();
    }

    engine::Sprite* panel = nullptr;
    engine::Label* balanceLabel = nullptr;
    engine::Label* winnings = nullptr;
    // This member does not hide the coins namespace: a name before :: is looked up only among
    // namespaces, types and templates, so coins::pending() still compiles here. It is declared
    // before the award, so it outlives it.
    screen_kit::RoundCoins coins;
    std::unique_ptr<screen_kit::Award> award;
};

TEST_F(AwardTest, theCountUpNeverShowsMoreThanTheBalanceAndEndsExactlyOnIt) {
    struct Case {
        const char* what;
        int64_t stakeMidCount;   ///< chips placed while it counts
        int64_t boughtMidCount;  ///< coins bought while it counts
    };
    for (const Case c :
         {Case{"untouched", 0, 0}, Case{"chips placed", 2500, 0}, Case{"coins bought", 0, 5000}}) {
        SCOPED_TRACE(c.what);
        gm->setNumberOfCoins(static_cast<int>(kStart));
        ASSERT_TRUE(award->start(3000, 3, 0.5f));
        EXPECT_EQ(coins::pending(), 3000) << "held from the start";
        ASSERT_TRUE(runUntil([&] { return award->countingUp(); }, 5));
        EXPECT_EQ(balance(), kStart + 3000);
        run(0.1);
        // With 2500 staked, the balance drops from 4000 to 1500 during the count. In the other
        // cases the amount is 0, which must be accepted too.
        ASSERT_TRUE(coins.placeStake(c.stakeMidCount));
        ASSERT_TRUE(coins::award(c.boughtMidCount));
        // Each pass runs a tick before it compares, so the count-up has one tick to notice a
        // balance that has changed under it.
        while (award->countingUp()) {
            run(screen_kit::kCountUpInterval);  // one tick
            EXPECT_LE(award->shown(), balance());
        }
        EXPECT_EQ(award->shown(), balance());
        EXPECT_EQ(balanceLabel->getString(), screen_kit::balanceText(balance()));
        EXPECT_EQ(winnings->getString(), "+ 3,000");
        // Takes the case's stake out of the shared RoundCoins, so the next case starts with none
        // placed.
        ASSERT_TRUE(coins.refundStake(c.stakeMidCount));
        run(3.0);
    }
}

TEST_F(AwardTest, aSecondAwardWhileTheFirstCountsUpIsPaidInFullAndRefusedWhileCoinsFly) {
    ASSERT_TRUE(award->start(300, 2, 0.25f));
    EXPECT_FALSE(award->start(50, 1, 0.25f)) << "one flight at a time";
    ASSERT_TRUE(runUntil([&] { return award->countingUp(); }, 5));
    // The first award's coins have landed, so a new one is accepted. Its 500 ends on 1000 + 300 +
    // 500 = 1800.
    ASSERT_TRUE(award->start(500, 5, 0.25f));
    EXPECT_EQ(award->shown(), kStart + 300) << "the first count-up ends on the balance";
    ASSERT_TRUE(runUntil([&] { return !award->inProgress(); }, 10));
    EXPECT_EQ(balance(), kStart + 800);
    EXPECT_EQ(coins::pending(), 0);
    EXPECT_EQ(award->shown(), balance());
    EXPECT_EQ(layer->getChildByTag(screen_kit::CoinFlightStyle{}.tagBase), nullptr) << "every coin removed";
}

TEST_F(AwardTest, aTenthGameAwardClearsTheAverageOnceWhetherItLandsOrTheTableGoes) {
    gm->setAverageBetPerHand(40);
    ASSERT_TRUE(award->startTenthGame(0.5f));
    EXPECT_EQ(award->amount(), 40);
    ASSERT_TRUE(runUntil([&] { return !award->inProgress(); }, 10));
    EXPECT_EQ(balance(), kStart + 40);
    EXPECT_EQ(gm->getAverageBetPerHand(), 0);

    gm->setAverageBetPerHand(60);
    ASSERT_TRUE(award->startTenthGame(0.5f));
    // Cleanup stops the layer's actions, so the coins never land: the 60 stays pending while the
    // average is already cleared.
    layer->cleanup();  // the table is destroyed with the coins in the air
    award.reset();
    EXPECT_EQ(gm->getAverageBetPerHand(), 0) << "the next launch pays it; the average must not pay again";
    EXPECT_EQ(coins::pending(), 60);
}

TEST_F(AwardTest, anAwardThatCannotBeHeldFliesNoCoins) {
    // A negative amount cannot be held, and the refusal comes before any coin sprite is added to
    // the layer.
    EXPECT_FALSE(award->start(-5, 3, 0.1f));
    EXPECT_FALSE(award->inProgress());
    run(3.0);
    EXPECT_EQ(layer->getChildByTag(screen_kit::CoinFlightStyle{}.tagBase), nullptr);
    EXPECT_EQ(balance(), kStart);
}

}  // namespace
