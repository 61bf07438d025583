#pragma once
// The three-hand Let It Ride table (scene 9): up to three hands of three cards against two
// community cards, LET IT RIDE or PULL BACK twice per hand, the Bonus and the 3 Card Bonus. The
// base owns the top bar, balance, award, listeners and leaving; the rules own the round; this
// screen lays out the table and plays the round back.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "let_it_ride/LetItRideRound.h"
#include "table_kit/TableScreen.h"

class LetItRideGameplayScene : public table_kit::TableScreen {
  public:
    static engine::Scene* createScene();
    static LetItRideGameplayScene* create();
    LetItRideGameplayScene();
    ~LetItRideGameplayScene() override;
    const char* typeName() const override { return "LetItRideGameplayScene"; }

    // ---- read-outs for tests and the scripted host
    int64_t getBet(int hand, int slot) const { return bets[hand][slot]; }
    int64_t getLastBet(int hand, int slot) const { return lastBets[hand][slot]; }
    int getStackCount(int hand, int slot) const { return betStacks[hand][slot].count(); }
    int getPayoutChipCount(int hand, int slot) const { return payoutStacks[hand][slot].count(); }
    int getSelectedArea() const { return selectedArea; }
    int getCurrentHand() const { return currentHand; }
    /// What the hand's settlement has shown so far (zero until its turn comes).
    const lir::HandSettlement& getSettlement(int hand) const { return shown[hand]; }
    const lir::Round& getRound() const { return round; }
    int getDisplayedCoins() const;
    engine::Label* getResultsLabel() const { return resultsLabel; }
    bool isCardsOnTable() const { return cardsOnTable; }
    std::size_t cardsInDeck() const { return cardsLeft; }
    static int liveCount() { return liveInstances; }

    // ---- screen building, run by init
    void loadResults();
    void loadMenuBetting();
    void loadMenuBettingAreas();
    void loadMenuPullBackOrLetItRide();
    void loadLabels();
    void loadPlayingCards();

    // ---- round
    void menuDealCards(engine::MenuItem* sender) override;
    void waitToDealCards(float dt);
    void dealCardsFunc();
    void dealCards2(float dt);
    void movePlayerCardHand1();
    void movePlayerCardHand2();
    void movePlayerCardHand3();
    void moveDealerCard1();
    void moveDealerCard2();
    void showFaceCard_Hand1();
    void showFaceCard_Hand2();
    void showFaceCard_Hand3();
    void showFaceCard_DealerCard1();
    void showFaceCard_DealerCard2();
    void playDealCardSound();
    void playFlipCardSound();
    void displayMenuPullOrLetItRide();
    void growHand(float dt);
    void shrinkHand(float dt);
    void menuLetItRideOrPullBackTouched(engine::MenuItem* sender);
    void removePulledChips1(float dt);
    void removePulledChips2(float dt);
    void removePulledChips3(float dt);
    void reveal1rsdDealerCard();
    void revealCard1();
    void reveal2ndDealerCard();
    void revealCard2();
    void takeAwayCardsFunc();
    void takeAwayPlayerCards_Hand1();
    void takeAwayPlayerCards_Hand2();
    void takeAwayPlayerCards_Hand3();
    void takeAwayDealerCards();
    void newCards();

    // ---- settlement
    void didWeWinHand1(float dt);
    void didWeWinHand2(float dt);
    void didWeWinHand3(float dt);
    void didWeWin(float dt);
    void clearPreviousGameForNewGame();
    void reportLeaderboardCurrentCoinBalance();
    void displayResults();
    void hideResults();
    void displayRegular1LabelWinnings(float dt);
    void displayRegular2LabelWinnings(float dt);
    void displayRegular3LabelWinnings(float dt);
    void displayBonusLabelWinnings(float dt);
    void displayBonus3CardLabelWinnings(float dt);

    // ---- payout stacks and chip collection
    void payoutRegular1();
    void payoutRegular2();
    void payoutRegular3();
    void payoutBonus();
    void payoutBonus3Card();
    void arrangeCoinsPayout();
    void takeAwayRegular1Winnings(float dt);
    void takeAwayRegular2Winnings(float dt);
    void takeAwayRegular3Winnings(float dt);
    void takeAwayBonusWinnings(float dt);
    void takeAwayBonus3CardWinnings(float dt);
    void takeAwayRegularChips1();
    void takeAwayRegularChips2();
    void takeAwayRegularChips3();
    void takeAwayBonus3CardChips();
    void playWinningChipsSound(float dt);
    void clearWinnings(int hand, int slot, int areaTag);

