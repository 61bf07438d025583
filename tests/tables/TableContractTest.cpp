// Every table on the table screen base keeps the same promises (TableContract.h).
#include "../asian_stud/TableFixture.h"
#include "../blackjack/TableFixture.h"
#include "../four_card_poker/TableFixture.h"
#include "../red_dog/TableFixture.h"
#include "../three_card_poker/TableFixture.h"
#include "TableContract.h"
#include "let_it_ride/LetItRide1HandGameplayScene.h"
#include "let_it_ride/LetItRideGameplayScene.h"
#include "let_it_ride/LetItRideRound.h"

namespace {

// What the tables with an Ante and a Play on each hand do alike: the bet on hand 1's Ante, PLAY or
// FOLD, and a new bet that clears the last round.
template <class Entry>
struct AntePlayTraits : Entry, contract::Defaults {
    using Table = typename Entry::Table;
    // The selected tag is checked first because a second tap on a selected Ante refunds it, as the
    // Three Card Poker flow test shows. While the area stays selected, a later call goes straight
    // to the chips and adds to the bet. False means that the area or a chip could not be pressed.
    static bool bet(Table& t, int64_t amount) {
        constexpr int kHand1Ante = 100;
        if (t.getSelectedArea() != kHand1Ante && !contract::press(t.getBettingArea(0, 0))) return false;
        return tabletest::tapChipsFor(
            amount, table_kit::chipDenominations, [&](int i) { return t.getChipButton(i); }, contract::press);
    }
    // FOLD is the probe rather than PLAY: when the balance cannot cover the Play, PLAY stays off
    // although the hand is still waiting for its decision.
    static bool decisionOpen(const Table& t) { return t.getFoldButton()->isEnabled(); }
    // A risky decision falls back to FOLD when PLAY is off, so a true result says that a button
    // was pressed, not that the hand was played. firstHandPlayed tells the two apart.
    static bool decide(Table& t, bool risky) {
        return contract::press(risky && t.getPlayButton()->isEnabled() ? t.getPlayButton()
                                                                       : t.getFoldButton());
    }
    static bool startNextRound(Table& t, int64_t amount) {
        // A tap on an area while REBET is offered clears the last round and its bets.
        return bet(t, amount);
    }
    // The bet was already placed by startNextRound, so there is nothing left to do here. Betting
    // again would double the stake.
    static bool betAfterClearing(Table&, int64_t) { return true; }
    static engine::MenuItem* dealButton(const Table& t) { return t.getDealButton(); }
    static engine::MenuItem* rebetButton(const Table& t) { return t.getRebetButton(); }
    static engine::MenuItem* leaveButton(const Table& t) { return t.getBackButton(); }
    /// FOLD, the decision that risks nothing, loses the Ante.
    static bool stackLosingRound(Table&) { return true; }
    /// The Ante's chips wait for coins to cover its Play too.
    static constexpr int64_t kAwardRoundBalance = 55;
};

// The getters below dereference the table's round without asking whether there is one, so they
// belong after a deal.
struct ThreeCardPokerTraits : AntePlayTraits<tcp_test::ThreeCardPokerEntry> {
    static constexpr const char* kName = "ThreeCardPoker";

    static int64_t roundNet(const Table& t) { return t.getRound()->settle().net(); }
    static int64_t roundReturns(const Table& t) { return t.getRound()->settle().totalReturned; }
    static int64_t returnsIfAbandoned(const Table& t) {
        // The round is copied because finishWithoutRisk changes the round it is called on. The
        // table's own round goes on undisturbed, and the test can compare this figure with what
        // leaving the table really pays.
        tcp::Round round = *t.getRound();
        return round.finishWithoutRisk().totalReturned;
    }
    // The settlement is tested first, so before the hand is settled the answer is false. After
    // that both signs must agree: the outcome is not a fold and a Play bet was really staked.
    static bool firstHandPlayed(const Table& t) {
        const auto s = t.getSettlement(0);
        return s && s->playOutcome != tcp::PlayOutcome::folded && t.getRound()->bets()[0].play > 0;
    }
};

struct AsianStudTraits : AntePlayTraits<asp_test::AsianStudEntry> {
    static constexpr const char* kName = "AsianStud";

