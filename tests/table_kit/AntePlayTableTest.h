#pragma once
// The fixtures of the three-hand Ante tables (Three Card Poker, Four Card Poker, Asian Stud): the
// table on screen in its own process (TableFixture.h) and the player's moves at it. `Entry::Table`
// is a table_kit::AnteTable; the Ante-and-Play tables also offer getPlayButton.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "RulesTestSupport.h"
#include "TableFixture.h"
#include "plugins/Plugins.h"
#include "screen_kit/Balance.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"
#include "shell/Shoe.h"
#include "table_kit/AnteTableLayout.h"
#include "table_kit/Chips.h"
#include "table_kit/TableScreen.h"

namespace tabletest {

/// The cards of a round dealt a card at a time: `cardsPerHand` times a card to every dealt hand, then
/// the dealer's. `hands` holds each hand's cards ("" for a hand not dealt), read by `read`.
inline std::vector<PlayingCard> dealtRoundByRound(
    const std::vector<std::string>& hands, const std::string& dealer, std::size_t cardsPerHand,
    std::optional<PlayingCard> (*read)(std::string_view) = &shell::cardFromText) {
    std::vector<std::vector<PlayingCard>> h;
    for (const auto& text : hands) h.push_back(rulestest::cards(text, read));
    const auto d = rulestest::cards(dealer, read);
    std::vector<PlayingCard> out;
    for (std::size_t round = 0; round < cardsPerHand; ++round) {
        for (const auto& cards : h)
            if (cards.size() == cardsPerHand) out.push_back(cards[round]);
        out.push_back(d.at(round));
    }
    return out;
}

template <class Entry>
class AnteTableTest : public TableFixture<Entry> {
  protected:
    using TableFixture<Entry>::table;
    using TableFixture<Entry>::press;
    using TableFixture<Entry>::runUntil;

    bool tapArea(int hand, int slot) { return press(table->getBettingArea(hand, slot)); }
    bool tapChip(int value) { return press(table->getChipButton(table_kit::chipIndexOf(value))); }
    /// Selects an area and taps chips onto it (largest first for `amount`); false when a chip is refused.
    bool bet(int hand, int slot, int64_t amount) {
        if (table->getSelectedArea() != table_kit::ante_layout::areaTag(hand, slot) && !tapArea(hand, slot))
            return false;
        return tapChipsFor(
            amount, table_kit::chipDenominations, [&](int i) { return table->getChipButton(i); }, press);
    }
    struct Bet {
        int hand;
        int slot;
        int64_t amount;
    };
    /// Places each bet in turn as `bet` does; fails naming the first one refused.
    ::testing::AssertionResult placeBets(std::initializer_list<Bet> bets) {
        for (const Bet& b : bets)
            if (!bet(b.hand, b.slot, b.amount))
                return ::testing::AssertionFailure()
                       << "hand " << b.hand + 1 << " slot " << b.slot << " refused " << b.amount;
        return ::testing::AssertionSuccess();
    }
    /// REBET with `cards` stacked: the last bets, `staked` coins, are placed again at once, and they
    /// deal by themselves once the last round's cards have left.
    void rebetDealsByItself(std::vector<PlayingCard> cards, int64_t staked) {
        ASSERT_TRUE(table->getRebetButton()->isEnabled());
        const int64_t before = this->balance();
        table->stackDeck(std::move(cards));
        ASSERT_TRUE(press(table->getRebetButton()));
        EXPECT_EQ(this->balance(), before - staked);
        EXPECT_FALSE(table->isRoundInProgress());
        this->run(2.1);
        EXPECT_TRUE(table->isRoundInProgress());
    }
    /// DEAL with `cards` stacked. The stakes are saved with the deal: the store on disk holds
    /// `coins` and the game counted as game `gamesPlayed`.
    void dealSavingTheStakes(std::vector<PlayingCard> cards, int coins, int gamesPlayed = 1) {
        table->stackDeck(std::move(cards));
        ASSERT_TRUE(press(table->getDealButton()));
        this->reloadStoreFromDisk();
        EXPECT_EQ(this->storedInt("NUMBER_OF_COINS"), coins);
        EXPECT_EQ(this->storedInt("GAMES_PLAYED"), gamesPlayed);
    }
    /// Hand 1's Ante of 5 and hand 3's of 10 are dealt by a table whose shoes come from `seed`;
    /// false when DEAL does not answer.
    bool dealSeededRound(uint64_t seed) {
        table->setShoeSeed(seed);
        return placeBets(
                   {{0, table_kit::ante_layout::kAnteSlot, 5}, {2, table_kit::ante_layout::kAnteSlot, 10}}) &&
               press(table->getDealButton());
    }
    /// The shoe the first round at a table seeded with `seed` draws from: the first seed of its stream.
    static shell::Shoe firstShoeOf(uint64_t seed) {
        shell::RandomStream seeds(seed);
        return shell::Shoe::standard(seeds.next());
    }
    /// Waits until the decision of `hand` is open.
    bool waitForDecision(int hand) {
        return runUntil(
            [&] { return table->getCurrentHand() == hand && table->getFoldButton()->isEnabled(); });
    }
    /// Waits for the end-of-round reset.
    bool waitForReset() {
        return runUntil([&] { return table->phase() == table_kit::RoundPhase::betting; }, 60);
    }
};

/// A table whose every hand is offered PLAY or FOLD.
template <class Entry>
class AntePlayTableTest : public AnteTableTest<Entry> {
  protected:
    /// Waits for the decision of `hand` and takes it.
    bool decide(int hand, bool play) {
        if (!this->waitForDecision(hand)) return false;
        return this->press(play ? this->table->getPlayButton() : this->table->getFoldButton());
    }
};

/// What a soak at an Ante table plays: how many rounds, and how late in a round a player may leave.
struct SoakPlan {
    int rounds = 0;
    /// A player who leaves mid-round does so 1 to 1 + leaveWithin seconds after DEAL.
    int leaveWithin = 0;
    /// The mix must leave more rounds than this mid-way.
    int leftMidRoundAbove = 0;
};

/// A soak of random rounds at an Ante table, the moves of a restless player: random areas, chips,
/// refunds, decisions, REBET, leaving and coming back. After every round the balance must be what
/// the table's own reading of the round by the rules says; it never dips below zero, and a table
/// that was left leaves nothing behind. A table fills the hooks below.
template <class Fixture>
class AntePlaySoak : public Fixture, protected RandomPlayer {
  protected:
    AntePlaySoak() : RandomPlayer(20240315) {}

