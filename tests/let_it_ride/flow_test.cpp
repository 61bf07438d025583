// A round played headless through taps on the table, checked against the rules.
#include <rapidjson/document.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "LirTestSupport.h"
#include "app/SceneList.h"
#include "let_it_ride/LetItRideRules.h"
#include "shell/Coins.h"
#include "shell/GameSelectionScene.h"
#include "shell/NumberFormat.h"
#include "table_kit/Chips.h"

using namespace lirtest;

namespace {

constexpr int kAreas = 7001, kChips = 7002, kButtons = 7003, kDecisions = 7004;

std::string labelText(engine::Node* area) {
    auto* l = dynamic_cast<engine::Label*>(area ? area->getChildByTag(1) : nullptr);
    return l ? l->getString() : std::string("<none>");
}

}  // namespace

class LetItRideFlow : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        gm()->setDescribedLIR(false);
        gm()->setNumberOfCoins(1000);
        gm()->saveUserDefaults();
    }

    int balance() const { return gm()->getNumberOfCoins(); }

    template <class T>
    static T* running() {
        engine::Scene* s = director().getRunningScene();
        for (engine::Node* c : s ? s->getChildren() : std::vector<engine::Node*>{})
            if (auto* l = dynamic_cast<T*>(c)) return l;
        return nullptr;
    }

    /// The way a player comes: the game chooser's Let It Ride tile.
    LetItRideGameplayScene* openFromChooser() {
        app::installSceneList();
        gm()->setShowFinger(false);
        gm()->runScene(sceneGameSelection);
        director().runFor(4.5);
        auto* chooser = running<GameSelectionScene>();
        if (!chooser) return nullptr;
        tap(chooser->tileForScene(sceneLetItRide));
        director().runFor(0.5);
        return table();
    }

    /// Waits for the decision buttons to open on `hand` and taps LET IT RIDE (1) or PULL BACK (2).
    void decide(int hand, int decisionTag) {
        auto* t = table();
        ASSERT_TRUE(runUntil(
            [&] {
                return item({kDecisions, 1})->isEnabled() && t->getCurrentHand() == hand;
            },
            10));
        tapPath({kDecisions, decisionTag});
    }
};

