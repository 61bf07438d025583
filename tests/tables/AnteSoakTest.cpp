// One soak over the three Ante tables (table_kit's AntePlaySoak): thousands of random rounds, raises,
// folds and Bonuses paid at a hand's turn among them. After every round the coins add up against the
// rules' own settlement of the cards and bets on the table; each table gives its side bets, its
// decision and its settlement.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../asian_stud/TableFixture.h"
#include "../four_card_poker/TableFixture.h"
#include "../three_card_poker/TableFixture.h"

namespace tcp_test {

// Settles each round twice: afterFrame copies the bets, cards and returns in the frame where a
// settlement first appears, and settledNet later runs tcp::settleHand on that copy and compares
// the returns. Both net methods clear captured, which arms the copy for the next round.
class ThreeCardPokerSoak : public tabletest::AntePlaySoak<TableFixture> {
  protected:
    void SetUp() override {
        AntePlaySoak::SetUp();
        captured = false;
    }
    void placeSideBets(int h) override {
        // The two side bets are drawn independently, so a hand may carry both, one or neither.
        if (pick(0.4)) placeRandomChips(h, kPairPlusSlot);
        if (pick(0.3)) placeRandomChips(h, kSixCardSlot);
    }
    void decideAtRandom() override {
        // With PLAY disabled, the && skips the draw and the hand is folded.
        const bool play = table->getPlayButton()->isEnabled() && pick(0.7);
        ASSERT_TRUE(press(play ? table->getPlayButton() : table->getFoldButton()));
    }
    void netIfLeftNow(int64_t& net) override {
        int64_t staked = 0;
        for (int h = 0; h < 3; ++h)
            for (int slot : {kAnteSlot, kPlaySlot, kPairPlusSlot, kSixCardSlot})
                staked += table->getBet(h, slot);
        // A hand without a settlement returns nothing yet, so its stakes count as lost: 10 on the
        // ante and 10 on play give -20, and a settlement returning 40 turns that into +20.
        int64_t returned = 0;
        for (int h = 0; h < 3; ++h)
            if (table->getSettlement(h)) returned += table->getSettlement(h)->totalReturned;
        net = returned - staked;
        // Drop a copy taken from this round; while captured stays true, afterFrame would ignore
        // the next settlement.
        captured = false;
    }
    // What the round was when the rules settled it (the reset may clear the bets afterwards).
    void afterFrame() override {
        // One settled hand is enough to take the copy. Later frames return here, so cleared bets
        // can't overwrite it.
        if (captured || !(table->getSettlement(0) || table->getSettlement(1) || table->getSettlement(2)))
            return;
        captured = true;
        dealerCards = table->getDealerCards();
        for (int h = 0; h < 3; ++h) {
            settled[h].bets = {table->getBet(h, kAnteSlot), table->getBet(h, kPlaySlot),
                               table->getBet(h, kPairPlusSlot), table->getBet(h, kSixCardSlot)};
            settled[h].folded = table->isFolded(h);
            settled[h].cards = table->getPlayerCards(h);
            settled[h].heldReturn = table->getSettlement(h) ? table->getSettlement(h)->totalReturned : 0;
        }
    }
    // The round against the rules' own reading of the cards on the table.
    void settledNet(int64_t& net) override {
        // The result goes out through net because gtest's ASSERT macros need a function returning
        // void. Without a fresh copy, the hands below would belong to an earlier round.
        ASSERT_TRUE(captured);
        captured = false;
        // Indexes three cards unchecked, which is why the sizes are asserted before netOfHands
        // runs.
        const auto threeCards = [](const std::vector<PlayingCard>& c) {
            return tcp::ThreeCards{{c[0].suit, c[1].suit, c[2].suit},
                                   {c[0].faceValue, c[1].faceValue, c[2].faceValue}};
        };
        ASSERT_EQ(dealerCards.size(), 3u);
        for (int h = 0; h < 3; ++h) {
            // Only a hand whose ante counts as dealt must hold three cards; the others may be
            // empty.
            if (tcp::anteIsDealt(settled[h].bets.ante)) {
                ASSERT_EQ(settled[h].cards.size(), 3u) << "hand " << h + 1;
            }
        }
        net = netOfHands([&](int h) { return tcp::anteIsDealt(settled[h].bets.ante); },
                         [&](int h) { return settled[h].bets.total(); },
                         [&](int h) {
                             const Hand& hand = settled[h];
                             const tcp::HandSettlement s = tcp::settleHand(
                                 hand.bets, hand.folded, threeCards(hand.cards), threeCards(dealerCards));
                             // EXPECT, not ASSERT: this lambda returns a value, and a fatal
                             // assertion's bare return would not compile in it.
                             EXPECT_EQ(hand.heldReturn, s.totalReturned);
                             EXPECT_EQ(table->getTotalReturned(h), s.totalReturned);
                             return s.totalReturned;
                         });
    }

