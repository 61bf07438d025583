#pragma once
// What every table built on table_kit::TableScreen owes its player, as one typed test. A table joins
// by writing a traits struct (see ThreeCardPokerTraits in TableContractTest.cpp) and adding it to
// the type list there. Besides the members of its tests' entry (table_kit's TableFixture.h: Table,
// kScene, finishSavedRound, prepare) the struct holds:
//
//   kName                           the table's name in the tests' names
//   bet(Table&, amount)             places a bet DEAL will deal on the first hand; false when refused
//   decisionOpen(const Table&)      a decision waits for the player
//   decide(Table&, risky)           takes it: risky (PLAY, LET IT RIDE, a raise) or the one that
//                                   risks no more coins (FOLD, PULL BACK, STAND)
//   roundNet(const Table&)          what the settled round won, by the rules (negative: lost)
//   roundReturns(const Table&)      what the settled round gives back (stakes and wins)
//   returnsIfAbandoned(const Table&) what the dealt round returns if every open decision risks nothing
//   firstHandPlayed(const Table&)   the settled round treated the first hand as played
//   startNextRound(Table&)          the tap that clears the last round's cards and places a new bet
//   betAfterClearing(Table&, amount) the bet, where the table takes no chips while cards are cleared
//                                   (true and nothing to do where startNextRound placed it)
//   dealButton(const Table&)        DEAL
//   rebetButton(const Table&)       REBET
//   stackLosingRound(Table&)        after bet(): the round's cards make the first hand lose with the
//                                   decisions that risk nothing; false where the table cannot say
//   leaveButton(const Table&)       the back button (the coins button where there is none; nullptr
//                                   for a table that is never left)
// and, by deriving from contract::Defaults, the constants below, which it may state again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../table_kit/TableFixture.h"
#include "app/SceneList.h"
#include "plugins/Plugins.h"
#include "screen_kit/Balance.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"
#include "shell/OpenRound.h"
#include "table_kit/TableScreen.h"

namespace contract {

/// A player's press: only an item that is visible and enabled answers.
inline bool press(engine::MenuItem* item) {
    if (!item || !item->isVisibleInTree() || !item->isEnabled()) return false;
    item->activate();
    return true;
}

/// What a traits struct holds unless it says otherwise.
struct Defaults {
    /// The coins button leaves for the coin screen too.
    static constexpr bool kCoinsButtonLeaves = true;
    /// The last round's cards stay until the next bet clears them; false: they leave by themselves
    /// before betting reopens.
    static constexpr bool kCardsStayUntilNextBet = true;
    /// The decision that risks nothing leaves the first hand unplayed (FOLD, PULL BACK, a call
    /// without the raise); false where every decision plays it (Blackjack's STAND).
    static constexpr bool kRiskFreeLeavesHandUnplayed = true;
    /// A bet the player may walk away from (a table may lock its back button while a bet it would
    /// deal stands).
    static constexpr int64_t kLeavableBet = 30;
    /// The balance before a lost round of 25 that brings the tenth-game award of 25 (the least
    /// that lets the table take the bet).
    static constexpr int64_t kAwardRoundBalance = 30;
    /// After that round and the award's landing, REBET is on offer.
    static constexpr bool kRebetAfterAward = false;
    /// The chips answer the balance with no spot chosen (elsewhere a spot's tap runs their rule).
    static constexpr bool kChipsLiveWithoutSpot = false;
};

/// Names each table's tests after the table ("EveryTable/TableContract/ThreeCardPoker.…").
struct TableName {
    template <class T>
    static std::string GetName(int) {
        return T::kName;
    }
};

/// The table on screen with the app's own scene list, as a player meets it.
template <class T>
class TableContract : public tabletest::TableFixture<T> {
  protected:
    using Table = typename T::Table;
    using Base = tabletest::TableFixture<T>;
    using Base::balance;
    using Base::gm;
    using Base::openTable;
    using Base::setBalance;
    using Base::table;

    void installScenes() override { app::installSceneList(); }

    int storedCoins() {
        this->reloadStoreFromDisk();
        return this->storedInt("NUMBER_OF_COINS");
    }

