#pragma once
// The betting of a three-hand Ante table over the table screen base: the chip row, the BetGrid of
// the three hands' areas, taps on them (selection, a second tap refunds, an Ante's refund takes its
// side bets with it), chips placed under the table's chip rule, the undealt hands' bets back at
// DEAL, REBET replaying the last bets, the payout and lost-chip stacks of a settlement, and the
// hands' result panels. A table adds its cards, decisions and settlement playback, and fills the
// hooks below and its BetGridLayout.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/PlayingCard.h"
#include "shell/TableRules.h"
#include "table_kit/BetGrid.h"
#include "table_kit/HandPanels.h"
#include "table_kit/TableScreen.h"

namespace table_kit {

class AnteTable : public TableScreen {
  public:
    // ---- what tests and the headless host read
    int64_t getBet(int hand, int slot) const { return grid.bet(hand, slot); }
    int64_t getLastBet(int hand, int slot) const { return grid.lastBet(hand, slot); }
    /// Chip sprites in the bet stack / payout stack of an area.
    int stackCount(int hand, int slot) const { return grid.betStack(hand, slot).count(); }
    int payoutCount(int hand, int slot) const { return grid.payoutStack(hand, slot).count(); }
    int getCurrentHand() const { return currentHand; }
    bool areCardsOnTable() const { return cardsOnTable; }
    int getSelectedArea() const { return grid.selected(); }
    engine::MenuItem* getBettingArea(int hand, int slot) const { return grid.area(hand, slot); }
    engine::Label* getBetLabel(int hand, int slot) const { return grid.label(hand, slot); }
    engine::MenuItem* getChipButton(int index) const { return chipButtons[index]; }
    engine::MenuItem* getPlayButton() const { return playButton; }
    engine::MenuItem* getFoldButton() const { return foldButton; }
    engine::Label* getPlayReminderLabel() const { return playReminderLabel; }
    /// A hand's result button, its panel and the panel's rows from the top.
    engine::MenuItem* getResultButton(int hand) const { return handPanels.button(hand); }
    engine::MenuItem* getResultPanel(int hand) const { return handPanels.panel(hand); }
    engine::Label* getResultLabel(int hand, int row) const { return handPanels.row(hand, row); }

    // ---- betting
    void menuPlaceBet(engine::MenuItem* item);
    void menuBettingAreaTouched(engine::MenuItem* item);
    /// The chips the selected area may take under the table's chip rule.
    void updateChipBetting();
    /// The chips on offer when betting opens.
    void determineAvailableCoins();
    void disableAllChipButtons() { disableAllChips(chipButtons); }
    void activateBettingAreas() { grid.setEnabled(true); }
    void deActivateBettingAreas() { grid.setEnabled(false); }
    void clearWagers();
    /// The selected area's stack built again from its bet, its label popped.
    void arrangeCoins();
    void displayBetLabel(int areaTag);
    void waitToDealCards(float dt);
    void dealCards();
    /// The round's cards fly in, in the order the round drew them (onDeal schedules it).
    virtual void dealCards2(float dt) = 0;
    /// The last round's cards start leaving (the first bet of a new round, REBET, a new selection).
    virtual void takeAwayCardsFunc() = 0;

    // ---- decisions: each dealt hand in turn grows, is offered PLAY and FOLD, and shrinks back
    /// The hand in turn grows and is offered its decision; after the last hand the dealer reveals.
    void growHand(float dt);
    /// A tap on PLAY or FOLD for the hand in turn.
    void menuLetItRideOrPullBackTouched(engine::MenuItem* item);
    /// The decided hand shrinks back and the next dealt hand's turn follows.
    void shrinkHand(float dt);

    // ---- settlement
    /// Hand `hand`'s turn in the settlement: its cards light up, then didWeWin plays its steps.
    void didWeWinHand(int hand);
    virtual void didWeWin(float dt) = 0;
    /// After the last hand's settlement: the round clears and betting opens again.
    virtual void clearPreviousGameForNewGame() = 0;

    // ---- hand result panels
    /// Each dealt hand's result button shows.
    virtual void displayPayoutButtons();
    void hidePayoutButtons() { handPanels.hideAll(); }
    void menuDisplayPayout(engine::MenuItem* item) { handPanels.open(item); }
    void menuHidePayout(engine::MenuItem* item) { handPanels.close(item); }

  protected:
    using TableScreen::TableScreen;

    /// REBET may replay the last bets now (at its tap).
    virtual bool rebetAllowed() const = 0;
    /// REBET is offered at the end of a round.
    virtual bool rebetOnOffer() const = 0;
    /// REBET was accepted: what the table clears before the last bets come back.
    virtual void beforeRebet() {}
    /// A hand's card faces take `colour` (white for the hand in turn, grey for the others).
    virtual void colourFaces(int hand, engine::Color3B colour) = 0;
    // Tables whose decisions run through growHand fill these; the defaults open no decision.
    /// How a table's hands grow and shrink in their decision turn.
    struct DecisionTurn {
        float grownScale = 1.f;
        float restingScale = 0.8f;
        double growSeconds = 0.2;
        double decisionDelay = 0.5;
        double shrinkDelay = 0.3;
    };
    /// The card sprites of hand `hand`.
    virtual std::vector<engine::Sprite*> handCards(int) const { return {}; }
    /// The hand the round waits on for a decision (-1 before a deal or when none is open).
    virtual int openHand() const { return -1; }
    /// The decision (true: PLAY) handed to the round for hand `hand`.
    virtual void decideHand(int, bool) {}
    /// The mark a folded hand shows.
    virtual engine::Node* foldMark(int) const { return nullptr; }
    /// The hand in turn is about to be offered its decision.
    virtual void beforeDecision(int) {}
    /// Every hand has decided: the dealer's cards start to turn.
    virtual void revealDealer() {}
    /// A won slot's payout stack stands in place: its chips and the bet's leave.
    virtual void collectWinnings(int hand, int slot);