    struct Hand {
        tcp::HandBets bets;
        bool folded = false;
        std::vector<PlayingCard> cards;
        int64_t heldReturn = 0;
    };
    std::array<Hand, 3> settled{};
    std::vector<PlayingCard> dealerCards;
    // True from the first settled frame until one of the net methods has used the round.
    bool captured = false;

  public:
    static constexpr int kRounds = 2000;
    static constexpr tabletest::SoakPlan kPlan{kRounds, 12, kRounds / 200};
    /// What the mix must also have gone through at this table.
    void expectTheTablesOwnPaths() {}
};

}  // namespace tcp_test

namespace fcp_test {

// Keeps no copy of the round, unlike the Three Card Poker soak: both net methods read the table's
// Round directly, so it must still hold its bets and cards when settledNet runs.
class FourCardPokerSoak : public tabletest::AntePlaySoak<TableFixture> {
  protected:
    void placeSideBets(int h) override {
        if (pick(0.4)) placeRandomChips(h, kQueensSlot);
        if (pick(0.3)) placeRandomChips(h, kBonusSlot);
    }
    void decideAtRandom() override {
        // FOLD is in the list from the start, so there is a choice even when no raise is enabled.
        // With raises 1 and 2 enabled, the list has three entries and roll(3) picks the index.
        std::vector<engine::MenuItem*> open{table->getFoldButton()};
        for (int k = 1; k <= 3; ++k)
            if (table->getRaiseButton(k)->isEnabled()) open.push_back(table->getRaiseButton(k));
        engine::MenuItem* choice = open[static_cast<size_t>(roll(static_cast<int>(open.size())))];
        // The comparison adds 1 for a raise and 0 for a fold.
        raises += choice != table->getFoldButton();
        ASSERT_TRUE(press(choice));
    }
    void netIfLeftNow(int64_t& net) override {
        const fcp::Round& r = *table->getRound();
        net = (r.settled() ? r.totalReturned() : 0) - r.totalStaked();
    }
    // The round against the rules' own reading of the cards dealt.
    void settledNet(int64_t& net) override {
        const fcp::Round& r = *table->getRound();
        ASSERT_TRUE(r.settled());
        // The dealer's hand is evaluated once and shared by the three player hands.
        const fcp::HandValue dealer = fcp::evaluateHand(r.fiveCards(fcp::kDealerRow));
        net = netOfHands([&](int h) { return r.dealt(h); }, [&](int h) { return r.bets()[h].total(); },
                         [&](int h) {
                             const fcp::HandValue player = fcp::evaluateHand(r.fiveCards(h));
                             const fcp::HandSettlement s = fcp::settleHand(
                                 r.bets()[h], r.folded(h), player, dealer, fcp::dealerQualifies(dealer));
                             EXPECT_EQ(r.settlement(h).returnedCoins, s.returnedCoins);
                             return s.returnedCoins;
                         });
    }

    int raises = 0;

  public:
    static constexpr int kRounds = 600;
    // More than 600 / 4 = 150 decisions must have been raises, or the soak hardly tested them.
    static constexpr tabletest::SoakPlan kPlan{kRounds, 16, 0};
    /// What the mix must also have gone through at this table.
    void expectTheTablesOwnPaths() { EXPECT_GT(raises, kRounds / 4); }
};

}  // namespace fcp_test