    table_kit::RoundPhase phase() const { return table->phase(); }
    /// Frames until `done`, with `watch` (when set) looking at every frame.
    bool runUntil(const std::function<bool()>& done, double seconds = 30) {
        return Base::runUntil(
            [&] {
                if (watch) watch();
                return done();
            },
            seconds);
    }
    bool waitForPhase(table_kit::RoundPhase p, double seconds = 60) {
        return runUntil([&] { return table->phase() == p; }, seconds);
    }
    /// Deals and takes every decision as `risky` says; false when the round does not start.
    ::testing::AssertionResult playRound(const std::function<bool()>& risky) {
        if (!Base::press(T::dealButton(*table))) return ::testing::AssertionFailure() << "DEAL is off";
        return decideUntilSettled(risky);
    }
    /// Takes every decision of the dealt round as `risky` says, until it is settled.
    ::testing::AssertionResult decideUntilSettled(const std::function<bool()>& risky) {
        while (true) {
            if (!runUntil(
                    [&] { return T::decisionOpen(*table) || phase() == table_kit::RoundPhase::settling; }))
                return ::testing::AssertionFailure() << "no decision and no settlement";
            if (phase() == table_kit::RoundPhase::settling) return ::testing::AssertionSuccess();
            if (!T::decide(*table, risky()))
                return ::testing::AssertionFailure() << "the decision was refused";
            // The decision's buttons close before the next one opens.
            runUntil([] { return false; }, 0.1);
        }
    }

    /// The button lies wholly inside the frame.
    bool insideFrame(const engine::Node& n) const {
        const engine::Size frame = this->director().getVisibleSize();
        const Box b = worldBox(n);
        return b.x0 >= -1 && b.y0 >= -1 && b.x1 <= frame.width + 1 && b.y1 <= frame.height + 1;
    }

    /// Looks at every frame run through runUntil (and so playRound and waitForPhase).
    std::function<void()> watch;

    /// The texts of the labels a player sees over the balance panel (drawn, not faded out, their
    /// box meeting the panel's), whoever owns them.
    std::vector<std::string> labelsOverBalancePanel() const {
        const engine::Node* panel = table->getChildByTag(table->tableConstants().tags.balancePanel);
        if (!panel) return {"no balance panel"};
        const Box area = worldBox(*panel);
        std::vector<std::string> texts;
        std::function<void(const engine::Node&)> visit = [&](const engine::Node& n) {
            if (!n.isVisible() || n.getDisplayedOpacity() == 0) return;
            if (auto* label = dynamic_cast<const engine::Label*>(&n))
                if (!label->getString().empty() && worldBox(n).meets(area))
                    texts.push_back(label->getString());
            for (const engine::Node* child : n.getChildren()) visit(*child);
        };
        visit(*table);
        return texts;
    }

  private:
    struct Box {
        float x0, y0, x1, y1;
        bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    static Box worldBox(const engine::Node& n) {
        const engine::Size s = n.getContentSize();
        const engine::Vec2 a = n.convertToWorldSpace({0, 0}), b = n.convertToWorldSpace({s.width, s.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
};

TYPED_TEST_SUITE_P(TableContract);

TYPED_TEST_P(TableContract, coinsAreConservedOverASoakOfRandomRounds) {
    ASSERT_NE(this->openTable(), nullptr);
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Keep the tenth-game award out of the count: it is the award's own test.
        this->gm->setNumberOfGamesPlayed(1);
        if (this->balance() < 200) this->setBalance(1000);
        const int64_t before = this->balance();
        const int64_t stake = 5 * (1 + static_cast<int>(rng() % 8));
        ASSERT_TRUE(round == 0 ? TypeParam::bet(*this->table, stake)
                               : TypeParam::startNextRound(*this->table, stake));
        ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::betting, 5));
        if (round > 0) {
            ASSERT_TRUE(TypeParam::betAfterClearing(*this->table, stake));
        }
        ASSERT_TRUE(this->playRound([&] { return rng() % 2 == 0; }));
        ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::betting));
        EXPECT_EQ(this->balance() - before, TypeParam::roundNet(*this->table));
        EXPECT_GE(this->balance(), 0);
        EXPECT_EQ(coins::pending(), 0);
        EXPECT_EQ(this->storedCoins(), this->balance());
    }
}

TYPED_TEST_P(TableContract, aSettledRoundIsPaidWhenTheAppEndsBeforeTheReset) {
    ASSERT_NE(this->openTable(), nullptr);
    const int64_t before = this->balance();
    ASSERT_TRUE(TypeParam::bet(*this->table, 25));
    ASSERT_TRUE(this->playRound([] { return true; }));
    const int64_t returns = TypeParam::roundReturns(*this->table);
    const int64_t staked = returns - TypeParam::roundNet(*this->table);
    GameManager* next = this->relaunch();
    EXPECT_EQ(next->getNumberOfCoins(), before - staked + returns);
    EXPECT_FALSE(next->getOpenRound().isOpen()) << "nothing is left to finish";
}

