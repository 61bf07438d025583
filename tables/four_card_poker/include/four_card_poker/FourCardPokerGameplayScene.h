#pragma once
// The Four Card Poker table (scene 12): up to three hands of five cards, each played as its best
// four, against a dealer who qualifies with a pair or an ace or king high; an Ante with a raise of
// one to three times it or a fold, and the Queens and Bonus side bets. The round is an fcp::Round
// dealt from the shoe at DEAL; the rules evaluate and settle it, and the screen plays it back step
// by step. The top bar, balance, award, listeners, leaving and the round phase are the table screen
// base's.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "four_card_poker/FourCardPokerLayout.h"
#include "four_card_poker/FourCardPokerRound.h"
#include "shell/PlayingCard.h"
#include "table_kit/HandPanels.h"
#include "table_kit/TableScreen.h"

class FourCardPokerGameplayScene : public table_kit::TableScreen {
  public:
    /// A new scene whose only child is the table (the scene stays empty when the table cannot be built).
    static engine::Scene* createScene();
    /// The table, autoreleased; nullptr when init fails.
    static FourCardPokerGameplayScene* create();
    const char* typeName() const override { return "FourCardPokerGameplayScene"; }

    // ---- what tests and the headless host read
    int64_t getBet(int hand, int slot) const { return bets[hand][slot]; }
    int64_t getLastBet(int hand, int slot) const { return lastBets[hand][slot]; }
    /// Chip sprites in the bet stack / payout stack of an area.
    int stackCount(int hand, int slot) const { return betStacks[hand][slot].count(); }
    int payoutCount(int hand, int slot) const { return payoutStacks[hand][slot].count(); }
    int getCurrentHand() const { return currentHand; }
    bool isFolded(int hand) const { return round && round->folded(hand); }
    bool areCardsOnTable() const { return cardsOnTable; }
    int getSelectedArea() const { return selectedArea; }
    /// The round dealt last (none before the first deal).
    const std::optional<fcp::Round>& getRound() const { return round; }
    /// The settlement of a hand, once the rules settled the round.
    const fcp::HandSettlement* getSettlement(int hand) const;
    /// A hand's (or, for fcp::kDealerRow, the dealer's) cards given their face so far, in deal order.
    std::vector<PlayingCard> getCards(int row) const;
    engine::MenuItem* getBettingArea(int hand, int slot) const;
    engine::Label* getBetLabel(int hand, int slot) const;
    engine::MenuItem* getChipButton(int index) const { return chipButtons[index]; }
    engine::MenuItem* getFoldButton() const { return foldButton; }
    /// RAISE 1X, 2X, 3X for k = 1, 2, 3.
    engine::MenuItem* getRaiseButton(int k) const { return raiseButtons[k - 1]; }
    engine::MenuItem* getResultButton(int hand) const { return results.button(hand); }
    engine::MenuItem* getResultPanel(int hand) const { return results.panel(hand); }
    /// The rows of a hand's result panel: 0 Queens, 1 Ante, 2 Play, 3 Bonus, 4 the hand's net result.
    engine::Label* getResultLabel(int hand, int row) const { return results.row(hand, row); }
    engine::Label* getPlayReminderLabel() const { return playReminderLabel; }
    engine::Sprite* getCardSprite(int row, int card) const { return cardSprites[row][card]; }
    engine::Sprite* getFoldMarker(int hand) const { return foldMarkers[hand]; }
    engine::Sprite* getValueBanner(int row) const { return valueBanners[row]; }
    engine::Label* getValueLabel(int row) const { return valueLabels[row]; }

    // ---- round (deal, decisions, reveal, clearing)
    void waitToDealCards(float dt);
    void dealCards();
    void dealCards2(float dt);
    void displayMenuPullOrLetItRide();
    void growHand(float dt);
    void menuLetItRideOrPullBackTouched(engine::MenuItem* item);
    void shrinkHand(float dt);
    void determineAvailableBettingOptions();
    void reveal1rsdDealerCard();
    void takeAwayCardsFunc();
    void newCards();

    // ---- evaluation shown (the rules evaluated every hand at DEAL)
    void determineHand();
    void showValueHand(float dt);
    void determineHandDealer();

    // ---- settlement
    void didWeWin(float dt);
    void clearPreviousGameForNewGame();