namespace asp_test {

// Here a Bonus can be credited before the round is settled, so netIfLeftNow counts credited
// Bonuses separately from the settlement.
class AsianStudSoak : public tabletest::AntePlaySoak<TableFixture> {
  protected:
    void placeSideBets(int h) override {
        if (pick(0.5)) placeRandomChips(h, kBonusSlot);
    }
    void decideAtRandom() override {
        const bool play = table->getPlayButton()->isEnabled() && pick(0.7);
        ASSERT_TRUE(press(play ? table->getPlayButton() : table->getFoldButton()));
    }
    // What the round has paid or holds so far: Bonuses credited and, once settled, the held returns.
    void netIfLeftNow(int64_t& net) override {
        const auto& round = table->getRound();
        int64_t staked = 0, returned = 0;
        // With no round there is nothing staked or returned, and net is 0.
        if (round) {
            for (const asp::HandBets& b : round->bets()) staked += b.total();
            returned = table->getSettlement() ? table->getSettlement()->returnedCoins : 0;
            // Added on top of returnedCoins, which therefore must not include these Bonuses, or
            // they would count twice. With 15 staked and a Bonus returning 40 before settlement,
            // net is 40 - 15 = 25.
            for (int h = 0; h < 3; ++h)
                if (round->bonusPaid(h)) returned += round->bonus(h).returned;
        }
        net = returned - staked;
    }
    // The round against the rules' own reading of the cards on the table.
    void settledNet(int64_t& net) override {
        const asp::Round& round = *table->getRound();
        // The settlement is dereferenced for each hand below, so stop here if it is empty.
        ASSERT_TRUE(table->getSettlement().has_value());
        const asp::PointsGrade dealer = asp::gradePoints(asp::fiveCards(round.dealerCards()).values);
        net = netOfHands([&](int h) { return round.isDealt(h); },
                         [&](int h) { return round.bets()[h].total(); },
                         [&](int h) {
                             // Kept whole because the Bonus is graded from the full five cards,
                             // while the points need only their values.
                             const asp::FiveCards five = asp::fiveCards(round.cards(h));
                             const asp::HandSettlement s = asp::settleHand(round.bets()[h], round.folded(h),
                                                                           asp::gradePoints(five.values),
                                                                           dealer, asp::gradeBonus(five));
                             EXPECT_EQ(table->getSettlement()->hands[h]->totalReturned, s.totalReturned);
                             // Counts Bonuses that won something; expectTheTablesOwnPaths wants
                             // more than 1500 / 20 = 75 of them.
                             bonusWins += s.bonus.winnings > 0;
                             return s.totalReturned;
                         });
    }

    int bonusWins = 0;

  public:
    static constexpr int kRounds = 1500;
    // Integer division: 1500 / 200 gives 7.
    static constexpr tabletest::SoakPlan kPlan{kRounds, 20, kRounds / 200};
    /// What the mix must also have gone through at this table.
    void expectTheTablesOwnPaths() { EXPECT_GT(bonusWins, kRounds / 20); }
};

}  // namespace asp_test

namespace {

// A typed test needs a template over one type; deriving from that type gives the shared test body
// each table's own soak.
template <class Soak>
class AnteSoak : public Soak {};

using AnteTables =
    ::testing::Types<tcp_test::ThreeCardPokerSoak, fcp_test::FourCardPokerSoak, asp_test::AsianStudSoak>;

struct TableName {
    template <class T>
    static std::string GetName(int i) {
        // The index follows the order of AnteTables, so the names must keep that order. A type
        // added without a name makes at() throw.
        return std::array{"ThreeCardPoker", "FourCardPoker", "AsianStud"}.at(static_cast<size_t>(i));
    }
};

TYPED_TEST_SUITE(AnteSoak, AnteTables, TableName);

TYPED_TEST(AnteSoak, randomRoundsConserveCoinsKeepTheBalanceAboveZeroAndLeaveNothingBehind) {
    // Must run first, as it fills the counters the next call checks. A fatal failure inside it
    // returns only from the function it occurs in, so the next check may then fail too.
    this->soak(TypeParam::kPlan);
    this->expectTheTablesOwnPaths();
}

}  // namespace