TYPED_TEST_P(TableContract, aRoundsStatisticsAreKeptWhenTheAppEndsDuringItsSettlement) {
    const int game = shell::roundCounters(TypeParam::kScene).game;
    const auto statistics = [&](GameManager& gm) {
        return std::vector<int64_t>{game >= 0 ? gm.getTotalWinnings(game) : 0, gm.getLargestSingleWin()};
    };
    const std::filesystem::path ended = this->dir() / "ended-settling.json";
    bool sawAWin = false;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        // The same round from the same start, played to its end, then cut off while it pays.
        std::vector<int64_t> played;
        for (const bool toTheEnd : {true, false}) {
            // A total above zero, as a total read back below zero loads as zero.
            if (game >= 0) this->gm->saveTotalWinnings(game, 1000 - this->gm->getTotalWinnings(game));
            this->gm->setLargestSingleWin(0);
            this->gm->setNumberOfGamesPlayed(1);  // no tenth-game award
            this->setBalance(1000);
            engine::Random::seed(seed);
            ASSERT_NE(this->openTable(), nullptr);
            ASSERT_TRUE(TypeParam::bet(*this->table, 25));
            // The first seed % 3 decisions risky, the rest not: rounds played, folded and stood.
            ASSERT_TRUE(this->playRound([&, taken = 0u]() mutable { return taken++ < seed % 3; }));
            if (toTheEnd) {
                ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::betting));
                played = statistics(*this->gm);
                sawAWin = sawAWin || played[1] > 0;
                continue;
            }
            // The app ends here: the next launch finds what the store holds now.
            std::filesystem::copy_file(this->settingsFile(), ended,
                                       std::filesystem::copy_options::overwrite_existing);
            this->director().runWithScene(engine::Scene::create());
            this->run(0.1);
            this->table = nullptr;
            std::filesystem::copy_file(ended, this->settingsFile(),
                                       std::filesystem::copy_options::overwrite_existing);
            this->gm = this->relaunch();
            EXPECT_EQ(statistics(*this->gm), played) << "game total, largest single win";
            EXPECT_EQ(this->gm->getNumberOfCoins(), this->storedCoins());
        }
    }
    EXPECT_TRUE(sawAWin) << "no round won: the largest single win was never put to the test";
}

TYPED_TEST_P(TableContract, aRoundTheAppDidNotFinishIsFinishedAtTheNextLaunch) {
    ASSERT_NE(this->openTable(), nullptr);
    ASSERT_TRUE(TypeParam::bet(*this->table, 25));
    ASSERT_TRUE(press(TypeParam::dealButton(*this->table)));
    ASSERT_TRUE(this->runUntil([&] { return TypeParam::decisionOpen(*this->table); }));
    const int64_t atDeal = this->balance();
    const int64_t returns = TypeParam::returnsIfAbandoned(*this->table);
    GameManager* next = this->relaunch();
    EXPECT_EQ(next->getNumberOfCoins(), atDeal + returns);
    EXPECT_FALSE(next->getOpenRound().isOpen());
    EXPECT_EQ(this->relaunch()->getNumberOfCoins(), atDeal + returns) << "paid once";
}

