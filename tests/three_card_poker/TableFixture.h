#pragma once
// A fresh process for each test with the Three Card Poker table on screen: own data folder, stand-ins
// of every listed asset, fixed clock, seeded randomness, a phone frame, and a scene list that builds
// the table for scene 11 and an empty tagged scene for anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table_kit/AntePlayTableTest.h"
#include "engine/Engine.h"
#include "plugins/Plugins.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "three_card_poker/ThreeCardPokerGameplayScene.h"

namespace tcp_test {

namespace fs = std::filesystem;
using tcp::layout::kAnteSlot;
using tcp::layout::kPairPlusSlot;
using tcp::layout::kPlaySlot;
using tcp::layout::kSixCardSlot;

using tabletest::cardsFromText;
using tabletest::kFrame;

inline engine::Scene* testScenes(int number) {
    if (number == sceneThreeCardPoker) return ThreeCardPokerGameplayScene::createScene();
    engine::Scene* other = engine::Scene::create();
    other->setTag(number);
    return other;
}

/// The deal order of a round: for each of three rounds, a card to every dealt hand, then the dealer's.
inline std::vector<PlayingCard> dealOrder(const std::vector<std::string>& hands /*"" for a hand not dealt*/,
                                          const std::string& dealer) {
    std::vector<std::vector<PlayingCard>> h;
    for (const auto& text : hands) h.push_back(cardsFromText(text));
    const auto d = cardsFromText(dealer);
    std::vector<PlayingCard> out;
    for (std::size_t round = 0; round < 3; ++round) {
        for (const auto& cards : h)
            if (cards.size() == 3) out.push_back(cards[round]);
        out.push_back(d[round]);
    }
    return out;
}

class TableFixture : public tabletest::AntePlayTableTest<ThreeCardPokerGameplayScene> {
  protected:
    void SetUp() override {
        AntePlayTableTest::SetUp();
        shell::registerRoundFinisher(sceneThreeCardPoker, &tcp::finishSavedRound);
        gm->setSceneFactory(&testScenes);
        gm->setDescribed3C(false);
        setBalance(1000);
    }
    tabletest::TableSetUp tableSetUp() const override {
        tabletest::TableSetUp s;
        s.folderPrefix = "tcp_";
        s.screen = {1280.f, 800.f};
        return s;
    }
};

}  // namespace tcp_test