    static int64_t roundNet(const Table& t) { return t.getRound()->settle().net(); }
    // The settlement keeps the bonus returns apart from the other returned coins, so both are
    // added to get everything the round gives back.
    static int64_t roundReturns(const Table& t) {
        const asp::RoundSettlement s = t.getRound()->settle();
        return s.returnedCoins + s.bonusReturns;
    }
    // Works on a copy, as the Three Card Poker version does, but the amount is read from the
    // finished copy through unpaidReturns instead of from the result of finishWithoutRisk.
    static int64_t returnsIfAbandoned(const Table& t) {
        asp::Round round = *t.getRound();
        round.finishWithoutRisk();
        return round.unpaidReturns();
    }
    // Three conditions in this order: the round has a settlement, its first hand has an entry, and
    // the decision recorded for that hand was to play. The first check protects the access to
    // hands.
    static bool firstHandPlayed(const Table& t) {
        return t.getSettlement() && t.getSettlement()->hands[0] &&
               t.getRound()->decision(0) == asp::Decision::play;
    }
};

// Both Let It Ride tables: 5 on each circle, the rest of the amount on the 3 Card Bonus (a bet
// below 15 costs 15). A tap on the circles after a round starts clearing the cards; the chips wait.
struct LetItRideTraits
    : tabletest::TableEntry<LetItRideGameplayScene, sceneLetItRide, &lir::finishSavedThreeHandRound,
                            &GameManager::setDescribedLIR>,
      contract::Defaults {
    static constexpr const char* kName = "LetItRide";

    // Finds a button by the tag of its menu and then its own tag, since this table is reached
    // through its node tree rather than through getters. A missing menu, or a child that is not a
    // menu item, gives null.
    static engine::MenuItem* item(const Table& t, int menu, int tag) {
        engine::Node* m = t.getChildByTag(menu);
        return dynamic_cast<engine::MenuItem*>(m ? m->getChildByTag(tag) : nullptr);
    }
    static bool chip(Table& t, int i) { return contract::press(item(t, 7002, table_kit::chipButtonTags[i])); }
    // Chip 1 on the circles costs 15, and whatever is left goes to area 104. For example, an
    // amount of 40 puts 15 on the circles and 25 on the bonus, while an amount of 10 still costs
    // 15 and returns before the bonus area is touched. The circles are pressed only when they are
    // not already selected.
    static bool bet(Table& t, int64_t amount) {
        if (t.getSelectedArea() != 100 && !contract::press(item(t, 7001, 100))) return false;
        if (!chip(t, 1)) return false;
        if (amount <= 15) return true;
        return contract::press(item(t, 7001, 104)) &&
               tabletest::tapChipsFor(
                   amount - 15, table_kit::chipDenominations,
                   [&](int i) { return item(t, 7002, table_kit::chipButtonTags[i]); }, contract::press);
    }
    static bool decisionOpen(const Table& t) { return item(t, 7004, 1)->isEnabled(); }
    // Tag 1 is the button that decisionOpen watches and is the risky choice; tag 2 is the other
    // one.
    static bool decide(Table& t, bool risky) { return contract::press(item(t, 7004, risky ? 1 : 2)); }
    static int64_t roundNet(const Table& t) { return t.getRound().settlement().net; }
    static int64_t roundReturns(const Table& t) { return t.getRound().settlement().totalReturned; }
    // The round goes through its saved words and the same function that this entry names for
    // finishing a saved round, so saving and restoring are exercised too. If no returns can be
    // read from the result, -1 comes back, which cannot be mistaken for a payout.
    static int64_t returnsIfAbandoned(const Table& t) {
        return shell::returnsOf(lir::finishSavedThreeHandRound(t.getRound().toWords())).value_or(-1);
    }
    static bool firstHandPlayed(const Table& t) { return t.getRound().circleBets(0)[2] > 0; }
    // The amount is unused: this tap merely starts the clearing. The bet has to follow through
    // betAfterClearing once the cards are gone, because the chips do not answer before that.
    static bool startNextRound(Table& t, int64_t) { return contract::press(item(t, 7001, 100)); }
    static bool betAfterClearing(Table& t, int64_t amount) { return bet(t, amount); }
    static engine::MenuItem* dealButton(const Table& t) { return item(t, 7003, 4); }
    static engine::MenuItem* rebetButton(const Table& t) { return item(t, 7003, 30); }
    static engine::MenuItem* leaveButton(const Table& t) { return t.getBackButton(); }
    // False tells the caller that no losing cards were stacked, so it must not count on the next
    // round being a loss.
    static bool stackLosingRound(Table&) { return false; }
};

// Follows the same betting and clearing steps as LetItRideTraits, but reaches the buttons through
// the scene's getters and finishes saved rounds with the one-hand function.
struct LetItRide1HandTraits
    : tabletest::TableEntry<LetItRide1HandGameplayScene, sceneLetItRide1Hand, &lir::finishSavedOneHandRound,
                            &GameManager::setDescribedLIR>,
      contract::Defaults {
    static constexpr const char* kName = "LetItRide1Hand";

    static bool chip(Table& t, int i) { return contract::press(t.getChipButton(i)); }
    // The split is the same as on the three-hand table: 15 for the circles through chip 1, then
    // the rest on the three-card slot. An amount of 20 therefore taps chips worth 5 on the bonus.
    static bool bet(Table& t, int64_t amount) {
        if (t.getSelectedArea() != Table::kCircleAreaTag && !contract::press(t.getArea(0, 0))) return false;
        if (!chip(t, 1)) return false;
        if (amount <= 15) return true;
        return contract::press(t.getArea(0, lir::kThreeCardSlot)) &&
               tabletest::tapChipsFor(
                   amount - 15, table_kit::chipDenominations, [&](int i) { return t.getChipButton(i); },
                   contract::press);
    }
    static bool decisionOpen(const Table& t) { return t.getLetItRideButton()->isEnabled(); }
    static bool decide(Table& t, bool risky) {
        return contract::press(risky ? t.getLetItRideButton() : t.getPullButton());
    }
    static int64_t roundNet(const Table& t) { return t.getRound().settlement().net; }
    static int64_t roundReturns(const Table& t) { return t.getRound().settlement().totalReturned; }
    // Goes through the saved words like the three-hand version, with the one-hand finisher; -1
    // again marks a result without readable returns.
    static int64_t returnsIfAbandoned(const Table& t) {
        return shell::returnsOf(lir::finishSavedOneHandRound(t.getRound().toWords())).value_or(-1);
    }
    static bool firstHandPlayed(const Table& t) { return t.getRound().circleBets(0)[2] > 0; }
    // Only the tap that starts the clearing; betAfterClearing places the amount later.
    static bool startNextRound(Table& t, int64_t) { return contract::press(t.getArea(0, 0)); }
    static bool betAfterClearing(Table& t, int64_t amount) { return bet(t, amount); }
    static engine::MenuItem* dealButton(const Table& t) { return t.getDealButton(); }
    static engine::MenuItem* rebetButton(const Table& t) { return t.getRebetButton(); }
    static bool stackLosingRound(Table&) { return false; }
    /// The one-hand table is never left: it has no back button and its coins open an overlay.
    static engine::MenuItem* leaveButton(const Table&) { return nullptr; }
};

// Takes its entry directly instead of deriving from AntePlayTraits, because the decision here is a
// choice among three raise buttons and FOLD. Only the bet is borrowed from that template.
struct FourCardPokerTraits : fcp_test::FourCardPokerEntry, contract::Defaults {
    static constexpr const char* kName = "FourCardPoker";

