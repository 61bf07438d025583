// Hundreds of random rounds at the table: random spots and chips, CLEAR, REBET, insurance answers
// and decisions with splits to four hands and doubles, and now and then leaving and coming back.
// After every round the balance moved by exactly what the rules' round returned less what it took,
// it never dipped below zero, nothing stays pending, and the store holds the balance.
#include <gtest/gtest.h>

#include <random>

#include "TableFixture.h"

using namespace bj_test;

namespace {

class BlackjackSoak : public TableFixture, protected tabletest::RandomPlayer {
  protected:
    BlackjackSoak() : RandomPlayer(20240315) {}

    void placeRandomBets() {
        for (int box = 0; box < bj::kBoxes; ++box) {
            if (!pick(0.6)) continue;
            for (int side = -1; side < bj::kSideBets; ++side) {
                if (side >= 0 && !pick(0.3)) continue;
                engine::MenuItem* spot =
                    side < 0 ? table->getBoxButton(box) : table->getSideButton(box, side);
                if (!press(spot)) continue;
                const int taps = 1 + roll(3);
                for (int i = 0; i < taps; ++i) {
                    std::vector<int> open;
                    for (int c = 0; c < 4; ++c)
                        if (table->getChipButton(c)->isEnabled()) open.push_back(c);
                    if (open.empty()) break;
                    press(
                        table->getChipButton(open[static_cast<size_t>(roll(static_cast<int>(open.size())))]));
                }
            }
        }
        if (pick(0.2)) press(table->getClearButton());
    }

    // Plays the dealt round to its end with random answers; splits are taken whenever offered most of
    // the time, so boxes reach four hands.
    void playOut() {
        while (table->isRoundInProgress()) {
            ASSERT_TRUE(runUntil(
                [&] {
                    return !table->isRoundInProgress() || table->getStandButton()->isEnabled() ||
                           table->getInsuranceButton(kInsuranceNoTag)->isEnabled();
                },
                120));
            if (!table->isRoundInProgress()) break;
            if (table->getInsuranceButton(kInsuranceNoTag)->isEnabled()) {
                const int tags[] = {kInsuranceYesTag, kInsuranceNoTag, kInsuranceYesToAllTag,
                                    kInsuranceNoToAllTag};
                if (!press(table->getInsuranceButton(tags[roll(4)])))
                    press(table->getInsuranceButton(kInsuranceNoTag));
                continue;
            }
            if (pick(0.1)) press(table->getSneakPeekButton());
            if (pick(0.8) && press(table->getSplitButton())) continue;
            if (pick(0.2) && press(table->getDoubleButton())) continue;
            press(pick(0.5) ? table->getHitButton() : table->getStandButton());
        }
    }
};

TEST_F(BlackjackSoak, coinsAddUpOverHundredsOfRandomRounds) {
    ASSERT_NE(openTable(), nullptr);
    int fourHandBoxes = 0, insured = 0, rounds = 0;
    for (int n = 0; n < 300; ++n) {
        SCOPED_TRACE(n);
        gm->setNumberOfGamesPlayed(1);  // the tenth-game award has tests of its own
        if (balance() < 50) setBalance(500 + roll(2000));
        ASSERT_TRUE(waitForBetting());
        const int64_t before = balance();
        // Now and then a run of ten-value cards, any two of which split, so boxes reach four hands.
        if (n % 15 == 0) stack("Th Jd Qs Kc Td Js Qc Kh Ts Jc Qh Kd Tc Jh Qd Ks Th Jd Qs Kc");
        if (pick(0.3) && press(table->getRebetButton())) {
        } else {
            placeRandomBets();
        }
        if (!press(table->getDealButton())) {
            if (pick(0.1)) {
                // Leaving with undealt bets gives them back; the table comes back fresh.
                press(table->getBackButton());
                run(1.0);
                EXPECT_EQ(balance(), before);
                ASSERT_NE(openTable(), nullptr);
            }
            continue;
        }
        const int64_t atDeal = balance();
        ASSERT_NO_FATAL_FAILURE(playOut());
        ASSERT_TRUE(waitForBetting());
        const bj::Round& round = *table->getRound();
        ++rounds;
        const int64_t undealtBack = before - atDeal;
        EXPECT_GE(undealtBack, 0);
        EXPECT_EQ(balance(), atDeal - round.staked() + round.bets()[0].total() + round.bets()[1].total() +
                                 round.bets()[2].total() + round.returned());
        EXPECT_GE(balance(), 0);
        EXPECT_EQ(coins::pending(), 0);
        reloadStoreFromDisk();
        EXPECT_EQ(storedInt("NUMBER_OF_COINS"), balance());
        for (int k = 0; k < bj::kBoxes; ++k) {
            fourHandBoxes += round.splitCount(k) == 3;
            insured += round.insured(k);
        }
    }
    EXPECT_GT(rounds, 100);
    EXPECT_GT(fourHandBoxes, 0);
    EXPECT_GT(insured, 0);
}

}  // namespace
