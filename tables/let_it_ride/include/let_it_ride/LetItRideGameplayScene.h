#pragma once
// The three-hand Let It Ride table (scene 9): up to three hands of three cards against two
// community cards, LET IT RIDE or PULL BACK twice per hand, the Bonus and the 3 Card Bonus. The
// base owns the top bar, balance, award, listeners and leaving, the Let It Ride layer the bets,
// cards, decisions and payouts; this screen lays out the table and runs its three hands' turns.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "let_it_ride/LetItRideRound.h"
#include "let_it_ride/LetItRideTable.h"

class LetItRideGameplayScene : public lir::LetItRideTable {
  public:
    static engine::Scene* createScene();
    static LetItRideGameplayScene* create();
    LetItRideGameplayScene();
    ~LetItRideGameplayScene() override;
    const char* typeName() const override { return "LetItRideGameplayScene"; }
    /// Where the table's rounds count (its game's winnings and their leaderboard), for the app to
    /// register with its finisher.
    static shell::RoundCounters roundCounters();

    // ---- read-outs for tests and the scripted host
    int getCurrentHand() const { return currentHand; }
    int getDisplayedCoins() const;
    engine::Label* getResultsLabel() const { return resultsLabel; }
    bool isCardsOnTable() const { return cardsOnTable; }
    static int liveCount() { return liveInstances; }

    // ---- screen building, run by init
    void loadResults();
    void loadMenuBettingAreas();
    void loadLabels();

    // ---- round
    void menuDealCards(engine::MenuItem* sender) override;
    void waitToDealCards(float dt);
    void dealCardsFunc();
    void dealCards2(float dt);
    void movePlayerCardHand1();
    void movePlayerCardHand2();
    void movePlayerCardHand3();
    void showFaceCard_Hand1();
    void showFaceCard_Hand2();
    void showFaceCard_Hand3();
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

    // ---- settlement
    void didWeWinHand1(float dt);
    void didWeWinHand2(float dt);
    void didWeWinHand3(float dt);
    void didWeWin(float dt);
    void clearPreviousGameForNewGame();
    void reportLeaderboardCurrentCoinBalance();
    void displayResults();
    void hideResults();

    // ---- payout stacks and chip collection
    void clearWinnings(int hand, int slot, int areaTag);

    // ---- betting
    void menuBettingAreaTouched(engine::MenuItem* sender);
    void menuPlaceBet(engine::MenuItem* sender);
    void activateBettingAreas() override;
    void arrangeCoins() override;
    void clearWagers();
    void clearBetting(int hand, int slot, int areaTag);
    void clearBettingChips();
    void displayBetLabel(int areaTag);
    void takeAwayBonusChip1();
    void takeAwayBonusChip2();
    void takeAwayBonusChip3();
    void removeBonusChipHand1();
    void removeBonusChipHand2();
    void removeBonusChipHand3();

    static constexpr int noBettingArea = 99;

  protected:
    void loadTable() override;
    void openBetting() override;
    bool hasDealtBet() const override;
    void onDeal() override;
    void onRebet() override;
    table_kit::StackLayout stackLayout(int hand, int slot) const override;
    table_kit::PayoutLayout payoutLayout(int hand, int slot) const override;
    void onAreaTap(engine::MenuItem* item) override { menuBettingAreaTouched(item); }
    void onChipTap(engine::MenuItem* item) override { menuPlaceBet(item); }
    void onDecisionTap(engine::MenuItem* item) override { menuLetItRideOrPullBackTouched(item); }

  private:
    engine::MenuItem* areaByTag(int tag) const;
    engine::Size areaSize(int tag) const;
    void beginNewRound(bool forRebet);
    /// A hand's circles go back with its side bets.
    bool refundHand(int hand);
    void colourHand(int hand, engine::Color3B colour);
    void removePulledChips(int hand);
    void didWeWinHand(int hand);
    int firstDealtHand() const { return nextDealtHand(-1); }
    int nextDealtHand(int after) const { return round.nextDealtHand(after).value_or(3); }
    void scheduleStep(void (LetItRideGameplayScene::*fn)(float), const char* key, float delay);

    engine::Sprite* resultsPanel = nullptr;
    engine::Label* resultsLabel = nullptr;
    engine::Sprite* bonusOnSprites[3] = {};
    bool firstCommunityRevealed = false;
    bool cardsOnTable = false;
    int pulledSlot = 0;
    bool averageBetRecorded = false;
    static int liveInstances;
};
