#pragma once
// The Asian Stud table on screen in a process of its own for each test (table_kit's TableFixture.h),
// and the deal order its stacked shoes follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table_kit/AntePlayTableTest.h"
#include "../table_kit/RulesTestSupport.h"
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

/// Cards from space-separated text, the joker as "Jk"; a word that is not a card fails the test.
inline std::vector<PlayingCard> cards(const std::string& text) {
    return rulestest::cards(text, &asp::cardFromText);
}

/// The deal order of a round: five times a card to every dealt hand, then the dealer's.
inline std::vector<PlayingCard> dealOrder(const std::vector<std::string>& hands /*"" for a hand not dealt*/,
                                          const std::string& dealer) {
    std::vector<std::vector<PlayingCard>> h;
    for (const auto& text : hands) h.push_back(cards(text));
    const auto d = cards(dealer);
    std::vector<PlayingCard> out;
    for (std::size_t round = 0; round < 5; ++round) {
        for (const auto& hand : h)
            if (hand.size() == 5) out.push_back(hand[round]);
        out.push_back(d[round]);
    }
    return out;
}

using TableFixture = tabletest::AntePlayTableTest<AsianStudEntry>;

}  // namespace asp_test