TYPED_TEST_P(TableContract, backMidRoundPaysWhatARelaunchPays) {
    using Phase = table_kit::RoundPhase;
    // What a player's coins and statistics are once the round is over, however it ended.
    const int game = shell::roundCounters(TypeParam::kScene).game;
    const auto outcome = [&](GameManager& gm) {
        return std::vector<int64_t>{gm.getNumberOfCoins(), this->storedCoins(),
                                    game >= 0 ? gm.getTotalWinnings(game) : 0, gm.getLargestSingleWin(),
                                    gm.getOpenRound().isOpen()};
    };
    const std::filesystem::path ended = this->dir() / "ended-here.json";
    int reached = 0;
    for (const Phase at : {Phase::dealing, Phase::deciding, Phase::revealing, Phase::settling}) {
        SCOPED_TRACE(table_kit::roundPhaseName(at));
        // A total above zero, as a total read back below zero loads as zero.
        if (game >= 0) this->gm->saveTotalWinnings(game, 1000 - this->gm->getTotalWinnings(game));
        this->setBalance(1000);
        ASSERT_NE(this->openTable(), nullptr);
        if (!TypeParam::leaveButton(*this->table)) GTEST_SKIP() << "the table is never left";
        ASSERT_TRUE(TypeParam::bet(*this->table, 25));
        ASSERT_TRUE(press(TypeParam::dealButton(*this->table)));
        // The risky decisions carry the round on to the later phases.
        while (this->phase() != at) {
            ASSERT_TRUE(this->runUntil([&] {
                return this->phase() == at || TypeParam::decisionOpen(*this->table) ||
                       !this->table->isRoundInProgress();
            }));
            if (this->phase() == at || !this->table->isRoundInProgress()) break;
            ASSERT_TRUE(TypeParam::decide(*this->table, true));
            this->run(0.1);
        }
        engine::MenuItem* back = TypeParam::leaveButton(*this->table);
        if (this->phase() != at || !back->isVisibleInTree() || !back->isEnabled()) {
            this->table = nullptr;
            continue;  // the table has no such phase, or keeps its back button locked there
        }
        ++reached;
        const bool open = this->gm->getOpenRound().isOpen();
        // The app ends here: what the store holds now is what the next launch would find.
        this->gm->saveUserDefaults();
        engine::Settings::instance().writePending();
        std::filesystem::copy_file(this->settingsFile(), ended,
                                   std::filesystem::copy_options::overwrite_existing);

        ASSERT_TRUE(press(back));
        this->table = nullptr;
        this->run(1.0);
        const std::vector<int64_t> left = outcome(*this->gm);
        EXPECT_FALSE(this->gm->getOpenRound().isOpen());
        if (game >= 0 && open) {
            EXPECT_EQ(this->gm->getTotalWinnings(game) - 1000, this->balance() - 1000) << "counted as played";
        }

        std::filesystem::copy_file(ended, this->settingsFile(),
                                   std::filesystem::copy_options::overwrite_existing);
        this->gm = this->relaunch();
        EXPECT_EQ(outcome(*this->gm), left) << "coins, stored coins, game total, largest win, open round";
    }
    if (reached == 0 && TypeParam::kLeavableBet < 25)
        GTEST_SKIP() << "back stays locked while a dealt bet stands";
    EXPECT_GT(reached, 0) << "back is never allowed in a dealt round";
}

TYPED_TEST_P(TableContract, leavingReturnsUndealtBetsAndLeavesNoListenerBehind) {
    // By the back button (the coins button where there is none) and, where it leaves, the coins button.
    for (const bool coins : {false, true}) {
        if (coins && !TypeParam::kCoinsButtonLeaves) continue;
        SCOPED_TRACE(coins ? "coins" : "back");
        this->setBalance(1000);
        ASSERT_NE(this->openTable(), nullptr);
        if (!TypeParam::leaveButton(*this->table)) GTEST_SKIP() << "the table is never left";
        const auto* asAdListener = static_cast<plugins::AdMobListener*>(this->table);
        const auto* asChartboostListener = static_cast<plugins::ChartboostListener*>(this->table);
        const auto* asServiceListener = static_cast<plugins::GameServiceListener*>(this->table);
        EXPECT_EQ(plugins::AdMob::getListener(), asAdListener);
        ASSERT_TRUE(TypeParam::bet(*this->table, TypeParam::kLeavableBet));
        EXPECT_EQ(this->balance(), 1000 - TypeParam::kLeavableBet);
        const int scene = coins ? this->table->tableConstants().topBar.coinsScene
                                : this->table->tableConstants().topBar.backScene;
        ASSERT_TRUE(press(coins ? this->table->getBuyCoinsButton() : TypeParam::leaveButton(*this->table)));
        if (!coins && TypeParam::leaveButton(*this->table) == this->table->getBackButton()) {
            const auto& cached = plugins::AdMob::cachedRequests();
            EXPECT_NE(std::find(cached.begin(), cached.end(), "video"), cached.end())
                << "back caches the video";
        }
        EXPECT_EQ(this->balance(), 1000);
        EXPECT_EQ(coins::pending(), 0);
        this->table = nullptr;
        this->run(1.0);
        // The table is gone; the next screen may listen, the table no longer does.
        ASSERT_EQ(tabletest::runningLayer<typename TypeParam::Table>(), nullptr);
        EXPECT_EQ(this->director().getRunningScene()->getTag(), scene);
        EXPECT_NE(plugins::AdMob::getListener(), asAdListener);
        EXPECT_NE(plugins::Chartboost::getListener(), asChartboostListener);
        EXPECT_NE(plugins::GameService::getListener(), asServiceListener);
        EXPECT_EQ(this->storedCoins(), 1000);
    }
}

