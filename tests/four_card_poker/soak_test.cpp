// Random rounds (table_kit's AntePlaySoak), raises and folds among them: after every round the coins
// add up against the rules' own settlement of the cards dealt.
#include <gtest/gtest.h>

#include "TableFixture.h"

using namespace fcp_test;

namespace {

// Plugs one table's bets, decisions and settlement into the shared random soak through overridden
// hooks. Two of them report a net result by separate routes: one reads the round's own totals, the
// other evaluates the dealt cards again, so a settlement error shows as a difference. The decision
// hook also counts raises, which the test checks at the end.
class FourCardPokerSoak : public tabletest::AntePlaySoak<TableFixture> {
  protected:
    void placeSideBets(int h) override {
        if (pick(0.4)) placeRandomChips(h, kQueensSlot);
        if (pick(0.3)) placeRandomChips(h, kBonusSlot);
    }
    void decideAtRandom() override {
        // Fold goes in unconditionally, so the list is never empty and there is a choice even when
        // no raise is enabled.
        std::vector<engine::MenuItem*> open{table->getFoldButton()};
        for (int k = 1; k <= 3; ++k)
            if (table->getRaiseButton(k)->isEnabled()) open.push_back(table->getRaiseButton(k));
        engine::MenuItem* choice = open[static_cast<size_t>(roll(static_cast<int>(open.size())))];
        raises += choice != table->getFoldButton();
        ASSERT_TRUE(press(choice));
    }
    void netIfLeftNow(int64_t& net) override {
        const fcp::Round& r = *table->getRound();
        // Before settlement nothing counts as returned: with 75 staked the net is -75.
        net = (r.settled() ? r.totalReturned() : 0) - r.totalStaked();
    }
    // The round against the rules' own reading of the cards dealt.
    void settledNet(int64_t& net) override {
        // The result leaves through a reference because ASSERT_TRUE needs a function returning
        // void.
        const fcp::Round& r = *table->getRound();
        ASSERT_TRUE(r.settled());
        const fcp::HandValue dealer = fcp::evaluateHand(r.fiveCards(fcp::kDealerRow));
        net = netOfHands([&](int h) { return r.dealt(h); }, [&](int h) { return r.bets()[h].total(); },
                         [&](int h) {
                             const fcp::HandValue player = fcp::evaluateHand(r.fiveCards(h));
                             const fcp::HandSettlement s = fcp::settleHand(
                                 r.bets()[h], r.folded(h), player, dealer, fcp::dealerQualifies(dealer));
                             // EXPECT, not ASSERT, since this lambda returns a value.
                             EXPECT_EQ(r.settlement(h).returnedCoins, s.returnedCoins);
                             return s.returnedCoins;
                         });
    }

    int raises = 0;
};

TEST_F(FourCardPokerSoak, randomRoundsConserveCoinsKeepTheBalanceAboveZeroAndLeaveNothingBehind) {
    constexpr int kRounds = 600;
    soak({kRounds, 16, 0});
    // Needs at least 151 raises over 600 rounds, so a run that nearly always folds cannot pass.
    EXPECT_GT(raises, kRounds / 4);
}

}  // namespace