TEST_F(LetItRideFlow, twoHandsWithBothBonusesSettleByTheRulesAndAreSaved) {
    auto* t = openFromChooser();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getSelectedArea(), 99);

    // Hand 1: 10 on each circle, the Bonus and a 3 Card Bonus of 5.
    tapPath({kAreas, 100});
    EXPECT_EQ(t->getSelectedArea(), 100);
    tapPath({kChips, 1005});
    tapPath({kChips, 1005});
    EXPECT_EQ(balance(), 970);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(t->getBet(0, s), 10);
        EXPECT_EQ(t->getStackCount(0, s), 2);
    }
    for (int tag : {100, 101, 102}) EXPECT_EQ(labelText(at({kAreas, tag})), "$10");
    tapPath({kAreas, 103});
    EXPECT_EQ(t->getBet(0, 3), 1);
    EXPECT_EQ(t->getSelectedArea(), 99);
    EXPECT_EQ(labelText(at({kAreas, 103})), "$1");
    tapPath({kAreas, 104});
    tapPath({kChips, 1005});
    EXPECT_EQ(t->getBet(0, 4), 5);
    EXPECT_EQ(labelText(at({kAreas, 104})), "$5");

    // Hand 3: 25 on each circle, the Bonus and a 3 Card Bonus of 25.
    tapPath({kAreas, 302});
    tapPath({kChips, 1025});
    tapPath({kAreas, 303});
    tapPath({kAreas, 304});
    tapPath({kChips, 1025});
    EXPECT_EQ(t->getBet(2, 0), 25);
    EXPECT_EQ(t->getBet(2, 3), 1);
    EXPECT_EQ(t->getBet(2, 4), 25);
    const int afterBets = 1000 - 30 - 1 - 5 - 75 - 1 - 25;
    EXPECT_EQ(balance(), afterBets);
    EXPECT_EQ(engine::Settings::instance().getInt("NUMBER_OF_COINS"), afterBets) << "a placed chip is saved";

    ASSERT_TRUE(item({kButtons, 4})->isEnabled());
    tapPath({kButtons, 4});
    EXPECT_TRUE(t->isRoundInProgress());
    EXPECT_EQ(engine::Settings::instance().getInt("GAMES_PLAYED"), 1);

    // First round: hand 1 lets it ride, hand 3 pulls back; second round the other way round.
    decide(0, 1);
    decide(2, 2);
    decide(0, 2);
    decide(2, 1);
    EXPECT_EQ(t->getBet(0, 2), 0);
    EXPECT_EQ(t->getBet(2, 2), 0);
    EXPECT_EQ(balance(), afterBets + 10 + 25);

    // Follow the settlement, noting the largest payout stack of every spot.
    int payoutSeen[3][5] = {};
    ASSERT_TRUE(runUntil(
        [&] {
            for (int h = 0; h < 3; ++h)
                for (int s = 0; s < 5; ++s)
                    payoutSeen[h][s] = std::max(payoutSeen[h][s], t->getPayoutChipCount(h, s));
            return !t->isRoundInProgress();
        },
        30));

    // The deal of seed 7, pinned so that a change in the dealing shows here first (the shoe of the
    // round is drawn at DEAL from the table's own seed stream).
    auto hand = [&](int h) {
        return lir::cardText(t->getRound().playerCard(h, 0)) + " " +
               lir::cardText(t->getRound().playerCard(h, 1)) + " " +
               lir::cardText(t->getRound().playerCard(h, 2));
    };
    EXPECT_EQ(hand(0), "Ac Qh Kc");
    EXPECT_EQ(hand(2), "4d 6c 3d");
    EXPECT_EQ(
        lir::cardText(t->getRound().communityCard(0)) + " " + lir::cardText(t->getRound().communityCard(1)),
        "2s 2h");
    EXPECT_EQ(t->cardsInDeck(), 52u - 8u);

    // The rules' verdict on the cards that were dealt.
    const std::array<lir::HandCard, 2> community{lir::handCard(t->getRound().communityCard(0)),
                                                 lir::handCard(t->getRound().communityCard(1))};
    int64_t returned = 0, net = 0, largest = 0;
    for (int h : {0, 2}) {
        const std::array<lir::HandCard, 3> cards{lir::handCard(t->getRound().playerCard(h, 0)),
                                                 lir::handCard(t->getRound().playerCard(h, 1)),
                                                 lir::handCard(t->getRound().playerCard(h, 2))};
        const int64_t main = h == 0 ? 10 : 25;
        const int64_t three = h == 0 ? 5 : 25;
        const auto s = lir::settleHand(cards, community, lir::HandBets{main, {main, main, 0}, true, three});
        EXPECT_EQ(t->getSettlement(h).fiveCardResult, s.fiveCardResult);
        EXPECT_EQ(t->getSettlement(h).threeCardResult, s.threeCardResult);
        EXPECT_EQ(t->getSettlement(h).totalReturned, s.totalReturned) << "hand " << h;
        EXPECT_EQ(t->getSettlement(h).regularWinnings, s.regularWinnings);
        EXPECT_EQ(t->getSettlement(h).bonusWinnings, s.bonusWinnings);
        EXPECT_EQ(t->getSettlement(h).bonus3CardWinnings, s.bonus3CardWinnings);
        returned += s.totalReturned;
        net += s.netWin();
        largest = std::max(largest, s.netWin());

        // Payout stacks: as many sprites as the greedy split (bounded), and the win on the labels.
        const auto chips = [](int64_t a) {
            return std::min<int64_t>(table_kit::greedyChips(a).chips(), table_kit::kMaxStackSprites);
        };
        const int circleArea[3] = {2, 1, 0};
        for (int slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(payoutSeen[h][slot], s.mainWins() ? chips(s.regularWinnings) : 0);
            if (s.mainWins()) {
                EXPECT_EQ(labelText(at({kAreas, 100 * (h + 1) + circleArea[slot]})),
                          "$" + std::to_string(s.regularWinnings));
            }
        }
        EXPECT_EQ(payoutSeen[h][2], 0) << "a pulled circle gets no payout";
        EXPECT_EQ(payoutSeen[h][3], s.bonusPays() ? chips(s.bonusWinnings) : 0);
        EXPECT_EQ(payoutSeen[h][4], s.threeCardBonusWins() ? chips(s.bonus3CardWinnings) : 0);
        if (s.threeCardBonusWins()) {
            EXPECT_EQ(labelText(at({kAreas, 100 * (h + 1) + 4})), "$" + std::to_string(s.bonus3CardWinnings));
        }
    }
    EXPECT_EQ(t->getSettlement(1).totalReturned, 0);

    const int expected = afterBets + 35 + static_cast<int>(returned);
    EXPECT_EQ(balance(), expected);
    EXPECT_EQ(t->getDisplayedCoins(), expected);
    EXPECT_EQ(t->getBalanceLabel()->getString(), formatThousands(expected));

    // The round's result: net over both hands, shown on the results panel.
    const std::string resultText = net > 0   ? "+ " + formatThousands(net)
                                   : net < 0 ? "- " + formatThousands(-net)
                                             : "0";
    bool foundResult = false;
    for (engine::Node* c : t->getChildren())
        if (auto* l = dynamic_cast<engine::Label*>(c->getChildByTag(1)); l && l->getString() == resultText)
            foundResult = true;
    EXPECT_TRUE(foundResult) << resultText;

    // Saved: balance, games, totals, record, no credit left pending.
    auto& st = engine::Settings::instance();
    EXPECT_EQ(st.getInt("NUMBER_OF_COINS"), expected);
    EXPECT_EQ(st.getInt("TOTAL_LIR"), net);
    EXPECT_EQ(st.getInt("LARGEST_SINGLE"), std::max<int64_t>(0, largest));
    EXPECT_EQ(st.getDouble("PENDING_CREDIT"), 0.0);
    EXPECT_EQ(coins::pending(), 0);
    // Average bet of the round: both hands' six slots (a pulled circle counts 0) over two hands.
    EXPECT_EQ(gm()->getAverageBetPerHand(), (10 + 10 + 1 + 5 + 25 + 25 + 1 + 25) / 2);

    // Achievements and scores went to the game service.
    // The total goes when the rules settle the round, the balance at the end-of-round reset.
    const auto& scores = plugins::GameService::submittedScores();
    const auto lastScore = [&](const std::string& board) -> std::optional<long> {
        for (auto s = scores.rbegin(); s != scores.rend(); ++s)
            if (s->leaderboard == board) return s->score;
        return std::nullopt;
    };
    EXPECT_EQ(lastScore("coin_balance"), afterBets + 35) << "submitted before the round's returns";
    EXPECT_EQ(lastScore("total_win_lir"), net);
    ASSERT_FALSE(scores.empty());
    EXPECT_EQ(scores.back().leaderboard, "coin_balance") << "the total went at the settlement, before";

    // After the round REBET is on offer (the balance covers the last bets) and DEAL is not.
    EXPECT_TRUE(item({kButtons, 30})->isEnabled());
    EXPECT_FALSE(item({kButtons, 4})->isEnabled());

    // Back leads to the chooser.
    tapPath({7005, 1});
    director().runFor(0.6);
    EXPECT_EQ(table(), nullptr);
    EXPECT_NE(running<GameSelectionScene>(), nullptr);
}