TYPED_TEST_P(TableContract, dealStaysLockedWhileTheLastRoundsCardsAreCleared) {
    ASSERT_NE(this->openTable(), nullptr);
    ASSERT_TRUE(TypeParam::bet(*this->table, 10));
    ASSERT_TRUE(this->playRound([] { return false; }));
    const auto expectDealLocked = [&] {
        EXPECT_FALSE(this->table->canDeal());
        EXPECT_FALSE(TypeParam::dealButton(*this->table)->isEnabled());
    };
    if constexpr (!TypeParam::kCardsStayUntilNextBet) {
        ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::clearing));
        expectDealLocked();
        ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::betting, 5));
        ASSERT_TRUE(TypeParam::startNextRound(*this->table, 10));
    } else {
        ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::betting));
        ASSERT_TRUE(TypeParam::startNextRound(*this->table, 10));
        ASSERT_EQ(this->phase(), table_kit::RoundPhase::clearing);
        expectDealLocked();
        ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::betting, 5));
        ASSERT_TRUE(TypeParam::betAfterClearing(*this->table, 10));
    }
    EXPECT_TRUE(this->table->canDeal());
    EXPECT_TRUE(press(TypeParam::dealButton(*this->table)));
}

TYPED_TEST_P(TableContract, aHandFoldedInOneRoundIsPlayedInTheNextWithoutRebet) {
    if constexpr (!TypeParam::kRiskFreeLeavesHandUnplayed) GTEST_SKIP() << "every decision plays the hand";
    // So few coins that after the fold REBET is not offered: the next round starts from a new bet.
    this->setBalance(25);
    ASSERT_NE(this->openTable(), nullptr);
    ASSERT_TRUE(TypeParam::bet(*this->table, 10));
    ASSERT_TRUE(this->playRound([] { return false; }));
    ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::betting));
    EXPECT_FALSE(TypeParam::firstHandPlayed(*this->table));
    // A new bet, not REBET, and the risky decision this time: the hand is settled as played.
    const int64_t before = this->balance();
    ASSERT_TRUE(TypeParam::startNextRound(*this->table, 5));
    ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::betting, 5));
    ASSERT_TRUE(TypeParam::betAfterClearing(*this->table, 5));
    ASSERT_TRUE(this->playRound([] { return true; }));
    ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::betting));
    EXPECT_TRUE(TypeParam::firstHandPlayed(*this->table));
    EXPECT_EQ(this->balance() - before, TypeParam::roundNet(*this->table));
}

TYPED_TEST_P(TableContract, theBalancePanelShowsOnlyTheBalanceWhileBetsAreOut) {
    // The award's label waits behind the panel; whatever the panel's art, only the balance shows.
    ASSERT_NE(this->openTable(), nullptr);
    const auto expectOnlyTheBalance = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(this->labelsOverBalancePanel(),
                  std::vector<std::string>{screen_kit::balanceText(this->balance())});
    };
    expectOnlyTheBalance("before a bet");
    ASSERT_TRUE(TypeParam::bet(*this->table, 9));
    expectOnlyTheBalance("a bet out");
    ASSERT_TRUE(TypeParam::bet(*this->table, 81));
    expectOnlyTheBalance("more bets out");
    ASSERT_TRUE(this->playRound([] { return true; }));
    expectOnlyTheBalance("settling");
    ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::betting));
    this->run(5.0);  // any "+ N" float has ended
    expectOnlyTheBalance("settled");
}