    // ---- betting
    void menuPlaceBet(engine::MenuItem* item);
    void menuBettingAreaTouched(engine::MenuItem* item);
    void updateChipBetting();
    void determineAvailableCoins();
    void disableAllChipButtons() { table_kit::disableAllChips(chipButtons); }
    void deActivateChipBetting() { table_kit::deactivateChips(chipButtons); }
    void activateBettingAreas() { table_kit::setAreasEnabled(bettingAreas, true); }
    void deActivateBettingAreas() { table_kit::setAreasEnabled(bettingAreas, false); }
    void clearWagers();
    void arrangeCoins();
    void displayBetLabel(int areaTag);

    // ---- hand result panels
    void positionPayoutButtons(float dt);
    void displayPayoutButtons();
    void hidePayoutButtons();
    void menuDisplayPayout(engine::MenuItem* item);
    void menuHidePayout(engine::MenuItem* item);

    FourCardPokerGameplayScene() : TableScreen(fcp::layout::tableConstants()) {}

  private:
    // ---- the base's hooks
    void loadTable() override;
    void openBetting() override;
    bool hasDealtBet() const override;
    bool prepareDeal() override;
    std::vector<int32_t> dealRound(shell::Shoe& shoe) override;
    std::vector<int32_t> roundRecord() const override {
        return round ? round->save() : std::vector<int32_t>{};
    }
    void onDeal() override;
    void onRebet() override;

    void loadPlayingCards();
    void loadMenuPullBackOrLetItRide();
    void loadMenuBetting();
    void loadMenuBettingAreas();
    void loadLabels();

    bool handHasAnte(int hand) const { return fcp::anteIsDealt(bets[hand][fcp::layout::kAnteSlot]); }
    /// The next hand after `hand` whose ante is dealt, or fcp::kHands.
    int nextDealtHand(int hand) const;
    /// The chips an area may take now; `anteNeedsFive` keeps the 1-coin chip off an Ante of 4 or less.
    table_kit::ChipRule chipRuleFor(int areaTag, bool anteNeedsFive) const;
    static std::array<fcp::HandBets, fcp::kHands> handBets(const int64_t (&from)[3][6]);
    engine::Vec2 restingPoint(int row, int card) const;
    void moveCard(int row, int card);
    void showFaceCard(int row, int card);
    void revealDealerCard(int card);
    void revealCard(int card);
    void takeAwayRow(int row);
    void didWeWinHand(int hand);
    void colourFaces(int hand, engine::Color3B colour);
    void colourOtherHandsGrey(int exceptHand);
    void runPayStep(int hand, fcp::PayStep step);
    void arrangeCoinsPayout(int hand, int slot);
    void takeAwayWinnings(int hand, int slot);
    void takeAwayLostChips(int hand, int slot, double seconds);
    void refundBet(int hand, int slot);
    void offerRebet();

    // ---- fields
    table_kit::ChipButtons chipButtons{};
    engine::Menu* chipsMenu = nullptr;
    engine::Menu* bettingAreasMenu = nullptr;
    /// Per hand: Ante, Play, Queens, Bonus.
    std::array<std::array<engine::MenuItem*, 4>, 3> bettingAreas{};
    std::array<std::array<engine::Label*, 4>, 3> betLabels{};
    engine::Menu* playMenu = nullptr;
    engine::MenuItem* foldButton = nullptr;
    std::array<engine::MenuItem*, 3> raiseButtons{};
    engine::Sprite* playReminderPanel = nullptr;
    engine::Label* playReminderLabel = nullptr;
    engine::Node* cardsNode = nullptr;
    /// Rows 0..2 the hands, fcp::kDealerRow the dealer.
    std::array<std::array<engine::Sprite*, 5>, 4> cardSprites{};
    std::array<engine::Sprite*, 3> foldMarkers{};
    std::array<engine::Sprite*, 4> valueBanners{};
    std::array<engine::Label*, 4> valueLabels{};
    table_kit::HandPanels results;

    int selectedArea = table_kit::noBettingArea;
    /// By hand and slot: 0 Ante, 1 Play, 3 Queens, 4 Bonus; 2 and 5 stay 0.
    int64_t bets[3][6]{};
    int64_t lastBets[3][6]{};
    table_kit::ChipStack betStacks[3][6];
    table_kit::ChipStack payoutStacks[3][6];
    /// The round of the last deal: every card, every hand's best four and, once the dealer's cards
    /// turned, the settlement.
    std::optional<fcp::Round> round;
    /// Card sprites given their face so far this round, by row.
    std::array<int, 4> cardsDealt{};
    int currentHand = 0;
    int lastActiveHand = 0;
    bool cardsOnTable = false;
    bool chipsOpen = true;
    bool averageBetRecorded = false;
    std::array<bool, 3> raised{};
    float cardScale = fcp::layout::kCardScale;
};
