#pragma once
// The Four Card Poker table on screen in a process of its own for each test (table_kit's
// TableFixture.h), and the order its stacked shoes deal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table_kit/AntePlayTableTest.h"
#include "four_card_poker/FourCardPokerGameplayScene.h"
#include "four_card_poker/FourCardPokerRound.h"
#include "shell/GameManager.h"

namespace fcp_test {

using fcp::layout::kAnteSlot;
using fcp::layout::kBonusSlot;
using fcp::layout::kPlaySlot;
using fcp::layout::kQueensSlot;
using tabletest::cardsFromText;

using FourCardPokerEntry = tabletest::TableEntry<FourCardPokerGameplayScene, sceneFourCardPoker,
                                                 &fcp::finishSavedRound, &GameManager::setDescribed4C>;

inline constexpr GameManager::SceneFactory testScenes = &tabletest::tableScenes<FourCardPokerEntry>;

/// The cards of a round in the order the shoe gives them, from each hand's five ("" for a hand that
/// is not dealt) and the dealer's five.
inline std::vector<PlayingCard> drawOrder(const std::array<std::string, 3>& hands,
                                          const std::string& dealer) {
    std::array<std::vector<PlayingCard>, 4> rows;
    std::array<bool, 3> dealt{};
    for (int h = 0; h < 3; ++h) {
        rows[h] = cardsFromText(hands[h]);
        dealt[h] = rows[h].size() == 5;
    }
    rows[fcp::kDealerRow] = cardsFromText(dealer);
    std::vector<PlayingCard> out;
    for (const fcp::DealSlot slot : fcp::dealOrder(dealt)) out.push_back(rows[slot.row][slot.position]);
    return out;
}

/// The Four Card Poker table: each hand is offered FOLD or a raise of one to three times its Ante.
class TableFixture : public tabletest::AnteTableTest<FourCardPokerEntry> {
  protected:
    /// Waits for the decision of `hand` and takes it: 0 folds, 1 to 3 raise that many times the ante.
    bool decide(int hand, int raise) {
        if (!waitForDecision(hand)) return false;
        return press(raise == 0 ? table->getFoldButton() : table->getRaiseButton(raise));
    }
};

}  // namespace fcp_test