TYPED_TEST_P(TableContract, dealIsNeverEnabledOffScreenOrWithoutAStake) {
    ASSERT_NE(this->openTable(), nullptr);
    std::vector<std::string> faults;
    this->watch = [&] {
        engine::MenuItem* deal = TypeParam::dealButton(*this->table);
        if (!deal->isEnabled()) return;
        const char* phase = table_kit::roundPhaseName(this->phase());
        if (!this->insideFrame(*deal)) faults.push_back(std::string("off screen while ") + phase);
        if (this->table->getRoundCoins().undealtStakes() <= 0)
            faults.push_back(std::string("no stake while ") + phase);
    };
    ASSERT_TRUE(TypeParam::bet(*this->table, 25));
    // Three rounds: a new bet, then REBET while it is offered (its deal starts by itself or by DEAL).
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) {
            ASSERT_TRUE(
                this->runUntil([&] { return contract::press(TypeParam::rebetButton(*this->table)); }, 10))
                << "REBET is never offered";
            ASSERT_TRUE(this->runUntil(
                [&] {
                    return this->table->isRoundInProgress() ||
                           contract::press(TypeParam::dealButton(*this->table));
                },
                10));
        } else {
            ASSERT_TRUE(press(TypeParam::dealButton(*this->table)));
        }
        ASSERT_TRUE(this->decideUntilSettled([] { return true; }));
        ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::betting));
    }
    this->runUntil([] { return false; }, 3);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

TYPED_TEST_P(TableContract, noDealStartsWhileTheLastRoundsCardsAreOnTheTable) {
    ASSERT_NE(this->openTable(), nullptr);
    ASSERT_TRUE(TypeParam::bet(*this->table, 25));
    ASSERT_TRUE(this->playRound([] { return false; }));
    // From the settlement on: the last round's cards have left once a clearing has run.
    bool cleared = false;
    this->watch = [&] { cleared = cleared || this->phase() == table_kit::RoundPhase::clearing; };
    ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::betting));
    // At the first frame of the reset, REBET and then DEAL, each the moment it answers.
    bool rebet = false;
    ASSERT_TRUE(this->runUntil(
        [&] {
            rebet = rebet || contract::press(TypeParam::rebetButton(*this->table));
            if (rebet) contract::press(TypeParam::dealButton(*this->table));
            return this->phase() == table_kit::RoundPhase::dealing;
        },
        15))
        << "no deal";
    EXPECT_TRUE(cleared) << "a deal started with the last round's cards on the table";
}

TYPED_TEST_P(TableContract, theAwardsCoinsLandingRunsTheChipAndButtonRulesAgain) {
    const int64_t start = TypeParam::kAwardRoundBalance;
    this->setBalance(start);
    ASSERT_NE(this->openTable(), nullptr);
    // The round dealt now is the tenth: its reset brings the award of the average bet, 25.
    this->gm->setNumberOfGamesPlayed(9);
    ASSERT_TRUE(TypeParam::bet(*this->table, 25));
    if (!TypeParam::stackLosingRound(*this->table)) GTEST_SKIP() << "no losing round to stack";
    ASSERT_TRUE(this->playRound([] { return false; }));
    ASSERT_TRUE(this->waitForPhase(table_kit::RoundPhase::betting));
    ASSERT_EQ(this->balance(), start - 25) << "the round was lost";
    ASSERT_TRUE(this->runUntil([&] { return this->table->isAwardInProgress(); }, 10));
    ASSERT_TRUE(this->runUntil([&] { return !this->table->isAwardInProgress(); }, 30));
    ASSERT_EQ(this->balance(), start);
    engine::MenuItem* rebet = TypeParam::rebetButton(*this->table);
    EXPECT_EQ(rebet->isVisibleInTree() && rebet->isEnabled(), TypeParam::kRebetAfterAward);
    if constexpr (TypeParam::kChipsLiveWithoutSpot) {
        // The 25-chip is covered again.
        EXPECT_TRUE(TypeParam::chipButton(*this->table, 2)->isEnabled());
    }
}

REGISTER_TYPED_TEST_SUITE_P(
    TableContract, coinsAreConservedOverASoakOfRandomRounds,
    theBalancePanelShowsOnlyTheBalanceWhileBetsAreOut, aSettledRoundIsPaidWhenTheAppEndsBeforeTheReset,
    aRoundsStatisticsAreKeptWhenTheAppEndsDuringItsSettlement,
    aRoundTheAppDidNotFinishIsFinishedAtTheNextLaunch, backMidRoundPaysWhatARelaunchPays,
    leavingReturnsUndealtBetsAndLeavesNoListenerBehind, dealStaysLockedWhileTheLastRoundsCardsAreCleared,
    dealIsNeverEnabledOffScreenOrWithoutAStake, noDealStartsWhileTheLastRoundsCardsAreOnTheTable,
    theAwardsCoinsLandingRunsTheChipAndButtonRulesAgain, aHandFoldedInOneRoundIsPlayedInTheNextWithoutRebet);

}  // namespace contract
