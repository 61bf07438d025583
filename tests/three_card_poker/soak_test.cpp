// Thousands of random rounds (table_kit's AntePlaySoak): after every round the coins add up against
// the rules' own settlement of the cards and bets on the table.
#include <gtest/gtest.h>

#include "TableFixture.h"

using namespace tcp_test;

namespace {

// Plays random rounds over three hands and checks each payout against a fresh settlement by the
// rules. afterFrame copies bets, folds, cards and returns into settled and dealerCards when a
// settlement first appears, and raises captured. settledNet needs that flag, lowers it for the
// next round and feeds the copies to tcp::settleHand. netIfLeftNow reads the live table instead
// and drops the copy.
class ThreeCardPokerSoak : public tabletest::AntePlaySoak<TableFixture> {
  protected:
    void SetUp() override {
        AntePlaySoak::SetUp();
        captured = false;
    }
    void placeSideBets(int h) override {
        if (pick(0.4)) placeRandomChips(h, kPairPlusSlot);
        if (pick(0.3)) placeRandomChips(h, kSixCardSlot);
    }
    void decideAtRandom() override {
        // A disabled play button forces a fold, so the press always goes to a choice the table
        // offers.
        const bool play = table->getPlayButton()->isEnabled() && pick(0.7);
        ASSERT_TRUE(press(play ? table->getPlayButton() : table->getFoldButton()));
    }
    void netIfLeftNow(int64_t& net) override {
        int64_t staked = 0;
        for (int h = 0; h < 3; ++h)
            for (int slot : {kAnteSlot, kPlaySlot, kPairPlusSlot, kSixCardSlot})
                staked += table->getBet(h, slot);
        int64_t returned = 0;
        // A hand with no settlement adds nothing here though its bets still count as staked: 25 on
        // ante and 25 on play, unsettled, give a net of -50.
        for (int h = 0; h < 3; ++h)
            if (table->getSettlement(h)) returned += table->getSettlement(h)->totalReturned;
        net = returned - staked;
        captured = false;
    }
    // What the round was when the rules settled it (the reset may clear the bets afterwards).
    void afterFrame() override {
        // Only the first frame with a settlement is copied; later frames return here, so cleared
        // bets can't overwrite the copy.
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
        ASSERT_TRUE(captured);
        captured = false;
        const auto threeCards = [](const std::vector<PlayingCard>& c) {
            return tcp::ThreeCards{{c[0].suit, c[1].suit, c[2].suit},
                                   {c[0].faceValue, c[1].faceValue, c[2].faceValue}};
        };
        ASSERT_EQ(dealerCards.size(), 3u);
        for (int h = 0; h < 3; ++h) {
            // threeCards indexes 0 to 2 unchecked, so the size of each dealt hand is asserted
            // before any conversion.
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
                             // The total held at capture and the one the table reports now must
                             // both match, which also catches a total that changed in between.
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
    bool captured = false;
};

TEST_F(ThreeCardPokerSoak, randomRoundsConserveCoinsKeepTheBalanceAboveZeroAndLeaveNothingBehind) {
    constexpr int kRounds = 2000;
    // The last value follows kRounds: 2000 / 200 gives 10.
    soak({kRounds, 12, kRounds / 200});
}

}  // namespace
