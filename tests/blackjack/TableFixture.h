#pragma once
// The Blackjack table on screen in a process of its own for each test (table_kit's TableFixture.h),
// and the player's moves at it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table_kit/TableFixture.h"
#include "blackjack/Blackjack.h"
#include "blackjack/BlackjackRound.h"
#include "shell/GameManager.h"

namespace bj_test {

using tabletest::cardsFromText;
using tabletest::kFrame;
using namespace bj::layout;

using BlackjackEntry =
    tabletest::TableEntry<Blackjack, sceneBlackjack, &bj::finishSavedRound, &GameManager::setDescribedBJ>;

class TableFixture : public tabletest::TableFixture<BlackjackEntry> {
  protected:
    /// Selects a spot (a box, or a side spot when `side` is 0..2) and taps chips onto it, largest first.
    bool bet(int box, int64_t amount, int side = -1) {
        engine::MenuItem* spot = side < 0 ? table->getBoxButton(box) : table->getSideButton(box, side);
        if (table->getSelectedSpot() != spot->getTag() && !press(spot)) return false;
        return tabletest::tapChipsFor(
            amount, table_kit::chipDenominations, [&](int i) { return table->getChipButton(i); }, press);
    }
    /// The next round's cards in deal order (box cards, the dealer's up card, second cards, the hole card,
    /// then draws).
    void stack(const std::string& cards) { table->stackShoe(cardsFromText(cards)); }
    bool deal() { return press(table->getDealButton()); }
    /// Box 1 bets `amount` and DEAL deals it `cards` (as stack takes them).
    bool dealOneBox(const std::string& cards, int64_t amount = 10) {
        stack(cards);
        return bet(0, amount) && deal();
    }
    /// Waits until the player hand `hand` is offered its decisions.
    bool waitForDecision(int hand) {
        return runUntil([&] {
            return !table->isPlayingBack() && table->getRound() && table->getRound()->currentHand() == hand &&
                   table->getStandButton()->isEnabled();
        });
    }
    bool waitForInsurance(int box) {
        return runUntil([&] {
            return !table->isPlayingBack() && table->getRound() && table->getRound()->insuranceBox() == box &&
                   table->getInsuranceButton(kInsuranceNoTag)->isEnabled();
        });
    }
    /// Waits for betting to reopen after the round.
    bool waitForBetting() {
        return runUntil(
            [&] { return table->phase() == table_kit::RoundPhase::betting && !table->isPlayingBack(); }, 60);
    }
};

}  // namespace bj_test