    static bool bet(Table& t, int64_t amount) {
        return AntePlayTraits<fcp_test::FourCardPokerEntry>::bet(t, amount);
    }
    static bool decisionOpen(const Table& t) { return t.getFoldButton()->isEnabled(); }
    // Tries raise 3, then 2, then 1, and presses the first that is enabled. If raise 3 is off and
    // raise 2 is on, raise 2 is pressed. With no raise enabled the loop falls through to FOLD, so
    // a risky call can still fold.
    static bool decide(Table& t, bool risky) {
        // The risky decision is the largest raise the balance covers.
        if (risky)
            for (int k = 3; k >= 1; --k)
                if (t.getRaiseButton(k)->isEnabled()) return contract::press(t.getRaiseButton(k));
        return contract::press(t.getFoldButton());
    }
    static int64_t roundNet(const Table& t) { return t.getRound()->net(); }
    static int64_t roundReturns(const Table& t) { return t.getRound()->totalReturned(); }
    static int64_t returnsIfAbandoned(const Table& t) {
        // The finish runs on a copy, so the table's round keeps its state; here finishWithoutRisk
        // itself gives the coins returned.
        fcp::Round round = *t.getRound();
        return round.finishWithoutRisk();
    }
    static bool firstHandPlayed(const Table& t) {
        // The settlement is a pointer on this table and is null-checked before its outcome is
        // read.
        const fcp::HandSettlement* s = t.getSettlement(0);
        return s && s->playOutcome != fcp::PlayOutcome::folded && t.getRound()->bets()[0].play > 0;
    }
    static bool startNextRound(Table& t, int64_t amount) { return bet(t, amount); }
    static bool betAfterClearing(Table&, int64_t) { return true; }
    static engine::MenuItem* dealButton(const Table& t) { return t.getDealButton(); }
    static engine::MenuItem* rebetButton(const Table& t) { return t.getRebetButton(); }
    static engine::MenuItem* leaveButton(const Table& t) { return t.getBackButton(); }
    // No cards need stacking: the caller's risk-free decision is FOLD, which loses the Ante.
    static bool stackLosingRound(Table&) { return true; }
    static constexpr int64_t kAwardRoundBalance = 55;
    /// REBET asks the Ante and side bets covered, not their raises.
    static constexpr bool kRebetAfterAward = true;
};

struct RedDogTraits : red_dog_test::RedDogEntry, contract::Defaults {
    static constexpr const char* kName = "RedDog";

