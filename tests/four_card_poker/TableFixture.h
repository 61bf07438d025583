#pragma once
// A fresh process for each test with the Four Card Poker table on screen: own data folder, stand-ins
// of every listed asset, fixed clock, seeded randomness, a phone frame, and a scene list that builds
// the table for scene 12 and an empty tagged scene for anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table_kit/TableTestSupport.h"
#include "engine/Engine.h"
#include "four_card_poker/FourCardPokerGameplayScene.h"
#include "plugins/Plugins.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"
#include "shell/OpenRound.h"

namespace fcp_test {

using fcp::layout::kAnteSlot;
using fcp::layout::kBonusSlot;
using fcp::layout::kPlaySlot;
using fcp::layout::kQueensSlot;
using tabletest::cardsFromText;

inline engine::Scene* testScenes(int number) {
    if (number == sceneFourCardPoker) return FourCardPokerGameplayScene::createScene();
    engine::Scene* other = engine::Scene::create();
    other->setTag(number);
    return other;
}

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

class TableFixture : public tabletest::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        shell::registerRoundFinisher(sceneFourCardPoker, &fcp::finishSavedRound);
        gm = GameManager::sharedGameManager();
        gm->setSceneFactory(&testScenes);
        gm->setDescribed4C(false);
        setBalance(1000);
    }
    tabletest::TableSetUp tableSetUp() const override {
        tabletest::TableSetUp s;
        s.folderPrefix = "fcp_";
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

    /// Builds scene 12 as the running scene and finds its table.
    FourCardPokerGameplayScene* openTable() {
        engine::Scene* scene = FourCardPokerGameplayScene::createScene();
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().tick(0);
        table = tabletest::layerOf<FourCardPokerGameplayScene>(scene);
        return table;
    }

    bool tapArea(int hand, int slot) { return press(table->getBettingArea(hand, slot)); }
    bool tapChip(int value) { return press(table->getChipButton(table_kit::chipIndexOf(value))); }
    /// Selects an area and taps chips onto it (largest first for `amount`); false when a chip is refused.
    bool bet(int hand, int slot, int64_t amount) {
        if (table->getSelectedArea() != fcp::layout::areaTag(hand, slot) && !tapArea(hand, slot))
            return false;
        for (int i = 6; i >= 0 && amount > 0;) {
            const int v = table_kit::chipDenominations[i];
            if (v > amount) {
                --i;
                continue;
            }
            if (!tapChip(v)) return false;
            amount -= v;
        }
        return true;
    }

    /// Waits for the decision of `hand` and takes it: 0 folds, 1 to 3 raise that many times the ante.
    bool decide(int hand, int raise) {
        if (!runUntil([&] { return table->getCurrentHand() == hand && table->getFoldButton()->isEnabled(); }))
            return false;
        return press(raise == 0 ? table->getFoldButton() : table->getRaiseButton(raise));
    }
    /// Waits for the end-of-round reset.
    bool waitForReset() {
        return runUntil([&] { return table->phase() == table_kit::RoundPhase::betting; }, 60);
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
    FourCardPokerGameplayScene* table = nullptr;
};

}  // namespace fcp_test