TEST_F(LetItRideFlow, everyImageFrameAndSoundTheTableUsesIsInTheAssetList) {
    // A first visit (instructions), a round with both bonuses ending on the tenth game (award,
    // coin flight, notice), the payouts panel and the sound toggle: the table's whole look.
    gm()->setDescribedLIR(true);
    gm()->setNumberOfGamesPlayed(9);
    gm()->setSoundEffectsOn(false);
    auto* t = openTable();
    ASSERT_NE(t, nullptr);
    tapPath({7007, 1});  // sound on again, with the tap sound
    ASSERT_TRUE(gm()->getSoundEffectsOn());
    item({7010, 1})->activate();
    item({7010, 1})->activate();
    director().runFor(0.5);
    tapPath({7008, 1});  // the payouts panel down, and a tap on it sends it up again
    director().runFor(0.6);
    tapPath({7009, 1});
    director().runFor(0.6);
    tapPath({kAreas, 200});
    tapPath({kChips, 1005});
    tapPath({kAreas, 203});
    tapPath({kAreas, 204});
    tapPath({kChips, 1001});
    tapPath({kButtons, 4});
    ASSERT_TRUE(runUntil(
        [&] {
            if (item({kDecisions, 1})->isEnabled()) tapPath({kDecisions, 1});
            return !t->isRoundInProgress();
        },
        30));
    ASSERT_TRUE(runUntil([&] { return t->getRoundCoins().awardInFlight() == 0; }, 10));
    director().runFor(2);

    for (const std::string& line : engine::logLines()) {
        if (line.rfind("Audio:", 0) == 0) continue;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    }
    std::ifstream in(std::string(HT_SOURCE_DIR) + "/assets/expected-assets.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document d;
    d.Parse(text.c_str());
    std::set<std::string> sounds;
    for (auto& s : d["sounds"].GetArray()) sounds.insert(s.GetString());
    std::set<std::string> played;
    for (const auto& p : engine::Audio::instance().played()) played.insert(p.file);
    for (const std::string& f : played) EXPECT_TRUE(sounds.count(f)) << f << " is not in the asset list";
    for (const char* f : {"sound/MenuSound1.wav", "sound/chips1.mp3", "sound/deal.mp3", "sound/flipcard.mp3",
                          "sound/coins.mp3"})
        EXPECT_TRUE(played.count(f)) << f;
}
