#pragma once
// The Three Card Poker table (scene 11): up to three hands with Ante, Play, Pair Plus and the
// Six-Card Bonus against a dealer who qualifies with Queen high. The rules (ThreeCardPokerRules.h)
// decide every hand as soon as the dealer's cards are known; the screen then shows it step by step.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "plugins/AdMob.h"
#include "plugins/Chartboost.h"
#include "plugins/GameService.h"
#include "shell/PlayingCard.h"
#include "table_kit/TableKit.h"
#include "three_card_poker/ThreeCardPokerLayout.h"
#include "three_card_poker/ThreeCardPokerRules.h"

class GameManager;

class ThreeCardPokerGameplayScene : public engine::Layer,
                                    public plugins::ChartboostListener,
                                    public plugins::AdMobListener,
                                    public plugins::GameServiceListener {
  public:
    /// A new scene whose only child is the table (the scene stays empty when the table cannot be built).
    static engine::Scene* createScene();
    /// The table, autoreleased; nullptr when init fails.
    static ThreeCardPokerGameplayScene* create();
    bool init() override;
    ~ThreeCardPokerGameplayScene() override;
    const char* typeName() const override { return "ThreeCardPokerGameplayScene"; }

    // ---- AdMob
    void adViewDidDismissScreen(const std::string& name) override;
    // ---- Chartboost
    bool onChartboostShouldDisplay(const std::string& location) override;
    void onChartboostDisplay(const std::string& location) override;
    void onChartboostDismiss(const std::string& location) override;
    void onChartboostClose(const std::string& location) override;
    void onChartboostClick(const std::string& location) override;
    void onChartboostReward(const std::string& location, int reward) override;
    void onChartboostFailedToLoad(const std::string& location, int error) override;
    void onChartboostFailToRecordClick(const std::string& location, int error) override;
    void onChartboostConfirmation() override;
    void onChartboostCompleteStore() override;
    // ---- game service
    void onScoreSubmitted(const std::string& leaderboard, long score, bool maxScoreAllTime, bool maxScoreWeek,
                          bool maxScoreToday) override;
    void onMyScore(const std::string& leaderboard, int time, int collection, long score) override;
    void onMyScoreError(const std::string& leaderboard, int time, int collection, int errorCode,
                        const std::string& error) override;
    void onPlayerCenteredScores(const std::string& leaderboard, int time, int collection,
                                const std::string& json) override;

    // ---- what tests and the headless host read
    int64_t getBet(int hand, int slot) const { return bets[hand][slot]; }
    int64_t getLastBet(int hand, int slot) const { return lastBets[hand][slot]; }
    /// Chip sprites in the bet stack / payout stack of an area.
    int stackCount(int hand, int slot) const { return betStacks[hand][slot].count(); }
    int payoutCount(int hand, int slot) const { return payoutStacks[hand][slot].count(); }
    int getCurrentHand() const { return currentHand; }
    bool isFolded(int hand) const { return folded[hand] != 0; }
    bool isRoundInProgress() const { return roundInProgress; }
    bool isClearingCards() const { return clearingCards; }
    bool areCardsOnTable() const { return cardsOnTable; }
    int getSelectedArea() const { return selectedArea; }
    bool getDealerQualifies() const { return dealerQualifies; }
    int getHandCode(int hand) const { return handCodes[hand]; }
    int getSixCardCode(int hand) const { return sixCardCodes[hand]; }
    int64_t getTotalReturned(int hand) const { return totalReturned[hand]; }
    /// The settlement the rules made of a hand this round (none before the dealer's reveal).
    const std::optional<tcp::HandSettlement>& getSettlement(int hand) const { return settlements[hand]; }
    /// A hand's cards in deal order (face frames as dealt), or empty before the deal.
    std::vector<PlayingCard> getPlayerCards(int hand) const;
    std::vector<PlayingCard> getDealerCards() const;
    const table_kit::RoundCoins& getRoundCoins() const { return roundCoins; }
    engine::MenuItem* getBettingArea(int hand, int slot) const;
    engine::Label* getBetLabel(int hand, int slot) const;
    engine::MenuItem* getChipButton(int index) const { return chipButtons[index]; }
    engine::MenuItem* getDealButton() const { return dealButton; }
    engine::MenuItem* getRebetButton() const { return rebetButton; }
    engine::MenuItem* getPlayButton() const { return playButton; }
    engine::MenuItem* getFoldButton() const { return foldButton; }
    engine::MenuItem* getBackButton() const { return backButton; }
    engine::MenuItem* getBuyCoinsButton() const { return buyCoinsButton; }
    engine::MenuItem* getInstructionsPanel() const { return instructionsPanel; }
    engine::MenuItem* getPayoutButton(int hand) const { return payoutButtons[hand]; }
    engine::MenuItem* getHandPayout(int hand) const { return handPayouts[hand]; }
    engine::Label* getHandPayoutLabel(int hand, int row) const { return handPayoutLabels[hand][row]; }
    engine::Label* getBalanceLabel() const { return balanceLabel; }
    engine::Label* getPlayReminderLabel() const { return playReminderLabel; }
    engine::Sprite* getPlayerCardSprite(int hand, int card) const { return playerCardSprites[hand][card]; }
    engine::Sprite* getDealerCardSprite(int card) const { return dealerCardSprites[card]; }
    engine::Sprite* getFoldMark(int hand) const { return foldMarks[hand]; }
    bool isAwardInProgress() const { return award.inProgress(); }
    /// The next cards drawn, in deal order, before the deck's random draws (a seam for tests).
    void stackDeck(std::vector<PlayingCard> nextCards) { stackedCards = std::move(nextCards); }

    // ---- round (deal, decisions, reveal, clearing)
    void menuDealCards(engine::MenuItem* item);
    void waitToDealCards(float dt);
    void dealCards();
    void dealCards2(float dt);
    void movePlayerCardHand1();
    void movePlayerCardHand2();
    void movePlayerCardHand3();
    void moveDealerCard1();
    void moveDealerCard2();
    void moveDealerCard3();
    void showFaceCard_Hand1();
    void showFaceCard_Hand2();
    void showFaceCard_Hand3();
    void showFaceCard_DealerCard1();
    void showFaceCard_DealerCard2();
    void showFaceCard_DealerCard3();
    void displayMenuPullOrLetItRide();
    void growHand(float dt);
    void menuLetItRideOrPullBackTouched(engine::MenuItem* item);
    void shrinkHand(float dt);
    void reveal1rsdDealerCard();
    void reveal2ndDealerCard(float dt);
    void reveal3rdDealerCard(float dt);
    void revealCard1();
    void revealCard2();
    void revealCard3();
    void takeAwayCardsFunc();
    void takeAwayPlayerCards_Hand1();
    void takeAwayPlayerCards_Hand2();
    void takeAwayPlayerCards_Hand3();
    void takeAwayDealerCards();
    void newCards();
    void initDeckOfCards();
    void determineAvailablePlayButtons();
    void playDealCardSound();
    void playFlipCardSound();
    void checkDealersHand();

    // ---- settlement
    void didWeWinHand1(float dt);
    void didWeWinHand2(float dt);
    void didWeWinHand3(float dt);
    void didWeWin(float dt);
    int didWeWin6Card(int s1, int s2, int s3, int s4, int s5, int v1, int v2, int v3, int v4, int v5);
    void clearPreviousGameForNewGame();

    // ---- payout stacks and collection
    void payoutRegular1();
    void payoutRegular2();
    void payoutBonus();
    void payoutBonus6Card();
    void arrangeCoinsPayout();
    void returnRegular2();
    void takeAwayRegularChips1();
    void takeAwayRegularChips2();
    void takeAwayBonusChips();
    void takeAwayBonus6CardChips();
    void clearWinnings(int hand, int slot, int areaTag);

    // ---- betting
    void menuPlaceBet(engine::MenuItem* item);
    void menuBettingAreaTouched(engine::MenuItem* item);
    void updateChipBetting();
    void determineAvailableCoins();
    void disableAllChipButtons();
    void activateBettingAreas();
    void deActivateBettingAreas();
    void enableBettingAreas() { activateBettingAreas(); }
    void disableBettingAreas() { deActivateBettingAreas(); }
    void clearWagers();
    void clearBetting(int hand, int slot, int areaTag);
    void clearBettingChips();
    void arrangeCoins();
    void displayBetLabel(int areaTag);
    void playBettingSound();
    void hideRebetButton(float dt);
    void displayDealButton(float dt);

    // ---- balance and the tenth-game award
    void updateCoinBalance();
    void updateCoinBalanceSched(float dt);
    void showCoinWinningsLabelSmall();
    void awardCoins();
    void animateCoins(float dt);
    void removeAnimatedCoin();
    void loadMenuShow10Hands();
    void menuGoHideShow10Hands(engine::MenuItem* item);
    void showInterAd(float dt);

    // ---- small controls
    void menuGoBack(engine::MenuItem* item);
    void menuGoBuyCoins(engine::MenuItem* item);
    void menuGoToggleSound(engine::MenuItem* item);
    void menuUpdateInstructions(engine::MenuItem* item);
    void menuGoShowPayouts(engine::MenuItem* item);
    void menuGoHidePayouts(engine::MenuItem* item);
    void hidePayouts();

    // ---- hand payout panels
    void positionPayoutButtons(float dt);
    void displayPayoutButtons();
    void hidePayoutButtons();
    void menuDisplayPayout(engine::MenuItem* item);
    void menuHidePayout(engine::MenuItem* item);

    void showBannerAd(float dt);

    ThreeCardPokerGameplayScene() = default;

  private:
    void initClassVariables();
    void loadPlayingCards();
    void loadMenuPullBackOrLetItRide();
    void loadMenuPlayBalance();
    void loadMenuBetting();
    void loadMenuBettingAreas();
    void loadLabels();
    void loadMenuPlayButtons();
    void loadCoinBalance();
    void loadMenuBack();
    void loadMenuSound();
    void loadMenuTopOptions();
    void loadMenuInstructions();
    void loadMenuPayout();

    // Helpers of this table.
    bool handHasAnte(int hand) const { return tcp::anteIsDealt(bets[hand][tcp::layout::kAnteSlot]); }
    int64_t totalAntes() const;
    /// The chips an area may take now; `anteNeedsFive` keeps the 1-coin chip off an Ante of 4 or less.
    table_kit::ChipRule chipRuleFor(int areaTag, bool anteNeedsFive) const;
    std::array<tcp::HandBets, 3> handBets(const int64_t (&from)[3][6]) const;
    tcp::ThreeCards playerThreeCards(int hand) const;
    tcp::ThreeCards dealerThreeCards() const;
    engine::MenuItem* areaByTag(int areaTag) const;
    void movePlayerCard(int hand);
    void moveDealerCard(int card);
    void showFaceCardHand(int hand);
    void showFaceCardDealer(int card);
    void revealDealerCard(int card);
    void takeAwayPlayerCards(int hand);
    void didWeWinHand(int hand);
    void colourFaces(int hand, engine::Color3B colour);
    void settleRound();
    void runPayStep(int hand, tcp::PayStep step);
    void buildPayout(int hand, int slot);
    void collectWinnings(int hand, int slot);
    void takeAwayLostChips(int hand, int slot, double seconds);
    void refundUndealtBets();
    void refundBet(int hand, int slot);
    /// The tenth-game award (also after an ad): decided and held now, credited when its last coin lands.
    void giveFreeCoins(double flightDelay, std::function<void()> cacheAd);
    void slideButton(engine::Node* button, float yFraction);
    void leaveTable();
    void updateDecisionButtons();
    PlayingCard drawNextCard();

    // ---- fields
    engine::Vec2 visibleOrigin;
    bool payoutsShowing = false;
    int instructionsPage = 0;
    engine::Menu* tenHandsMenu = nullptr;
    engine::MenuItem* tenHandsPanel = nullptr;
    engine::Label* tenHandsLabel = nullptr;
    engine::Label* coinWinningsLabel = nullptr;
    bool averageBetRecorded = false;
    int lastHand = 0;
    GameManager* gameManager = nullptr;
    engine::Menu* soundMenu = nullptr;
    engine::MenuItem* soundButton = nullptr;
    engine::Sprite* soundOffMark = nullptr;
    engine::Size visibleSize;
    engine::Menu* backMenu = nullptr;
    engine::MenuItem* backButton = nullptr;
    engine::Menu* buyCoinsMenu = nullptr;
    engine::MenuItem* buyCoinsButton = nullptr;
    engine::Menu* chipsMenu = nullptr;
    table_kit::ChipButtons chipButtons{};
    engine::Sprite* balancePanel = nullptr;
    engine::Label* balanceLabel = nullptr;
    engine::Menu* showPayoutsMenu = nullptr;
    engine::MenuItem* showPayoutsButton = nullptr;
    engine::Menu* instructionsMenu = nullptr;
    engine::MenuItem* instructionsPanel = nullptr;
    engine::Label* instructionsLabel = nullptr;
    engine::Menu* payoutsMenu = nullptr;
    engine::MenuItem* payoutsPanel = nullptr;
    engine::Menu* bettingAreasMenu = nullptr;
    /// Per hand: Ante, Play, Pair Plus, Six-Card Bonus.
    std::array<std::array<engine::MenuItem*, 4>, 3> bettingAreas{};
    std::array<engine::Sprite*, 3> anteShadows{};
    std::array<engine::Sprite*, 3> playDiamonds{};
    std::array<engine::Sprite*, 3> bonusOnMarks{};
    engine::Menu* decisionMenu = nullptr;
    engine::MenuItem* foldButton = nullptr;
    engine::MenuItem* playButton = nullptr;
    int selectedArea = table_kit::noBettingArea;
    int payoutArea = 0;
    std::vector<PlayingCard> deck;
    /// By hand and slot: 0 Ante, 1 Play, 3 Pair Plus, 4 Six-Card Bonus; 2 and 5 stay 0.
    int64_t bets[3][6]{};
    int64_t lastBets[3][6]{};
    /// The bet stacks and payout stacks (their sprite counts are the stack counts).
    table_kit::ChipStack betStacks[3][6];
    table_kit::ChipStack payoutStacks[3][6];
    int cardsDealt[3]{};
    int cardSuits[3][3]{};
    int cardValues[3][3]{};
    int handCodes[3]{};
    int64_t totalReturned[3]{};
    int64_t anteWinnings[3]{};
    int64_t playWinnings[3]{};
    int64_t pairPlusWinnings[3]{};
    int64_t sixCardWinnings[3]{};
    int folded[3]{};
    int orderedValues[3][3]{};
    int pairValues[3]{};
    int dealerPairValue = 0;
    int dealerOrderedValues[3]{};
    int dealerCode = 0;
    int sixCardCodes[3]{};
    int dealerSuits[3]{};
    int dealerValues[3]{};
    std::array<std::array<engine::Label*, 4>, 3> betLabels{};
    float playButtonsYFraction = tcp::layout::kPlayButtonsYFraction;
    engine::Menu* playButtonsMenu = nullptr;
    engine::MenuItem* dealButton = nullptr;
    engine::MenuItem* rebetButton = nullptr;
    engine::Node* cardsNode = nullptr;
    std::array<std::array<engine::Sprite*, 3>, 3> playerCardSprites{};
    std::array<engine::Sprite*, 3> dealerCardSprites{};
    float cardScale = tcp::layout::kCardScale;
    int currentHand = 0;
    bool cardsOnTable = false;
    engine::Label* playReminderLabel = nullptr;
    engine::Sprite* playReminder = nullptr;
    std::array<engine::Sprite*, 3> foldMarks{};
    std::array<engine::Menu*, 3> payoutButtonMenus{};
    std::array<engine::MenuItem*, 3> payoutButtons{};
    std::array<engine::Menu*, 3> handPayoutMenus{};
    std::array<engine::MenuItem*, 3> handPayouts{};
    std::array<std::array<engine::Label*, 6>, 3> handPayoutLabels{};
    bool dealerQualifies = false;
    bool chipsAccepted = true;

    // Added by this table: the checked coin path, the settlement the rules made, and the round's state.
    table_kit::TableConstants constants = tcp::layout::tableConstants();
    table_kit::RoundCoins roundCoins;
    /// The tenth-game award (also after an ad), from its decision to the end of its count-up.
    table_kit::Award award{*this, roundCoins, table_kit::awardStyle(constants)};
    std::array<std::optional<tcp::HandSettlement>, 3> settlements;
    int dealerCardsDealt = 0;
    std::vector<PlayingCard> stackedCards;
    bool roundInProgress = false;    ///< from DEAL until the end-of-round reset
    bool clearingCards = false;      ///< the last round's cards are flying off; DEAL waits
    bool dealAfterClearing = false;  ///< REBET's deal came while the cards were still flying
    bool rebetPending = false;       ///< REBET took the bets; its deal follows
    bool leaving = false;            ///< back or coins was tapped: nothing of the round goes on
    bool listening = false;
};
