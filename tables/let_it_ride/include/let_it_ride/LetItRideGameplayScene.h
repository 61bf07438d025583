#pragma once
// The three-hand Let It Ride table (scene 9): up to three hands of three cards against two
// community cards, LET IT RIDE or PULL BACK twice per hand, the Bonus and the 3 Card Bonus.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "let_it_ride/LetItRideRules.h"
#include "plugins/AdMob.h"
#include "plugins/GameService.h"
#include "shell/PlayingCard.h"
#include "table_kit/Award.h"
#include "table_kit/ChipRow.h"
#include "table_kit/ChipStack.h"
#include "table_kit/RoundCoins.h"

class GameManager;

class LetItRideGameplayScene : public engine::Layer,
                               public plugins::AdMobListener,
                               public plugins::GameServiceListener {
  public:
    static engine::Scene* createScene();
    static LetItRideGameplayScene* create();
    LetItRideGameplayScene();
    bool init() override;
    ~LetItRideGameplayScene() override;
    const char* typeName() const override { return "LetItRideGameplayScene"; }

    // ---- AdMob listener
    void adViewDidDismissScreen(const std::string& name) override;

    // ---- game-service listener
    void onScoreSubmitted(const std::string& leaderboard, long score, bool maxScoreAllTime, bool maxScoreWeek,
                          bool maxScoreToday) override;
    void onMyScore(const std::string& leaderboard, int time, int collection, long score) override;
    void onMyScoreError(const std::string& leaderboard, int time, int collection, int errorCode,
                        const std::string& error) override;
    void onPlayerCenteredScores(const std::string& leaderboard, int time, int collection,
                                const std::string& json) override;

    // ---- read-outs for tests and the scripted host
    int64_t getBet(int hand, int slot) const { return bets[hand][slot]; }
    int64_t getLastBet(int hand, int slot) const { return lastBets[hand][slot]; }
    int getStackCount(int hand, int slot) const { return stackCounts[hand][slot]; }
    int getPayoutChipCount(int hand, int slot) const { return payoutChipCount[hand][slot]; }
    int getSelectedArea() const { return selectedArea; }
    int getCurrentHand() const { return currentHand; }
    int getFiveCardResult(int hand) const { return fiveCardResult[hand]; }
    int getThreeCardResult(int hand) const { return threeCardResult[hand]; }
    int64_t getTotalReturned(int hand) const { return totalReturned[hand]; }
    int64_t getRegularWinnings(int hand) const { return regularWinnings[hand]; }
    int64_t getBonusWinnings(int hand) const { return bonusWinnings[hand]; }
    int64_t getBonus3CardWinnings(int hand) const { return bonus3CardWinnings[hand]; }
    int getDisplayedCoins() const { return static_cast<int>(std::clamp<int64_t>(award.shown(), INT32_MIN, INT32_MAX)); }
    engine::Label* getBalanceLabel() const { return balanceLabel; }
    engine::Label* getResultsLabel() const { return resultsLabel; }
    bool isCardsOnTable() const { return cardsOnTable; }
    bool isRoundUnderWay() const { return roundUnderWay; }
    bool isClearingTable() const { return clearingTable; }
    /// The last card has turned and the rules have priced the round; its reset has not run yet.
    bool isRoundSettled() const { return roundSettled; }
    bool isAwardInFlight() const { return award.inFlight(); }
    std::size_t cardsInDeck() const { return deck.size(); }
    PlayingCard getPlayerCard(int hand, int card) const { return playerCards[hand][card]; }
    PlayingCard getCommunityCard(int i) const { return communityCards[i]; }
    /// Coins the balance does not hold yet or any more: bets not dealt, settled returns not yet
    /// credited, an award whose coins still fly.
    int64_t undealtStakes() const { return roundCoins.undealtStakes(); }
    int64_t heldReturns() const { return roundCoins.heldReturns(); }
    int64_t awardHeld() const { return roundCoins.awardInFlight(); }
    int64_t getFreeCoinsAmount() const { return award.amount(); }
    /// Live table objects (tests check that none outlives its scene).
    static int liveCount() { return liveInstances; }

    // ---- screen building, run by init
    void initClassVariables();
    void loadMenuBack();
    void loadMenuSound();
    void loadResults();
    void loadCoinBalance();
    void loadMenuBetting();
    void loadMenuBettingAreas();
    void loadMenuTopOptions();
    void loadMenuPlayButtons();
    void loadMenuPullBackOrLetItRide();
    void loadLabels();
    void loadPlayingCards();
    void loadMenuInstructions();
    void loadMenuShow10Hands();

    // ---- round
    void menuDealCards(engine::MenuItem* sender);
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
    void determineAvailablePlayButtons();
    void takeAwayCardsFunc();
    void takeAwayPlayerCards_Hand1();
    void takeAwayPlayerCards_Hand2();
    void takeAwayPlayerCards_Hand3();
    void takeAwayDealerCards();
    void newCards();
    void initDeckOfCards();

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
    void hideRebetButton(float dt);
    void displayDealButton(float dt);
    void removeBonusChips();
    void takeAwayBonusChip1();
    void takeAwayBonusChip2();
    void takeAwayBonusChip3();
    void removeBonusChipHand1();
    void removeBonusChipHand2();
    void removeBonusChipHand3();

    // ---- balance, count-up and the tenth-game award
    void updateCoinBalance();
    void updateString(std::string& text, int64_t value);
    void giveFreeCoins();
    void animateCoins(float dt);
    void removeAnimatedCoin();
    void showCoinWinningsLabelSmall();
    void awardCoins();
    void updateCoinBalanceSched(float dt);
    void menuGoHideShow10Hands(engine::MenuItem* sender);

    // ---- instructions, sound, back, coins, payouts panel
    void menuUpdateInstructions(engine::MenuItem* sender);
    void menuGoBack(engine::MenuItem* sender);
    void menuGoBuyCoins(engine::MenuItem* sender);
    void menuGoToggleSound(engine::MenuItem* sender);
    void menuGoShowPayouts(engine::MenuItem* sender);
    void menuGoHidePayouts(engine::MenuItem* sender);
    void hidePayouts();

    static constexpr int gamesPerFreeCoins = 10;
    static constexpr int noBettingArea = 99;

  private:
    // Fields in the order the table's layout gives them.
    engine::Vec2 visibleOrigin;
    bool payoutsShowing = false;
    int instructionsPage = 0;
    float playButtonsYFraction = 0.01f;
    engine::Menu* tenHandsMenu = nullptr;
    engine::MenuItem* tenHandsPanel = nullptr;
    engine::Label* tenHandsLabel = nullptr;
    engine::Menu* soundMenu = nullptr;
    engine::MenuItem* soundButton = nullptr;
    engine::Sprite* soundOffSprite = nullptr;
    engine::Label* coinWinningsLabel = nullptr;
    bool averageBetRecorded = false;
    GameManager* gameManager = nullptr;
    engine::Size visibleSize;
    engine::Menu* backMenu = nullptr;
    engine::MenuItem* backItem = nullptr;
    engine::Sprite* resultsPanel = nullptr;
    engine::Label* resultsLabel = nullptr;
    engine::Menu* buyCoinsMenu = nullptr;
    engine::MenuItem* buyCoinsButton = nullptr;
    engine::Menu* chipsMenu = nullptr;
    table_kit::ChipButtons chipButtons{};
    engine::Menu* decisionMenu = nullptr;
    engine::MenuItem* pullButton = nullptr;
    engine::MenuItem* letItRideButton = nullptr;
    engine::Sprite* balancePanel = nullptr;
    engine::Label* balanceLabel = nullptr;
    engine::Menu* showPayoutsMenu = nullptr;
    engine::MenuItem* showPayoutsButton = nullptr;
    engine::Menu* instructionsMenu = nullptr;
    engine::MenuItem* instructionsPanel = nullptr;
    engine::Label* instructionsLabel = nullptr;
    engine::Menu* payoutsMenu = nullptr;
    engine::MenuItem* payoutsPanel = nullptr;
    std::vector<PlayingCard> deck;
    int selectedArea = noBettingArea;
    // Amounts are 64-bit so that no sum of bets or wins can wrap.
    int64_t bets[3][6] = {};
    int64_t lastBets[3][6] = {};
    int stackCounts[3][6] = {};
    int payoutChipCount[3][6] = {};
    int cardsDealt[3] = {};
    int cardSuits[3][3] = {};
    int cardValues[3][3] = {};
    int fiveCardResult[3] = {};
    int threeCardResult[3] = {};
    int64_t totalReturned[3] = {};
    int64_t regularWinnings[3] = {};
    int64_t bonusWinnings[3] = {};
    int64_t bonus3CardWinnings[3] = {};
    int communitySuits[2] = {};
    int communityValues[2] = {};
    engine::Label* betLabels[3][5] = {};
    engine::Menu* bettingAreasMenu = nullptr;
    engine::MenuItem* bettingAreas[3][5] = {};
    engine::Sprite* bonusOnSprites[3] = {};
    engine::Menu* playButtonsMenu = nullptr;
    engine::MenuItem* dealButton = nullptr;
    engine::MenuItem* rebetButton = nullptr;
    bool bettingOpen = true;
    float cardScale = 0.8f;
    bool firstCommunityRevealed = false;
    int currentHand = 99;
    int payoutArea = 0;
    bool cardsOnTable = false;
    bool rebetPending = false;
    int pulledSlot = 0;
    engine::Sprite* playerCardSprites[3][3] = {};
    engine::Sprite* communityCardSprites[2] = {};

    // ---- beyond the layout: what keeps coins whole and stacks apart
    PlayingCard playerCards[3][3];
    PlayingCard communityCards[2];
    lir::HandSettlement settlements[3];
    /// The chip sprites of each bet slot and of each payout spot, tracked per stack.
    table_kit::ChipStack betStacks[3][5];
    table_kit::ChipStack payoutStacks[3][5];
    /// Every coin of this visit moves through here (undealt stakes, the round, the award).
    table_kit::RoundCoins roundCoins;
    /// From DEAL until the end-of-round reset.
    bool roundUnderWay = false;
    bool roundSettled = false;
    /// The old cards are being cleared: chips, areas and DEAL stay locked until the clearing ends.
    bool clearingTable = false;
    /// The tenth-game award, from its decision to the end of its count-up.
    table_kit::Award award;
    /// Set once the table has handed its coins back on the way out; nothing runs after it.
    bool leaving = false;
    static int liveInstances;

    // ---- helpers
    engine::MenuItem* areaByTag(int tag) const;
    bool isActiveHand(int hand) const { return bets[hand][0] > lir::kMinActiveMainBet; }
    bool wasActiveHand(int hand) const { return lastBets[hand][0] > lir::kMinActiveMainBet; }
    int firstActiveHand() const;
    int nextActiveHand(int after) const;
    bool handHasCards(int hand) const { return cardsDealt[hand] > 0; }
    void setFaceColor(int hand, engine::Color3B color);
    void beginNewRound(bool forRebet);
    void refundHand(int hand);
    void leaveTable(int scene);
    void settleRound();
    void movePlayerCard(int hand);
    void moveCommunityCard(int index);
    void showFaceCard(int hand);
    void showCommunityFace(int index);
    void takeAwayPlayerCards(int hand);
    void takeAwayBonusChip(int hand);
    void removeBonusChipHand(int hand);
    void removePulledChips(int hand);
    void didWeWinHand(int hand);
    void payoutSpot(int slot);
    void collectSpot(int slot);
    void takeAwayLostChips(int slot, double seconds);
    void displayWinLabel(int areaDigit, int64_t amount);
    void clearStack(int hand, int slot);
    void arrangeStack(int hand, int slot);
    void startAward(float flightDelay, bool afterInterstitial);
    void scheduleStep(void (LetItRideGameplayScene::*fn)(float), const char* key, float delay);
    table_kit::StackLayout stackLayout(int hand, int slot) const;
    float chipStep() const;
    engine::Size areaSize(int tag) const;
};