    static constexpr double kStep = 0.25;

    /// The side bets a random player may add to hand `hand` after its Ante.
    virtual void placeSideBets(int hand) = 0;
    /// The decision open now, taken at random.
    virtual void decideAtRandom() = 0;
    /// What leaving now does to the balance: the returns the round holds less every stake out.
    virtual void netIfLeftNow(int64_t& net) = 0;
    /// A frame of the round has run.
    virtual void afterFrame() {}
    /// The settled round against the rules' own settlement of its cards: its returns less its stakes.
    virtual void settledNet(int64_t& net) = 0;

    /// What a settled round's hands net by the rules: `stake(h)` is all hand h bet, `returnsByTheRules(h)`
    /// what the rules give it back (a table checks its own figures there). A hand that was not dealt
    /// must hold no bet.
    static int64_t netOfHands(const std::function<bool(int)>& dealt, const std::function<int64_t(int)>& stake,
                              const std::function<int64_t(int)>& returnsByTheRules) {
        int64_t staked = 0, returned = 0;
        for (int h = 0; h < 3; ++h) {
            if (!dealt(h)) {
                EXPECT_EQ(stake(h), 0) << "an undealt hand keeps no bet";
                continue;
            }
            staked += stake(h);
            returned += returnsByTheRules(h);
        }
        return returned - staked;
    }
    bool step(const std::function<bool()>& done, double seconds) {
        return this->runWatchingTheBalance(done, seconds, kStep);
    }

    void placeRandomChips(int hand, int slot) {
        if (!this->tapArea(hand, slot)) return;
        if (this->table->getSelectedArea() != table_kit::ante_layout::areaTag(hand, slot))
            return;  // a refused side bet
        const int taps = 1 + roll(4);
        for (int i = 0; i < taps; ++i) {
            std::vector<int> open;
            for (int c = 0; c < 7; ++c)
                if (this->table->getChipButton(c)->isEnabled())
                    open.push_back(table_kit::chipDenominations[c]);
            if (open.empty()) return;
            // Small chips more often, so low balances are played through too.
            const int v = open[static_cast<size_t>(std::min(roll(static_cast<int>(open.size())), roll(3)))];
            ASSERT_TRUE(this->tapChip(v));
        }
        if (pick(0.05)) this->tapArea(hand, slot);  // and sometimes taken back
    }
    // The table is left (back or coins) and entered again; nothing of the old one may remain.
    void leaveAndComeBack() {
        ASSERT_TRUE(
            TableTest::press(pick(0.5) ? this->table->getBackButton() : this->table->getBuyCoinsButton()));
        this->table = nullptr;
        step([] { return false; }, 0.6);
        this->expectNothingLeftOfTheTable();
        this->openWatched();
    }

