#pragma once
// The one-hand Let It Ride table (scene 7), reached from the splash screen and never left: one hand
// of three cards against two dealer cards, three main circles carrying the same bet, the 1-coin
// Bonus and the 3 Card Bonus, winning-hand titles, a four-hour free-coins video and a coin-screen
// overlay shown inside the table.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "let_it_ride/LetItRideRules.h"
#include "plugins/AdMob.h"
#include "plugins/Chartboost.h"
#include "shell/PlayingCard.h"
#include "table_kit/Award.h"
#include "table_kit/ChipRow.h"
#include "table_kit/ChipStack.h"
#include "table_kit/RoundCoins.h"

class GameManager;

class LetItRide1HandGameplayScene : public engine::Layer,
                                    public plugins::AdMobListener,
                                    public plugins::ChartboostListener {
  public:
    static engine::Scene* createScene();
    static LetItRide1HandGameplayScene* create();
    bool init() override;
    LetItRide1HandGameplayScene();
    ~LetItRide1HandGameplayScene() override;
    const char* typeName() const override { return "LetItRide1HandGameplayScene"; }

    // ---- constants of this table
    static constexpr int kSceneNumber = 7;
    static constexpr int kBonusAreaTag = 1;
    static constexpr int kThreeCardBonusAreaTag = 2;
    static constexpr int kCircleAreaTag = 3;
    static constexpr int kDealTag = 4;
    static constexpr int kRebetTag = 94;
    static constexpr int kLetItRideTag = 1;
    static constexpr int kPullTag = 2;
    static constexpr int kStoreOverlayTag = 1200;
    static constexpr int kFirstPlayerCardTag = 101;  ///< player cards 101..103, dealer cards 104, 105
    static constexpr int kCardFaceTag = 1;
    static constexpr int kBetLabelTag = 1;
    static constexpr int kAnimatedCoinTagBase = 6000;
    /// Tags of the menus, so a scripted tap can name an item whose own tag repeats ("9002/1": LET IT RIDE).
    static constexpr int kBettingAreasMenuTag = 9001;
    static constexpr int kDecisionMenuTag = 9002;
    static constexpr int kPlayButtonsMenuTag = 9003;
    /// Seconds between two free-coins videos.
    static constexpr int64_t freeCoinsPeriod = 14400;
    static constexpr int kFreeCoinsAward = 60;
    static constexpr int kFreeCoinsBonusAward = 250;
    static constexpr int kOutsideOfferAward = 10;
    /// Seconds after opening before the free-coins button answers.
    static constexpr float kFirstOfferDelay = 3.f;

    /// "4:00:00" for 14,400 s: hours unpadded, minutes and seconds two digits.
    static std::string countdownText(int64_t seconds);
    /// The win delays held before the first payout of a winning 5-card hand (0 for code 0).
    static int winDelaysFor(int fiveCardResult, bool beforeSideBet);

    // ---- AdMob listener
    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;

    // ---- Chartboost listener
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

    // ---- read-outs for tests and the scripted host
    int64_t getMainBet() const { return mainBet; }
    int64_t getThreeCardBonusBet() const { return threeCardBonusBet; }
    bool getBonusBet() const { return bonusBet; }
    int64_t getLastMainBet() const { return lastMainBet; }
    int64_t getLastThreeCardBonusBet() const { return lastThreeCardBonusBet; }
    bool getLastBonusBet() const { return lastBonusBet; }
    int64_t getCircleBet(int circle) const { return circleBets[circle]; }
    int getSelectedArea() const { return selectedArea; }
    int getFiveCardResult() const { return fiveCardResult; }
    int getThreeCardResult() const { return threeCardResult; }
    int64_t getMainWin() const { return mainWin; }
    int64_t getBonusWin() const { return bonusWin; }
    int64_t getThreeCardBonusWin() const { return threeCardBonusWin; }
    int64_t getRoundReturn() const { return roundReturn; }
    int getBonusStackCount() const { return bonusStack.count(); }
    int getThreeCardBonusStackCount() const { return threeCardBonusStack.count(); }
    int getMainStackCount() const { return circleStacks[0].count(); }
    int getPayoutStackCount(int area) const;
    double getDisplayedCoins() const { return static_cast<double>(award.shown()); }
    int64_t getSecondsUntilFreeCoins() const { return secondsUntilFreeCoins; }
    int64_t getFreeCoinsAvailableAt() const { return freeCoinsAvailableAt; }
    bool isFreeCoinsReady() const { return freeCoinsReady; }
    bool isVideoRequested() const { return videoRequested; }
    bool isFreeCoinsOfferActive() const { return freeCoinsOfferActive; }
    bool isDownloadOfferShown() const { return downloadOfferShown; }
    bool isDownloadOfferClicked() const { return downloadOfferClicked; }
    int getCoinsToAward() const { return coinsToAward; }
    bool isFirstDecision() const { return firstDecision; }
    bool isThirdCirclePulled() const { return thirdCirclePulled; }
    bool isRebetPending() const { return rebetPending; }
    bool isClearTableOnNextBet() const { return clearTableOnNextBet; }
    bool isRoundInProgress() const { return roundInProgress; }
    bool isClearingTable() const { return clearingTable; }
    bool isVideoShowing() const { return videoShowing; }
    bool isOverlayOpen() const { return overlayOpen; }
    bool isPayoutsShown() const { return payoutsShown; }
    int getInstructionsPage() const { return instructionsPage; }
    std::size_t cardsInDeck() const { return deck.size(); }
    /// (face value, suit) of player cards 1..3 then dealer cards 1, 2.
    const std::array<std::pair<int, int>, 5>& getHandCards() const { return handCards; }
    const table_kit::RoundCoins& getRoundCoins() const { return roundCoins; }
    /// Coins the balance no longer holds that still belong to the player or the round.
    int64_t coinsOffBalance() const;
    /// Replaces the cards left for the next deal (tests stack a hand this way;
    /// the five cards of a deal are drawn at random from what is left). Ignored during a round.
    void replaceDeck(std::vector<PlayingCard> cards);

    engine::MenuItem* getDealButton() const { return dealButton; }
    engine::MenuItem* getRebetButton() const { return rebetButton; }
    engine::MenuItem* getLetItRideButton() const { return letItRideButton; }
    engine::MenuItem* getPullButton() const { return pullButton; }
    engine::MenuItem* getBonusArea() const { return bonusArea; }
    engine::MenuItem* getThreeCardBonusArea() const { return threeCardBonusArea; }
    engine::MenuItem* getCircleArea(int i) const { return circleAreas[i]; }
    engine::MenuItem* getChipButton(int i) const { return chipButtons[i]; }
    engine::MenuItem* getFreeCoinsButton() const { return freeCoinsButton; }
    engine::MenuItem* getBuyCoinsButton() const { return buyCoinsButton; }
    engine::MenuItem* getShowPayoutsButton() const { return showPayoutsButton; }
    engine::MenuItem* getPayoutsPanel() const { return payoutsPanel; }
    engine::MenuItem* getInstructionsPanel() const { return instructionsPanel; }
    engine::MenuItem* getDownloadPanel() const { return downloadPanel; }
    engine::Label* getBalanceLabel() const { return balanceLabel; }
    engine::Label* getCoinWinningsLabel() const { return coinWinningsLabel; }
    engine::Label* getFreeCoinsLabel() const { return freeCoinsLabel; }
    engine::Label* getCircleBetLabel(int i) const { return circleBetLabels[i]; }
    engine::Label* getBonusLabel() const { return bonusLabel; }
    engine::Label* getThreeCardBonusLabel() const { return threeCardBonusLabel; }
    engine::Sprite* getStoreDimmer() const { return storeDimmer; }
    engine::Sprite* getWinningHandSprite(int i) const { return winningHandSprites[i]; }
    engine::Sprite* getCardSprite(int i) const {
        return i < 3 ? playerCardSprites[i] : dealerCardSprites[i - 3];
    }

    // ---- screen (init)
    void initClassVariables();
    void loadCoinBalance();
    void loadMenuFreeCoins();
    void loadMenuBetting();
    void loadMenuBettingAreas();
    void loadMenuTopOptions();
    void loadMenuPlayButtons();
    void loadMenuPullBackOrLetItRide();
    void loadLabels();
    void loadPlayingCards();
    void loadWinningHandAnims();
    void loadMenuInstructions();

    // ---- round
    void menuDealCards(engine::MenuItem* sender);
    void waitToDealCards(float dt);
    void dealCardsFunc();
    void movePlayerCard1();
    void movePlayerCard2();
    void movePlayerCard3();
    void moveDealerCard1();
    void moveDealerCard2();
    void showFaceCard_PlayerCard1();
    void showFaceCard_PlayerCard2();
    void showFaceCard_PlayerCard3();
    void showFaceCard_DealerCard1();
    void showFaceCard_DealerCard2();
    void playDealCardSound();
    void playFlipCardSound();
    void displayMenuPullOrLetItRide();
    void letItRideOrPullBackTouched(engine::MenuItem* sender);
    void reveal1rsdDealerCard();
    void revealCard1();
    void reveal2ndDealerCard();
    void revealCard2();
    void determineAvailablePlayButtons();
    void takeAwayCards();
    void takeAwayPlayerCard1();
    void takeAwayPlayerCard2();
    void takeAwayPlayerCard3();
    void takeAwayDealerCard1();
    void takeAwayDealerCard2();
    void newCards();
    void initDeckOfCards();

    // ---- settlement
    void didWeWin(float dt);
    void clearPreviousGameForNewGame();

    // ---- payout stacks and chip collection
    void payoutBonus();
    void payoutBonus3Card();
    void payoutRegular1();
    void payoutRegular2();
    void payoutRegular3();
    void arrangeCoinsPayout();
    void displayBonusLabelWinnings(float dt);
    void displayBonus3CardLabelWinnings(float dt);
    void displayRegular1LabelWinnings(float dt);
    void displayRegular2LabelWinnings(float dt);
    void displayRegular3LabelWinnings(float dt);
    void playWinningChipsSound(float dt);
    void takeAwayBonusWinnings(float dt);
    void takeAwayBonus3CardWinnings(float dt);
    void takeAwayRegular1Winnings(float dt);
    void takeAwayRegular2Winnings(float dt);
    void takeAwayRegular3Winnings(float dt);
    void takeAwayBonus3CardChips();
    void takeAwayRegularChips1();
    void takeAwayRegularChips2();
    void takeAwayRegularChips3();
    void clearWinnings(int area);

    // ---- winning-hand titles
    void showWinningHand_Pair(float dt);
    void showWinningHand_TwoPair(float dt);
    void showWinningHand_ThreeOfAKind(float dt);
    void showWinningHand_Straight(float dt);
    void showWinningHand_Flush(float dt);
    void showWinningHand_FullHouse(float dt);
    void showWinningHand_FourOfAKind(float dt);
    void showWinningHand_StraightFlush(float dt);
    void showWinningHand_RoyalFlush(float dt);
    void setWhiteOnSprite(engine::Node* node, int unused);
    void setNonWhiteOnSprite(engine::Node* node, int unused);

    // ---- betting
    void bettingAreaTouched(engine::MenuItem* sender);
    void menuGoPlaceBet(engine::MenuItem* sender);
    void determineAvailableCoins();
    void updateChipBetting();
    void disableAllChipButtons();
    void deActivateChipBetting();
    void activateBettingAreas();
    void deActivateBettingAreas();
    void arrangeCoins();
    void clearBetting(int area);
    void clearWagers();
    void displayBetLabel(int area);
    void displayRegular1Label();
    void displayRegular2Label();
    void displayRegular3Label();
    void displayBonus3CardLabel();
    void removeBonusChips();
    void removeBonusChipHand1();
    void playBettingSound();

    // ---- balance
    void updateCoinBalanceStatic();
    void updateCoinsStatus();
    void awardCoins();
    void showCoinWinningsLabelSmall();
    void showCoinWinningsLabel();
    void updateCoinBalance(float dt);

    // ---- free coins
    void initiateFreeCoinStuff();
    void updateFreeCoinCounter(float dt);
    void determineShowAd(float dt);
    void menuGoFreeCoins(engine::MenuItem* sender);
    void showAd();
    void animateCoins(float dt);
    void removeAnimatedCoin();
    /// The last coin of an award landed: the award, the free-coins timer and the button.
    void awardLanded();

    // ---- download panel and coin-screen overlay
    void loadMenuDownloadGame();
    void showDownloadGame();
    void menuCloseDownload(engine::MenuItem* sender);
    void menuGoBuyCoins(engine::MenuItem* sender);
    void loadStoreScene();
    void updateCheckCloseStore(float dt);

    // ---- instructions and payouts panel
    void menuUpdateInstructions(engine::MenuItem* sender);
    void menuGoShowPayouts(engine::MenuItem* sender);
    void menuGoHidePayouts(engine::MenuItem* sender);
    void hidePayouts();

  private:
    /// Betting opens again only when no round, clearing, REBET deal or video holds the table.
    bool bettingMayOpen() const;
    /// Reopens the areas, chips and DEAL when nothing holds the table.
    void reopenBettingIfIdle();
    /// A video closed or could not be shown: the button answers again and betting reopens.
    void finishVideoRequest();
    /// A video closed (Chartboost close or AdMob dismissal): the award, or the table back as it was.
    void onVideoClosed(bool chartboost);
    /// Ends what is left of the last round at the first tap of a new one (REBET offer or cleared bets).
    void endPreviousRound();
    void moveCard(engine::Sprite* card, engine::Vec2 mid, engine::Vec2 end,
                  void (LetItRide1HandGameplayScene::*face)());
    void showFaceCard(int index, bool faceUp);
    void takeAwayCard(int index, double seconds);
    void pullBackCircle(int circle);
    void revealDealerCard(int index);
    void displayWinLabel(engine::Label* label, int64_t amount);
    void collectWinnings(int area);
    void loseChips(table_kit::ChipStack& stack);
    void playWinningHand(int index, const char* sound, float startScale, const char* firstFrame,
                         engine::ActionPtr body);
    engine::ActionPtr framesOf(int list, double perFrame) const;
    engine::ActionPtr endOfTitle() const;
    engine::ActionPtr pulse(float a, float b) const;
    table_kit::StackLayout circleLayout(int circle) const;
    table_kit::ChipStack& payoutStackFor(int area);
    engine::MenuItem* payoutAreaItem(int area) const;
    void setButtonColor(engine::MenuItem* item, engine::Color3B c);
    void moveButton(engine::MenuItem* item, float yFraction);
    int64_t balance() const;
    int64_t now() const;

    // Fields in the order the screen introduces them.
    std::array<engine::Sprite*, 9> winningHandSprites{};
    engine::Sprite* storeDimmer = nullptr;
    std::array<std::vector<std::string>, 8> winningHandFrames;
    engine::Vec2 visibleOrigin;
    bool downloadOfferShown = false;
    bool downloadOfferClicked = false;
    engine::Menu* freeCoinsMenu = nullptr;
    engine::MenuItem* freeCoinsButton = nullptr;
    engine::Label* freeCoinsLabel = nullptr;
    engine::Menu* buyCoinsMenu = nullptr;
    engine::MenuItem* buyCoinsButton = nullptr;
    float playButtonsYFraction = 0.01f;
    bool payoutsShown = false;
    int instructionsPage = 0;
    engine::Menu* showPayoutsMenu = nullptr;
    engine::MenuItem* showPayoutsButton = nullptr;
    engine::Menu* instructionsMenu = nullptr;
    engine::MenuItem* instructionsPanel = nullptr;
    engine::Label* instructionsLabel = nullptr;
    engine::Sprite* balancePanel = nullptr;
    engine::Label* balanceLabel = nullptr;
    engine::Menu* payoutsMenu = nullptr;
    engine::MenuItem* payoutsPanel = nullptr;
    std::vector<PlayingCard> deck;
    std::array<engine::Sprite*, 3> playerCardSprites{};
    std::array<engine::Sprite*, 2> dealerCardSprites{};
    engine::Menu* bettingAreasMenu = nullptr;
    engine::MenuItem* bonusArea = nullptr;
    engine::MenuItem* threeCardBonusArea = nullptr;
    std::array<engine::MenuItem*, 3> circleAreas{};
    engine::Menu* chipsMenu = nullptr;
    table_kit::ChipButtons chipButtons{};
    engine::Menu* playButtonsMenu = nullptr;
    engine::MenuItem* dealButton = nullptr;
    engine::MenuItem* rebetButton = nullptr;
    engine::Menu* decisionMenu = nullptr;
    engine::MenuItem* pullButton = nullptr;
    engine::MenuItem* letItRideButton = nullptr;
    bool rebetPending = false;
    int64_t threeCardBonusBet = 0, lastThreeCardBonusBet = 0;
    int64_t mainBet = 0, lastMainBet = 0;
    bool bonusBet = false, lastBonusBet = false;
    int64_t bonusWin = 0, threeCardBonusWin = 0, mainWin = 0, roundReturn = 0;
    std::array<int64_t, 3> circleBets{};
    table_kit::ChipStack bonusStack;
    table_kit::ChipStack threeCardBonusStack;
    std::array<table_kit::ChipStack, 3> circleStacks;
    std::array<table_kit::ChipStack, 5> payoutStacks;
    int selectedArea = 99;
    int payoutArea = 0;
    bool thirdCirclePulled = false;
    int coinsToAward = 0;
    std::array<std::pair<int, int>, 5> handCards{};
    bool firstDecision = true;
    int fiveCardResult = 0, threeCardResult = 0;
    engine::Label* coinWinningsLabel = nullptr;
    std::array<engine::Label*, 3> circleBetLabels{};
    engine::Label* threeCardBonusLabel = nullptr;
    engine::Label* bonusLabel = nullptr;
    bool clearTableOnNextBet = false;
    bool downloadViaChartboost = false;
    bool freeCoinsReady = false, videoRequested = false;
    engine::Menu* downloadMenu = nullptr;
    engine::MenuItem* downloadPanel = nullptr;
    engine::Label* downloadLabel = nullptr;
    engine::Sprite* downloadBadge = nullptr;
    bool freeCoinsOfferActive = false;
    GameManager* gameManager = nullptr;
    int64_t secondsUntilFreeCoins = 0;
    int64_t freeCoinsAvailableAt = 0;
    engine::Size visibleSize;

    // Guards of this table's flow (see bettingMayOpen).
    bool roundInProgress = false;
    bool clearingTable = false;
    bool videoShowing = false;
    bool overlayOpen = false;
    bool rebetOffered = false;
    table_kit::RoundCoins roundCoins;
    /// The free coins of a video or an outside offer, from the video's close to the count-up's end.
    table_kit::Award award;
};
