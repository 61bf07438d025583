#pragma once
// The Three Card Poker table (scene 11): up to three hands with Ante, Play, Pair Plus and the
// Six-Card Bonus against a dealer who qualifies with Queen high. The round is a tcp::Round dealt
// from the shoe at DEAL; the rules settle it when the dealer's cards turn, and the screen plays the
// settlement back step by step. The top bar, balance, award, listeners, leaving and the round phase
// are the table screen base's.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "shell/PlayingCard.h"
#include "table_kit/TableScreen.h"
#include "three_card_poker/ThreeCardPokerLayout.h"
#include "three_card_poker/ThreeCardPokerRound.h"

class ThreeCardPokerGameplayScene : public table_kit::TableScreen {
  public:
    /// A new scene whose only child is the table (the scene stays empty when the table cannot be built).
    static engine::Scene* createScene();
    /// The table, autoreleased; nullptr when init fails.
    static ThreeCardPokerGameplayScene* create();
    const char* typeName() const override { return "ThreeCardPokerGameplayScene"; }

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
    bool getDealerQualifies() const { return settlement && settlement->dealerQualifies; }
    int64_t getTotalReturned(int hand) const {
        return getSettlement(hand).value_or(tcp::HandSettlement{}).totalReturned;
    }
    /// The settlement the rules made of a hand this round (none before the dealer's reveal).
    std::optional<tcp::HandSettlement> getSettlement(int hand) const {
        return settlement && hand >= 0 && hand < 3 ? settlement->hands[hand] : std::nullopt;
    }
    /// The round dealt last (none before the first deal).
    const std::optional<tcp::Round>& getRound() const { return round; }
    /// A hand's cards dealt so far, in deal order.
    std::vector<PlayingCard> getPlayerCards(int hand) const;
    std::vector<PlayingCard> getDealerCards() const;
    engine::MenuItem* getBettingArea(int hand, int slot) const;
    engine::Label* getBetLabel(int hand, int slot) const;
    engine::MenuItem* getChipButton(int index) const { return chipButtons[index]; }
    engine::MenuItem* getPlayButton() const { return playButton; }
    engine::MenuItem* getFoldButton() const { return foldButton; }
    engine::MenuItem* getPayoutButton(int hand) const { return handPanels.button(hand); }
    engine::MenuItem* getHandPayout(int hand) const { return handPanels.panel(hand); }
    engine::Label* getHandPayoutLabel(int hand, int row) const { return handPanels.row(hand, row); }
    engine::Sprite* getDealerCardSprite(int card) const { return dealerCardSprites[card]; }
    engine::Sprite* getFoldMark(int hand) const { return foldMarks[hand]; }

    // ---- round (deal, decisions, reveal, clearing)
    void menuDealCards(engine::MenuItem* item) override;
    void waitToDealCards(float dt);
    void dealCards();
    void dealCards2(float dt);
    void movePlayerCardHand1() { movePlayerCard(0); }
    void movePlayerCardHand2() { movePlayerCard(1); }
    void movePlayerCardHand3() { movePlayerCard(2); }
    void moveDealerCard1() { moveDealerCard(0); }
    void moveDealerCard2() { moveDealerCard(1); }
    void moveDealerCard3() { moveDealerCard(2); }
    void showFaceCard_Hand1() { showFaceCardHand(0); }
    void showFaceCard_Hand2() { showFaceCardHand(1); }
    void showFaceCard_Hand3() { showFaceCardHand(2); }
    void showFaceCard_DealerCard1() { showFaceCardDealer(0); }
    void showFaceCard_DealerCard2() { showFaceCardDealer(1); }
    void showFaceCard_DealerCard3() { showFaceCardDealer(2); }
    void displayMenuPullOrLetItRide();
    void growHand(float dt);
    void menuLetItRideOrPullBackTouched(engine::MenuItem* item);
    void shrinkHand(float dt);
    void reveal1rsdDealerCard();
    void reveal2ndDealerCard(float) { revealDealerCard(1); }
    void reveal3rdDealerCard(float) { revealDealerCard(2); }
    void revealCard1() { revealCard(0); }
    void revealCard2() { revealCard(1); }
    void revealCard3() { revealCard(2); }
    void takeAwayCardsFunc();
    void takeAwayPlayerCards_Hand1() { takeAwayPlayerCards(0); }
    void takeAwayPlayerCards_Hand2() { takeAwayPlayerCards(1); }
    void takeAwayPlayerCards_Hand3() { takeAwayPlayerCards(2); }
    void takeAwayDealerCards();
    void newCards();
    void checkDealersHand();