    /// Plays `plan.rounds` rounds, checking the coins after each, then checks the mix went through
    /// every path and that the last table goes with its schedules.
    void soak(const SoakPlan& plan) {
        this->openWatched();
        ASSERT_FALSE(this->HasFatalFailure());
        int rounds = 0, leftMidRound = 0, rebets = 0, awards = 0;
        int64_t expected = this->balance();
        while (rounds < plan.rounds) {
            if (this->balance() < 20 && !this->table->isRoundInProgress()) {
                coins::award(300 + roll(3000));
                this->gm->saveUserDefaults();
                expected = this->balance();
            }
            ASSERT_EQ(this->balance(), expected) << "round " << rounds;

            // Betting.
            if (this->table->getRebetButton()->isEnabled() && pick(0.3)) {
                ASSERT_TRUE(this->press(this->table->getRebetButton()));
                ++rebets;
            } else {
                const int hands = 1 + roll(3);
                for (int k = 0; k < hands; ++k) {
                    const int h = roll(3);
                    placeRandomChips(h, table_kit::ante_layout::kAnteSlot);
                    placeSideBets(h);
                    ASSERT_FALSE(this->HasFatalFailure());
                }
                if (pick(0.03)) {
                    leaveAndComeBack();
                    ASSERT_FALSE(this->HasFatalFailure());
                    ASSERT_EQ(this->balance(), expected) << "undealt bets come back";
                    continue;
                }
                if (!step([&] { return this->table->getDealButton()->isEnabled(); }, 3))
                    continue;  // nothing to deal
                ASSERT_TRUE(this->press(this->table->getDealButton()));
            }
            ASSERT_TRUE(step([&] { return this->table->isRoundInProgress(); }, 3));
            ++rounds;

            // Decisions, and now and then leaving in the middle of the round.
            const bool leaveMidRound = pick(0.02);
            const double leaveAfter = 1.0 + roll(plan.leaveWithin);
            double elapsed = 0;
            bool left = false;
            while (this->table->isRoundInProgress()) {
                if (leaveMidRound && elapsed >= leaveAfter) {
                    int64_t net = 0;
                    netIfLeftNow(net);
                    // Leaving finishes the round still open as the next launch would.
                    expected += net + openRoundReturns();
                    leaveAndComeBack();
                    ASSERT_FALSE(this->HasFatalFailure());
                    ++leftMidRound;
                    left = true;
                    break;
                }
                if (this->table->getFoldButton()->isEnabled()) decideAtRandom();
                ASSERT_FALSE(this->HasFatalFailure());
                engine::Director::instance().tick(kStep);
                afterFrame();
                elapsed += kStep;
                ASSERT_GE(this->balance(), 0);
                ASSERT_LT(elapsed, 120) << "the round never ended";
            }
            if (left) {
                ASSERT_EQ(this->balance(), expected) << "round " << rounds;
                continue;
            }

            // The round against the rules' own reading of its cards.
            int64_t net = 0;
            settledNet(net);
            ASSERT_FALSE(this->HasFatalFailure());
            expected += net;
            if (this->table->isAwardInProgress()) {
                expected += screen_kit::freeCoinsAmountFor(this->gm->getAverageBetPerHand());
                ++awards;
                ASSERT_TRUE(step([&] { return !this->table->isAwardInProgress(); }, 30));
            }
            ASSERT_EQ(this->balance(), expected) << "round " << rounds;
            ASSERT_EQ(coins::pending(), 0);
        }
        // The mix really went through every path.
        EXPECT_GT(rebets, plan.rounds / 20);
        EXPECT_GT(awards, plan.rounds / 20);
        EXPECT_GT(leftMidRound, plan.leftMidRoundAbove);

        // The last table goes too, and its schedules with it.
        ASSERT_TRUE(this->press(this->table->getBackButton()));
        this->table = nullptr;
        this->run(3.0, kStep);
        EXPECT_EQ(Sentinel::live, 0);
    }
};

}  // namespace tabletest