    /// Betting opens on the chips the balance allows.
    void openBetting() override {
        determineAvailableCoins();
        activateBettingAreas();
    }
    /// The panel on `button` that shows the Ante of the hand in turn (playReminderPanel and its
    /// playReminderLabel); the label's size is `fontFraction` of the panel's height, `fontWhenNoImage`
    /// when the image is missing.
    void addPlayReminder(engine::MenuItem* button, float scale, float fontFraction, float fontWhenNoImage);
    /// PLAY and FOLD in `style` (decisionMenu, playButton, foldButton), a tap deciding the hand in
    /// turn, with the play reminder on PLAY at `reminderScale`.
    void loadPlayOrFold(const DecisionButtonsStyle& style, float reminderScale, float fontFraction,
                        float fontWhenNoImage);
    bool hasDealtBet() const override;
    bool prepareDeal() override;
    /// DEAL went through: betting closes, the bets are kept for REBET, no card shows yet, and the
    /// cards fly in after the deal delay.
    void onDeal() override;
    /// Card `card` of `row` (rows 0..2 the hands, kDealerRow the dealer) shows its face.
    void faceShown(int row, int card);
    /// The last round's cards wait at the shoe again: the clearing ends.
    void cardsBackAtShoe();
    void onRebet() override;
    /// The chips of the selected area follow the new balance, and DEAL.
    void onCoinsLanded() override;

    /// The chip row; call in loadTable before loadBettingAreas.
    void loadChips(int menuTag);
    void loadBettingAreas(const BetGridLayout& layout);
    /// The result panels, rows of `fontSize`.
    void loadHandPanels(const HandPanelsStyle& style, float fontSize);
    bool handHasAnte(int hand) const { return grid.anteDealt(hand); }
    /// PLAY is on offer when the balance covers the Play (the Ante again); FOLD always.
    void offerPlayOrFold(engine::MenuItem* play, engine::MenuItem* fold, int hand);
    /// A tap on PLAY or FOLD for hand `hand`: PLAY takes the Play's stake (when covered) and shows it,
    /// FOLD shows `foldMark`; `decide` hands the decision (true: PLAY) to the round before it is
    /// saved. False when the tap decided nothing.
    bool takePlayOrFold(engine::MenuItem* item, engine::MenuItem* play, engine::MenuItem* fold, int hand,
                        const std::function<void(bool)>& decide, engine::Node* foldMark);
    /// A Play of `amount` (its stake taken) stands on hand `hand`: its stack and label show, and the
    /// round, with the decision in it, is saved.
    void showPlay(int hand, int64_t amount);
    void refundBet(int hand, int slot);
    /// End of a round: REBET on offer when the last bets allow, else they are forgotten.
    void offerLastBets();
    /// A win of `amount` on a slot drops in beside the bet; its label pops, then it is collected.
    void buildPayout(int hand, int slot, int64_t amount);
    /// When the next hand's settlement follows a hand's pay steps: `pauseAfter` seconds more run after
    /// the last step, and the next hand's turn waits `nextLag` more besides the next-hand delay.
    struct PayTiming {
        double pauseAfter = 0;
        double nextLag = 0;
    };
    /// Hand `hand`'s pay steps run through `run`, a pay-step spacing apart; then the next dealt hand's
    /// turn in the settlement, or after the last hand the round clears.
    template <class Step, class Run>
    void playPaySteps(int hand, const std::vector<Step>& steps, Run run, PayTiming timing) {
        std::vector<std::function<void()>> calls;
        for (Step step : steps) calls.push_back([run, step] { run(step); });
        playPaySteps(hand, std::move(calls), timing);
    }
    // An overload rather than a default argument: clang cannot take the nested struct's defaults there.
    template <class Step, class Run>
    void playPaySteps(int hand, const std::vector<Step>& steps, Run run) {
        playPaySteps(hand, steps, run, PayTiming{});
    }
    void playPaySteps(int hand, std::vector<std::function<void()>> steps, PayTiming timing);
    /// The settlement's achievements reach the game service, in the order the rules unlocked them.
    static void unlockAchievements(const std::vector<std::string_view>& achievements);
    /// A lost bet's chips leave for the dealer in `seconds`.
    void takeAwayLostChips(int hand, int slot, double seconds);
    /// A hand's result rows; the Play row's longer texts are narrowed to fit.
    void showResultRows(int hand, const std::vector<std::string>& rows, shell::PlayOutcome play);
    float chipStep() const { return chipStackStep(chipButtons); }

    BetGrid grid;
    DecisionTurn turn;
    engine::Menu* decisionMenu = nullptr;
    engine::MenuItem* playButton = nullptr;
    engine::MenuItem* foldButton = nullptr;
    /// The Ante of the hand in turn, shown on PLAY.
    engine::Sprite* playReminderPanel = nullptr;
    engine::Label* playReminderLabel = nullptr;
    ChipButtons chipButtons{};
    engine::Menu* chipsMenu = nullptr;
    HandPanels handPanels;
    /// The dealer's row of cards, after the three hands'.
    static constexpr int kDealerRow = BetGrid::kHands;
    /// Card sprites given their face so far this round, by row.
    std::array<int, kDealerRow + 1> cardsDealt{};
    int currentHand = 0;
    bool cardsOnTable = false;
    /// False from the first tap after a round with REBET on offer until betting is open again.
    bool chipsAccepted = true;
};

}  // namespace table_kit