    static bool bet(Table& t, int64_t amount) {
        // Two cards far apart, so every round offers RAISE or CALL; the third card is the shoe's.
        t.stackDeck(tabletest::cardsFromText("2c Kh"));
        // No area is selected first: the chips go straight to the table's single bet.
        return tabletest::tapChipsFor(
            amount, table_kit::chipDenominations, [&](int i) { return t.getChipButton(i); }, contract::press);
    }
    // Visibility counts as well as the enabled state, so a CALL button that is enabled but hidden
    // does not pass for an open decision.
    static bool decisionOpen(const Table& t) {
        engine::MenuItem* call = t.getGameplayButton(red_dog::layout::kCallTag);
        return call->isVisible() && call->isEnabled();
    }
    // RAISE must be both visible and enabled; otherwise CALL is pressed even when a risky decision
    // was asked for.
    static bool decide(Table& t, bool risky) {
        engine::MenuItem* raise = t.getGameplayButton(red_dog::layout::kRaiseTag);
        return contract::press(risky && raise->isVisible() && raise->isEnabled()
                                   ? raise
                                   : t.getGameplayButton(red_dog::layout::kCallTag));
    }
    static int64_t roundNet(const Table& t) { return t.getRound()->settlement().netResult; }
    static int64_t roundReturns(const Table& t) { return t.getRound()->settlement().returns; }
    static int64_t returnsIfAbandoned(const Table& t) {
        // settle is called on a copy so that asking what an abandoned round would return does not
        // settle the one on the table.
        red_dog::Round round = *t.getRound();
        return round.settle().returns;
    }
    // Red Dog has no fold: the risky decision is the raise, and a round called is a round not raised.
    static bool firstHandPlayed(const Table& t) { return t.getRound()->raise() > 0; }
    static bool startNextRound(Table& t, int64_t amount) { return bet(t, amount); }
    static bool betAfterClearing(Table&, int64_t) { return true; }
    static engine::MenuItem* dealButton(const Table& t) {
        return t.getGameplayButton(red_dog::layout::kDealTag);
    }
    static engine::MenuItem* rebetButton(const Table& t) {
        return t.getGameplayButton(red_dog::layout::kRebetTag);
    }
    static engine::MenuItem* chipButton(const Table& t, int index) { return t.getChipButton(index); }
    static engine::MenuItem* leaveButton(const Table& t) { return t.getBackButton(); }
    /// An ace falls outside the spread of 2 and K.
    static bool stackLosingRound(Table& t) {
        // All three cards are named, since the deck stacked by bet leaves the third to the shoe.
        // Between 2 and K lie the ranks 3 to Q, and the ace counts high, so it misses them.
        t.stackDeck(tabletest::cardsFromText("2c Kh Ad"));
        return true;
    }
    static constexpr bool kRebetAfterAward = true;
    // Agrees with bet above, which taps chips without choosing an area.
    static constexpr bool kChipsLiveWithoutSpot = true;
};

struct BlackjackTraits : bj_test::BlackjackEntry, contract::Defaults {
    static constexpr const char* kName = "Blackjack";
    static constexpr bool kCardsStayUntilNextBet = false;
    // Goes with firstHandPlayed, which is true here in every case: standing without risk still
    // plays the hand out.
    static constexpr bool kRiskFreeLeavesHandUnplayed = false;
    // Back and coins are off while a box holds a bet that would be dealt.
    static constexpr int64_t kLeavableBet = bj::kMinDealtBet - 1;

