#pragma once
// A fresh process for each test with the Asian Stud table on screen: own data folder, stand-ins of
// every listed asset, fixed clock, seeded randomness, a phone frame, and a scene list that builds the
// table for scene 15 and an empty tagged scene for anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table_kit/AntePlayTableTest.h"
#include "asian_stud/AsianStudScene.h"
#include "engine/Engine.h"
#include "plugins/Plugins.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"
#include "shell/OpenRound.h"

namespace asp_test {

using asp::layout::kAnteSlot;
using asp::layout::kBonusSlot;
using asp::layout::kPlaySlot;
using tabletest::kFrame;

inline engine::Scene* testScenes(int number) {
    if (number == sceneAsianStud) return AsianStudScene::createScene();
    engine::Scene* other = engine::Scene::create();
    other->setTag(number);
    return other;
}

/// Cards from space-separated text, the joker as "Jk"; a word that is not a card fails the test.
inline std::vector<PlayingCard> cards(const std::string& text) {
    std::vector<PlayingCard> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        if (end > pos) {
            const auto card = asp::cardFromText(text.substr(pos, end - pos));
            EXPECT_TRUE(card.has_value()) << text.substr(pos, end - pos);
            if (card) out.push_back(*card);
        }
        pos = end;
    }
    return out;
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

class TableFixture : public tabletest::AntePlayTableTest<AsianStudScene> {
  protected:
    void SetUp() override {
        AntePlayTableTest::SetUp();
        shell::registerRoundFinisher(sceneAsianStud, &asp::finishSavedRound);
        gm->setSceneFactory(&testScenes);
        gm->setDescribedAP(false);
        setBalance(1000);
    }
    tabletest::TableSetUp tableSetUp() const override {
        tabletest::TableSetUp s;
        s.folderPrefix = "asp_";
        s.screen = {1280.f, 800.f};
        return s;
    }
};

}  // namespace asp_test