    // ---- betting
    void menuBettingAreaTouched(engine::MenuItem* sender);
    void menuPlaceBet(engine::MenuItem* sender);
    void determineAvailableCoins();
    void updateChipBetting();
    void disableAllChipButtons();
    void deActivateChipBetting();
    void activateBettingAreas();
    void deActivateBettingAreas();
    void clearWagers();
    void arrangeCoins();
    void clearBetting(int hand, int slot, int areaTag);
    void clearBettingChips();
    void displayBetLabel(int areaTag);
    void playBettingSound();
    void removeBonusChips();
    void takeAwayBonusChip1();
    void takeAwayBonusChip2();
    void takeAwayBonusChip3();
    void removeBonusChipHand1();
    void removeBonusChipHand2();
    void removeBonusChipHand3();
    void updateString(std::string& text, int64_t value);

    static constexpr int noBettingArea = 99;

  protected:
    void loadTable() override;
    void openBetting() override;
    bool hasDealtBet() const override;
    std::vector<int32_t> dealRound(shell::Shoe& shoe) override;
    std::vector<int32_t> roundRecord() const override { return round.toWords(); }
    void onDeal() override;
    void onPhaseChanged() override;
    void onRebet() override;

  private:
    engine::MenuItem* areaByTag(int tag) const;
    engine::Size areaSize(int tag) const;
    float chipStep() const;
    bool bettingIsOpen() const;
    void beginNewRound(bool forRebet);
    void refundHand(int hand);
    void movePlayerCard(int hand);
    void moveCommunityCard(int index);
    void showFaceCard(int hand);
    void showCommunityFace(int index);
    void setFaceColor(int hand, engine::Color3B color);
    void removePulledChips(int hand);
    void takeAwayPlayerCards(int hand);
    void takeAwayBonusChip(int hand);
    void removeBonusChipHand(int hand);
    void didWeWinHand(int hand);
    void payoutSpot(int slot);
    void collectSpot(int slot);
    void takeAwayLostChips(int slot, double seconds);
    void displayWinLabel(int slot);
    void arrangeStack(int hand, int slot);
    table_kit::StackLayout stackLayout(int hand, int slot) const;
    int firstDealtHand() const;
    int nextDealtHand(int after) const;
    void scheduleStep(void (LetItRideGameplayScene::*fn)(float), const char* key, float delay);

    // Fields of the table as its layout names them.
    engine::Sprite* resultsPanel = nullptr;
    engine::Label* resultsLabel = nullptr;
    engine::Menu* chipsMenu = nullptr;
    table_kit::ChipButtons chipButtons{};
    engine::Menu* decisionMenu = nullptr;
    engine::MenuItem* pullButton = nullptr;
    engine::MenuItem* letItRideButton = nullptr;
    int selectedArea = noBettingArea;
    // Amounts are 64-bit so that no sum of bets or wins can wrap. Slots: lir::kBonusSlot and so on.
    int64_t bets[3][6] = {};
    int64_t lastBets[3][6] = {};
    int cardsDealt[3] = {};
    engine::Label* betLabels[3][5] = {};
    engine::Menu* bettingAreasMenu = nullptr;
    engine::MenuItem* bettingAreas[3][5] = {};
    engine::Sprite* bonusOnSprites[3] = {};
    bool bettingOpen = true;
    float cardScale = 0.8f;
    bool firstCommunityRevealed = false;
    int currentHand = 99;
    int payoutArea = 0;
    bool cardsOnTable = false;
    int pulledSlot = 0;
    bool averageBetRecorded = false;
    engine::Sprite* playerCardSprites[3][3] = {};
    engine::Sprite* communityCardSprites[2] = {};

    /// The round as the rules deal, decide and settle it.
    lir::Round round;
    std::size_t cardsLeft = 52;
    /// Each hand's amounts as its settlement shows them.
    std::array<lir::HandSettlement, 3> shown{};
    table_kit::ChipStack betStacks[3][5];
    table_kit::ChipStack payoutStacks[3][5];
    static int liveInstances;
};