    // ---- settlement
    void didWeWinHand1(float) { didWeWinHand(0); }
    void didWeWinHand2(float) { didWeWinHand(1); }
    void didWeWinHand3(float) { didWeWinHand(2); }
    void didWeWin(float dt);
    void clearPreviousGameForNewGame();

    // ---- betting
    void menuPlaceBet(engine::MenuItem* item);
    void menuBettingAreaTouched(engine::MenuItem* item);
    void updateChipBetting() { enableChips(true); }
    /// By the balance alone: an empty Ante may take a 1-coin chip here.
    void determineAvailableCoins() { enableChips(false); }
    void disableAllChipButtons() { table_kit::disableAllChips(chipButtons); }
    void activateBettingAreas() { table_kit::setAreasEnabled(bettingAreas, true); }
    void deActivateBettingAreas() { table_kit::setAreasEnabled(bettingAreas, false); }
    void clearWagers();
    void arrangeCoins();
    void displayBetLabel(int areaTag);

    // ---- hand payout panels
    void positionPayoutButtons(float dt);
    void displayPayoutButtons();
    void hidePayoutButtons() { handPanels.hideAll(); }
    void menuDisplayPayout(engine::MenuItem* item) { handPanels.open(item); }
    void menuHidePayout(engine::MenuItem* item) { handPanels.close(item); }

    ThreeCardPokerGameplayScene() : TableScreen(tcp::layout::tableConstants()) {}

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
    void loadMenuPayout();

    bool handHasAnte(int hand) const { return tcp::anteIsDealt(bets[hand][tcp::layout::kAnteSlot]); }
    int64_t totalAntes() const;
    /// The chips an area may take now; `anteNeedsFive` keeps the 1-coin chip off an Ante of 4 or less.
    table_kit::ChipRule chipRuleFor(int areaTag, bool anteNeedsFive) const;
    void enableChips(bool anteNeedsFive);
    static std::array<tcp::HandBets, 3> handBets(const int64_t (&from)[3][6]);
    void movePlayerCard(int hand);
    void moveDealerCard(int card);
    void showFaceCardHand(int hand);
    void showFaceCardDealer(int card);
    void revealDealerCard(int card);
    void revealCard(int card);
    void takeAwayPlayerCards(int hand);
    void didWeWinHand(int hand);
    void colourFaces(int hand, engine::Color3B colour);
    void runPayStep(int hand, tcp::PayStep step);
    void buildPayout(int hand, int slot);
    void collectWinnings(int hand, int slot);
    void takeAwayLostChips(int hand, int slot, double seconds);
    void refundBet(int hand, int slot);
    void updateDecisionButtons();
    void offerRebet();
    bool rebetCovered() const;
    int64_t lastBetsTotal() const;

    // ---- fields
    table_kit::ChipButtons chipButtons{};
    engine::Menu* chipsMenu = nullptr;
    engine::Menu* bettingAreasMenu = nullptr;
    /// Per hand: Ante, Play, Pair Plus, Six-Card Bonus.
    std::array<std::array<engine::MenuItem*, 4>, 3> bettingAreas{};
    std::array<std::array<engine::Label*, 4>, 3> betLabels{};
    engine::Menu* decisionMenu = nullptr;
    engine::MenuItem* foldButton = nullptr;
    engine::MenuItem* playButton = nullptr;
    engine::Label* playReminderLabel = nullptr;
    engine::Sprite* playReminder = nullptr;
    engine::Node* cardsNode = nullptr;
    std::array<std::array<engine::Sprite*, 3>, 3> playerCardSprites{};
    std::array<engine::Sprite*, 3> dealerCardSprites{};
    std::array<engine::Sprite*, 3> foldMarks{};
    table_kit::HandPanels handPanels;

    int selectedArea = table_kit::noBettingArea;
    /// By hand and slot: 0 Ante, 1 Play, 3 Pair Plus, 4 Six-Card Bonus; 2 and 5 stay 0.
    int64_t bets[3][6]{};
    int64_t lastBets[3][6]{};
    table_kit::ChipStack betStacks[3][6];
    table_kit::ChipStack payoutStacks[3][6];
    /// The round of the last deal and what the rules made of it once the dealer's cards turned.
    std::optional<tcp::Round> round;
    std::optional<tcp::RoundSettlement> settlement;
    /// Card sprites given their face so far this round.
    std::array<int, 3> cardsDealt{};
    int dealerCardsDealt = 0;
    int currentHand = 0;
    int lastHand = 0;
    bool cardsOnTable = false;
    bool chipsAccepted = true;
    bool averageBetRecorded = false;
};
