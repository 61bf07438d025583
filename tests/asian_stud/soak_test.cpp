// Thousands of random rounds (table_kit's AntePlaySoak), Bonuses paid at a hand's turn among them:
// after every round the coins add up against the rules' own settlement of the cards on the table.
#include <gtest/gtest.h>

#include "TableFixture.h"

using namespace asp_test;

namespace {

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
        if (round) {
            for (const asp::HandBets& b : round->bets()) staked += b.total();
            returned = table->getSettlement() ? table->getSettlement()->returnedCoins : 0;
            for (int h = 0; h < 3; ++h)
                if (round->bonusPaid(h)) returned += round->bonus(h).returned;
        }
        net = returned - staked;
    }
    // The round against the rules' own reading of the cards on the table.
    void settledNet(int64_t& net) override {
        const asp::Round& round = *table->getRound();
        ASSERT_TRUE(table->getSettlement().has_value());
        const asp::PointsGrade dealer = asp::gradePoints(asp::fiveCards(round.dealerCards()).values);
        net = netOfHands([&](int h) { return round.isDealt(h); },
                         [&](int h) { return round.bets()[h].total(); },
                         [&](int h) {
                             const asp::FiveCards five = asp::fiveCards(round.cards(h));
                             const asp::HandSettlement s = asp::settleHand(round.bets()[h], round.folded(h),
                                                                           asp::gradePoints(five.values),
                                                                           dealer, asp::gradeBonus(five));
                             EXPECT_EQ(table->getSettlement()->hands[h]->totalReturned, s.totalReturned);
                             bonusWins += s.bonus.winnings > 0;
                             return s.totalReturned;
                         });
    }

    int bonusWins = 0;
};

TEST_F(AsianStudSoak, randomRoundsConserveCoinsKeepTheBalanceAboveZeroAndLeaveNothingBehind) {
    constexpr int kRounds = 1500;
    soak({kRounds, 20, kRounds / 200});
    EXPECT_GT(bonusWins, kRounds / 20);
}

}  // namespace
