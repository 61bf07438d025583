#pragma once
// A fresh process for each test with the Blackjack table on screen: own data folder, stand-ins of
// every listed asset, fixed clock, seeded randomness, a phone frame, and a scene list that builds the
// table for scene 14 and an empty tagged scene for anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table_kit/TableTestSupport.h"
#include "blackjack/Blackjack.h"
#include "engine/Engine.h"
#include "plugins/Plugins.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"

namespace bj_test {

using tabletest::cardsFromText;
using tabletest::kFrame;
using namespace bj::layout;

inline engine::Scene* testScenes(int number) {
    if (number == sceneBlackjack) return Blackjack::createScene();
    engine::Scene* other = engine::Scene::create();
    other->setTag(number);
    return other;
}

class TableFixture : public tabletest::ScreenTest<Blackjack> {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        shell::registerRoundFinisher(sceneBlackjack, &bj::finishSavedRound);
        gm = GameManager::sharedGameManager();
        gm->setSceneFactory(&testScenes);
        gm->setDescribedBJ(false);
        setBalance(1000);
    }
    tabletest::TableSetUp tableSetUp() const override {
        tabletest::TableSetUp s;
        s.folderPrefix = "bj_";
        s.screen = {1280.f, 800.f};
        return s;
    }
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

    static bool unlocked(const std::string& id) {
        for (const auto& a : plugins::GameService::unlockedAchievements())
            if (a == id) return true;
        return false;
    }
    static int storedInt(const std::string& key) { return engine::Settings::instance().getInt(key); }
    void reloadStoreFromDisk() { engine::Settings::instance().open(settingsFile()); }
};

}  // namespace bj_test
