#pragma once
// The Three Card Poker table on screen in a process of its own for each test (table_kit's
// TableFixture.h), and the deal order its stacked shoes follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table_kit/AntePlayTableTest.h"
#include "shell/GameManager.h"
#include "three_card_poker/ThreeCardPokerGameplayScene.h"
#include "three_card_poker/ThreeCardPokerRound.h"

namespace tcp_test {

namespace fs = std::filesystem;

using tcp::layout::kAnteSlot;
using tcp::layout::kPairPlusSlot;
using tcp::layout::kPlaySlot;
using tcp::layout::kSixCardSlot;

using tabletest::cardsFromText;
using tabletest::kFrame;

using ThreeCardPokerEntry = tabletest::TableEntry<ThreeCardPokerGameplayScene, sceneThreeCardPoker,
                                                  &tcp::finishSavedRound, &GameManager::setDescribed3C>;

inline constexpr GameManager::SceneFactory testScenes = &tabletest::tableScenes<ThreeCardPokerEntry>;

/// The deal order of a round: for each of three rounds, a card to every dealt hand, then the dealer's.
inline std::vector<PlayingCard> dealOrder(const std::vector<std::string>& hands /*"" for a hand not dealt*/,
                                          const std::string& dealer) {
    return tabletest::dealtRoundByRound(hands, dealer, 3);
}

using TableFixture = tabletest::AntePlayTableTest<ThreeCardPokerEntry>;

}  // namespace tcp_test