    static bool bet(Table& t, int64_t amount) {
        if (t.getSelectedSpot() != bj::layout::boxTag(0) && !contract::press(t.getBoxButton(0))) return false;
        return tabletest::tapChipsFor(
            amount, table_kit::chipDenominations, [&](int i) { return t.getChipButton(i); }, contract::press);
    }
    // The NO button is the probe because YES can be off while the question is open, for which
    // decide also makes allowance.
    static bool insuranceAsked(const Table& t) {
        return t.getInsuranceButton(bj::layout::kInsuranceNoTag)->isEnabled();
    }
    static bool decisionOpen(const Table& t) { return t.getStandButton()->isEnabled() || insuranceAsked(t); }
    // Insurance is answered first, and that call ends there: the hand itself needs another call. A
    // hit can also leave the hand undecided, so one round may take several calls while
    // decisionOpen stays true.
    static bool decide(Table& t, bool risky) {
        if (insuranceAsked(t)) {
            engine::MenuItem* yes = t.getInsuranceButton(bj::layout::kInsuranceYesTag);
            return contract::press(
                risky && yes->isEnabled() ? yes : t.getInsuranceButton(bj::layout::kInsuranceNoTag));
        }
        return contract::press(risky ? t.getHitButton() : t.getStandButton());
    }
    // Stakes include whatever was added during the round. A single bet of 10 gives 0 - 10 = -10
    // when lost and 20 - 10 = 10 when paid even money.
    static int64_t roundNet(const Table& t) { return t.getRound()->returned() - t.getRound()->staked(); }
    static int64_t roundReturns(const Table& t) { return t.getRound()->returned(); }
    // Finishes a copy and subtracts the returns the table already holds, which leaves what the
    // finish would add to them.
    static int64_t returnsIfAbandoned(const Table& t) {
        bj::Round round = *t.getRound();
        round.finishUnattended();
        return round.returned() - t.getHeldReturns();
    }
    static bool firstHandPlayed(const Table&) { return true; }
    static bool startNextRound(Table& t, int64_t amount) { return bet(t, amount); }
    static bool betAfterClearing(Table&, int64_t) { return true; }
    static engine::MenuItem* dealButton(const Table& t) { return t.getDealButton(); }
    static engine::MenuItem* rebetButton(const Table& t) { return t.getRebetButton(); }
    static engine::MenuItem* leaveButton(const Table& t) { return t.getBackButton(); }
    /// 17 stands against the dealer's 20.
    static bool stackLosingRound(Table& t) {
        // Cards go to the box and the dealer in turn: the box gets Th and 7d, which make 17, and
        // the dealer gets Tc and Ts, which make 20. The order of the text matters, and it fits a
        // round with one box in play.
        t.stackShoe(tabletest::cardsFromText("Th Tc 7d Ts"));
        return true;
    }
    static constexpr bool kRebetAfterAward = true;
};

}  // namespace

namespace contract {

using Tables = ::testing::Types<ThreeCardPokerTraits, FourCardPokerTraits, AsianStudTraits, RedDogTraits,
                                BlackjackTraits, LetItRideTraits, LetItRide1HandTraits>;
// Runs the whole suite once for each traits type in Tables, so a new table joins by adding its
// traits to that list. The macro looks the suite up in the namespace it stands in, which is why it
// sits inside contract.
INSTANTIATE_TYPED_TEST_SUITE_P(EveryTable, TableContract, Tables, TableName);

}  // namespace contract
