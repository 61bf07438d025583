#pragma once
// The Asian Stud table on screen in a process of its own for each test (table_kit's TableFixture.h),
// and the deal order its stacked shoes follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table_kit/AntePlayTableTest.h"
#include "asian_stud/AsianStudRound.h"
#include "asian_stud/AsianStudScene.h"
#include "shell/GameManager.h"

namespace asp_test {

using asp::layout::kAnteSlot;
using asp::layout::kBonusSlot;
using asp::layout::kPlaySlot;
using tabletest::kFrame;

using AsianStudEntry = tabletest::TableEntry<AsianStudScene, sceneAsianStud, &asp::finishSavedRound,
                                             &GameManager::setDescribedAP>;

inline constexpr GameManager::SceneFactory testScenes = &tabletest::tableScenes<AsianStudEntry>;

/// The deal order of a round: five times a card to every dealt hand, then the dealer's.
inline std::vector<PlayingCard> dealOrder(const std::vector<std::string>& hands /*"" for a hand not dealt*/,
                                          const std::string& dealer) {
    return tabletest::dealtRoundByRound(hands, dealer, 5, &asp::cardFromText);
}

using TableFixture = tabletest::AntePlayTableTest<AsianStudEntry>;

}  // namespace asp_test
