// Every table on the table screen base keeps the same promises (TableContract.h).
#include "TableContract.h"
#include "asian_stud/AsianStudScene.h"
#include "red_dog/AceyDeucey.h"
#include "three_card_poker/ThreeCardPokerGameplayScene.h"

namespace {

// What the tables with an Ante and a Play on each hand do alike: the bet on hand 1's Ante, PLAY or
// FOLD, and a new bet that clears the last round.
template <class T>
struct AntePlayTraits {
    using Table = T;
    static constexpr bool kCoinsButtonLeaves = true;
    static bool bet(Table& t, int64_t amount) {
        constexpr int kHand1Ante = 100;
        if (t.getSelectedArea() != kHand1Ante && !contract::press(t.getBettingArea(0, 0))) return false;
        return tabletest::tapChipsFor(
            amount, table_kit::chipDenominations, [&](int i) { return t.getChipButton(i); }, contract::press);
    }
    static bool decisionOpen(const Table& t) { return t.getFoldButton()->isEnabled(); }
    static bool decide(Table& t, bool risky) {
        return contract::press(risky && t.getPlayButton()->isEnabled() ? t.getPlayButton()
                                                                       : t.getFoldButton());
    }
    static bool startNextRound(Table& t, int64_t amount) {
        // A tap on an area while REBET is offered clears the last round and its bets.
        return bet(t, amount);
    }
    static engine::MenuItem* dealButton(const Table& t) { return t.getDealButton(); }
    static engine::MenuItem* leaveButton(const Table& t) { return t.getBackButton(); }
};

struct ThreeCardPokerTraits : AntePlayTraits<ThreeCardPokerGameplayScene> {
    static constexpr int kScene = sceneThreeCardPoker;
    static constexpr const char* kName = "ThreeCardPoker";

    static void prepare(GameManager& gm) { gm.setDescribed3C(false); }
    static int64_t roundNet(const Table& t) { return t.getRound()->settle().net(); }
    static int64_t roundReturns(const Table& t) { return t.getRound()->settle().totalReturned; }
    static int64_t returnsIfAbandoned(const Table& t) {
        tcp::Round round = *t.getRound();
        return round.finishWithoutRisk().totalReturned;
    }
    static bool firstHandPlayed(const Table& t) {
        const auto s = t.getSettlement(0);
        return s && s->playOutcome != tcp::PlayOutcome::folded && t.getRound()->bets()[0].play > 0;
    }
};

struct AsianStudTraits : AntePlayTraits<AsianStudScene> {
    static constexpr int kScene = sceneAsianStud;
    static constexpr const char* kName = "AsianStud";

    static void prepare(GameManager& gm) { gm.setDescribedAP(false); }
    static int64_t roundNet(const Table& t) { return t.getRound()->settle().net(); }
    static int64_t roundReturns(const Table& t) {
        const asp::RoundSettlement s = t.getRound()->settle();
        return s.returnedCoins + s.bonusReturns;
    }
    static int64_t returnsIfAbandoned(const Table& t) {
        asp::Round round = *t.getRound();
        round.finishWithoutRisk();
        return round.unpaidReturns();
    }
    static bool firstHandPlayed(const Table& t) {
        return t.getSettlement() && t.getSettlement()->hands[0] &&
               t.getRound()->decision(0) == asp::Decision::play;
    }
};

struct RedDogTraits {
    using Table = AceyDeucey;
    static constexpr int kScene = sceneRedDog;
    static constexpr const char* kName = "RedDog";
    static constexpr bool kCoinsButtonLeaves = true;

    static void prepare(GameManager& gm) { gm.setDescribedAD(false); }
    static bool bet(Table& t, int64_t amount) {
        // Two cards far apart, so every round offers RAISE or CALL; the third card is the shoe's.
        t.stackDeck(tabletest::cardsFromText("2c Kh"));
        return tabletest::tapChipsFor(
            amount, table_kit::chipDenominations, [&](int i) { return t.getChipButton(i); }, contract::press);
    }
    static bool decisionOpen(const Table& t) {
        engine::MenuItem* call = t.getGameplayButton(red_dog::layout::kCallTag);
        return call->isVisible() && call->isEnabled();
    }
    static bool decide(Table& t, bool risky) {
        engine::MenuItem* raise = t.getGameplayButton(red_dog::layout::kRaiseTag);
        return contract::press(risky && raise->isVisible() && raise->isEnabled()
                                   ? raise
                                   : t.getGameplayButton(red_dog::layout::kCallTag));
    }
    static int64_t roundNet(const Table& t) { return t.getRound()->settlement().netResult; }
    static int64_t roundReturns(const Table& t) { return t.getRound()->settlement().returns; }
    static int64_t returnsIfAbandoned(const Table& t) {
        red_dog::Round round = *t.getRound();
        return round.settle().returns;
    }
    // Red Dog has no fold: the risky decision is the raise, and a round called is a round not raised.
    static bool firstHandPlayed(const Table& t) { return t.getRound()->raise() > 0; }
    static bool startNextRound(Table& t, int64_t amount) { return bet(t, amount); }
    static engine::MenuItem* dealButton(const Table& t) {
        return t.getGameplayButton(red_dog::layout::kDealTag);
    }
    static engine::MenuItem* leaveButton(const Table& t) { return t.getBackButton(); }
};

}  // namespace

namespace contract {

using Tables = ::testing::Types<ThreeCardPokerTraits, AsianStudTraits, RedDogTraits>;
INSTANTIATE_TYPED_TEST_SUITE_P(EveryTable, TableContract, Tables, TableName);

}  // namespace contract
