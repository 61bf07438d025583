#pragma once
// The one-hand table in a fresh process: own data folder, every listed asset as a stand-in file,
// a 1024 x 768 screen, a fixed clock, seeded randomness and plug-ins that fill every ad request.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../table_kit/TableTestSupport.h"
#include "app/SceneList.h"
#include "bonus/StoreSceneLIR1Hand.h"
#include "let_it_ride/LetItRide1HandGameplayScene.h"
#include "let_it_ride/LetItRideRound.h"
#include "let_it_ride/LetItRideRules.h"
#include "shell/Coins.h"
#include "shell/OpenRound.h"
#include "shell/SceneSupport.h"

namespace one_hand_test {

using Table = LetItRide1HandGameplayScene;

using tabletest::layerOf;

/// A node that records its own destruction: added to a screen, it tells that the screen's tree went.
class Sentinel : public engine::Node {
  public:
    explicit Sentinel(bool* gone) : gone_(gone) {}
    ~Sentinel() override { *gone_ = true; }

  private:
    bool* gone_;
};

class LetItRideOneHand : public tabletest::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        app::installSceneList();
        gm = GameManager::sharedGameManager();
        // Videos stay on screen until a test closes them.
        plugins::AdMob::setVideoSeconds(-1);
        plugins::Chartboost::setVideoSeconds(-1);
        engine::clearLog();
    }
    tabletest::TableSetUp tableSetUp() const override {
        tabletest::TableSetUp s;
        s.folderPrefix = "lir1_";
        s.lrand48Seed = 11;
        return s;
    }

    /// Opens the table as the first scene.
    Table* open() {
        engine::Director& d = engine::Director::instance();
        if (d.getRunningScene())
            d.replaceScene(Table::createScene());
        else
            d.runWithScene(Table::createScene());
        advance(0);
        return running();
    }
    /// Opens the table and taps the first-visit instructions away.
    Table* openPlaying() {
        Table* t = open();
        if (t && t->getInstructionsPanel() && t->getInstructionsPanel()->isVisible()) {
            tap(t->getInstructionsPanel());
            tap(t->getInstructionsPanel());
            advance(0.4);
        }
        return t;
    }
    Table* running() const { return tabletest::runningLayer<Table>(); }

    int64_t balance() const { return gm->getNumberOfCoins(); }

    /// Places a main bet of `chips` x `value` on the circles (selecting them first).
    static void betMain(Table* t, int value, int chips = 1) {
        if (t->getSelectedArea() != Table::kCircleAreaTag) tap(t->getArea(0, 0));
        for (int i = 0; i < chips; ++i) tap(t->getChipButton(table_kit::chipIndexOf(value)));
    }
    static void betThreeCard(Table* t, int value) {
        if (t->getSelectedArea() != Table::kThreeCardBonusAreaTag) tap(t->getArea(0, lir::kThreeCardSlot));
        tap(t->getChipButton(table_kit::chipIndexOf(value)));
    }
    /// DEAL, then waits until the decision buttons are in.
    static void deal(Table* t) {
        tap(t->getDealButton());
        advance(2.5);
    }
    /// A decision: LET IT RIDE (true) or PULL (false), then the dealer card's turn.
    static void decide(Table* t, bool letItRide) {
        tap(letItRide ? t->getLetItRideButton() : t->getPullButton());
        advance(0.3);
    }
    /// Runs until the end-of-round reset has happened.
    static void settle(Table* t) {
        for (int i = 0; i < 200 && t->isRoundInProgress(); ++i) advance(0.1);
    }

    /// What the rules say the dealt hand returns for the bets of the round.
    static lir::HandSettlement oracle(const Table* t, int64_t mainBet, std::array<int64_t, 3> circles,
                                      bool bonus, int64_t threeCard) {
        const lir::Round& r = t->getRound();
        const std::array<lir::HandCard, 3> player{lir::handCard(r.playerCard(0, 0)),
                                                  lir::handCard(r.playerCard(0, 1)),
                                                  lir::handCard(r.playerCard(0, 2))};
        const std::array<lir::HandCard, 2> dealer{lir::handCard(r.communityCard(0)),
                                                  lir::handCard(r.communityCard(1))};
        lir::HandBets bets;
        bets.mainBet = mainBet;
        bets.circleBets = circles;
        bets.bonus = bonus;
        bets.threeCardBonus = threeCard;
        return lir::settleHand(player, dealer, bets);
    }

    /// (face value, suit) of the five cards the round dealt: player cards 1..3, then the dealer's.
    static std::vector<std::pair<int, int>> handCards(const Table* t) {
        std::vector<std::pair<int, int>> out;
        for (const lir::DealtCard& d : t->getRound().dealOrder())
            out.emplace_back(d.value.faceValue, d.value.suit);
        return out;
    }

    /// Five cards given as text, for a stacked deck (dealt in this order).
    static std::vector<PlayingCard> cards(const std::vector<std::string>& text) {
        std::vector<PlayingCard> out;
        for (const auto& t : text) out.push_back(*shell::cardFromText(t));
        return out;
    }

    GameManager* gm = nullptr;
};

}  // namespace one_hand_test
