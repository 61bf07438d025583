#pragma once
// A fresh process for each test with the Three Card Poker table on screen: own data folder, stand-ins
// of every listed asset, fixed clock, seeded randomness, a phone frame, and a scene list that builds
// the table for scene 11 and an empty tagged scene for anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table_kit/TableTestSupport.h"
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

class TableFixture : public tabletest::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        shell::registerRoundFinisher(sceneThreeCardPoker, &tcp::finishSavedRound);
        gm = GameManager::sharedGameManager();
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

    void TearDown() override {
        table = nullptr;
        TableTest::TearDown();
    }

    void setBalance(int n) {
        gm->setNumberOfCoins(n);
        gm->saveUserDefaults();
    }
    int64_t balance() const { return gm->getNumberOfCoins(); }

    /// Builds scene 11 as the running scene and finds its table.
    ThreeCardPokerGameplayScene* openTable() {
        engine::Scene* scene = ThreeCardPokerGameplayScene::createScene();
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().tick(0);
        table = tabletest::layerOf<ThreeCardPokerGameplayScene>(scene);
        return table;
    }

    bool tapArea(int hand, int slot) { return press(table->getBettingArea(hand, slot)); }
    bool tapChip(int value) { return press(table->getChipButton(table_kit::chipIndexOf(value))); }
    /// Selects an area and taps chips onto it (largest first for `amount`); false when a chip is refused.
    bool bet(int hand, int slot, int64_t amount) {
        if (table->getSelectedArea() != tcp::layout::areaTag(hand, slot) && !tapArea(hand, slot))
            return false;
        return tabletest::tapChipsFor(
            amount, table_kit::chipDenominations, [&](int i) { return table->getChipButton(i); }, press);
    }

    /// Waits for the decision of `hand` and takes it.
    bool decide(int hand, bool play) {
        if (!runUntil([&] { return table->getCurrentHand() == hand && table->getFoldButton()->isEnabled(); }))
            return false;
        return press(play ? table->getPlayButton() : table->getFoldButton());
    }
    /// Waits for the end-of-round reset.
    bool waitForReset() {
        return runUntil([&] { return !table->isRoundInProgress(); }, 60);
    }

    static bool unlocked(const std::string& id) {
        for (const auto& a : plugins::GameService::unlockedAchievements())
            if (a == id) return true;
        return false;
    }
    static int storedInt(const std::string& key) { return engine::Settings::instance().getInt(key); }
    static double storedDouble(const std::string& key) { return engine::Settings::instance().getDouble(key); }
    /// What the store holds on disk, as the next launch would read it.
    void reloadStoreFromDisk() { engine::Settings::instance().open(settingsFile()); }

    GameManager* gm = nullptr;
    ThreeCardPokerGameplayScene* table = nullptr;
};

}  // namespace tcp_test
