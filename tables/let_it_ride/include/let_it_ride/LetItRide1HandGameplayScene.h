#pragma once
// The one-hand Let It Ride table (scene 7), reached from the splash screen and never left: one hand
// of three cards against two dealer cards, three main circles carrying the same bet, the 1-coin
// Bonus and the 3 Card Bonus, winning-hand titles, a four-hour free-coins video and a coin-screen
// overlay shown inside the table. The base owns the balance, listeners and the round phase, the Let
// It Ride layer the bets, cards, decisions and payouts; the rules (the one-hand variant) the round.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bonus/StoreSceneLIR1Hand.h"
#include "let_it_ride/FreeCoins.h"
#include "let_it_ride/LetItRideRound.h"
#include "let_it_ride/LetItRideTable.h"
#include "screen_kit/VideoOffer.h"

class LetItRide1HandGameplayScene : public lir::LetItRideTable {
  public:
    static engine::Scene* createScene();
    static LetItRide1HandGameplayScene* create();
    LetItRide1HandGameplayScene();
    const char* typeName() const override { return "LetItRide1HandGameplayScene"; }

    // ---- constants of this table
    static constexpr int kBonusAreaTag = 1;
    static constexpr int kThreeCardBonusAreaTag = 2;
    /// Circles 1, 2 and 3 carry 3, 4 and 5, so each has a tag path of its own.
    static constexpr int kCircleAreaTag = 3;
    static constexpr int kStoreOverlayTag = 1200;

    // ---- plug-in call-backs this table answers itself
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;
    void onChartboostClick(const std::string& location) override;
    void onChartboostFailedToLoad(const std::string& location, int error) override;

    // ---- read-outs for tests and the scripted host
    int64_t getSecondsUntilFreeCoins() const { return freeCoins.secondsLeft(); }
    bool isFreeCoinsReady() const { return freeCoins.ready(); }
    bool isVideoRequested() const { return freeCoins.requested(); }
    bool isDownloadOfferShown() const { return offer.shown(); }
    bool isDownloadOfferClicked() const { return offer.clicked(); }
    int getCoinsToAward() const { return coinsToAward; }
    bool isFirstDecision() const { return firstDecision; }
    bool isPayoutsShown() const { return payoutsShowing; }
    /// Coins the balance no longer holds that still belong to the player or the round.
    int64_t coinsOffBalance() const;
    engine::MenuItem* getFreeCoinsButton() const { return freeCoinsButton; }
    engine::MenuItem* getShowPayoutsButton() const { return showPayoutsButton; }
    engine::MenuItem* getPayoutsPanel() const { return payoutsPanel; }
    engine::MenuItem* getDownloadPanel() const { return offer.panel(); }
    engine::Label* getCoinWinningsLabel() const { return coinWinningsLabel; }
    engine::Label* getFreeCoinsLabel() const { return freeCoinsLabel; }
    engine::Sprite* getStoreDimmer() const { return storeOverlay.dimmer(); }
    engine::Sprite* getWinningHandSprite(int i) const { return winningHandSprites[i]; }

    // ---- screen (init)
    void initClassVariables();
    void loadMenuFreeCoins();
    void loadMenuBettingAreas();
    void loadLabels();
    void loadWinningHandAnims();

    // ---- round
    void menuDealCards(engine::MenuItem* sender) override;
    void waitToDealCards(float dt);
    void dealCardsFunc();
    void movePlayerCard1();
    void movePlayerCard2();
    void movePlayerCard3();
    void showFaceCard_PlayerCard1();
    void showFaceCard_PlayerCard2();
    void showFaceCard_PlayerCard3();
    void displayMenuPullOrLetItRide();
    void letItRideOrPullBackTouched(engine::MenuItem* sender);
    void reveal1rsdDealerCard();
    void revealCard1();
    void reveal2ndDealerCard();
    void revealCard2();
    void takeAwayCards();
    void takeAwayPlayerCard1();
    void takeAwayPlayerCard2();
    void takeAwayPlayerCard3();
    void takeAwayDealerCard1();
    void takeAwayDealerCard2();

    // ---- settlement
    void didWeWin(float dt);
    void clearPreviousGameForNewGame();

    // ---- payout stacks and chip collection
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
    void activateBettingAreas() override;
    void arrangeCoins() override;
    void clearBetting(int area);
    void clearWagers();
    void displayBetLabel(int area);
    void displayRegular1Label();
    void displayRegular2Label();
    void displayRegular3Label();
    void displayBonus3CardLabel();
    void removeBonusChipHand1();

    // ---- balance
    using TableScreen::updateCoinBalance;
    void updateCoinBalanceStatic();
    void updateCoinsStatus();
    void showCoinWinningsLabel();
    void updateCoinBalance(float dt);

    // ---- free coins
    void initiateFreeCoinStuff();
    void updateFreeCoinCounter(float dt);
    void determineShowAd(float dt);
    void menuGoFreeCoins(engine::MenuItem* sender);
    /// The free-coins button greyed and without its text while a tap would do nothing.
    void showFreeCoinsAnswering(bool answering);
    void showAd();

    // ---- download panel and coin-screen overlay
    void loadMenuDownloadGame();
    void showDownloadGame();
    void menuCloseDownload(engine::MenuItem* sender);
    void loadStoreScene();
    void updateCheckCloseStore(float dt);

  protected:
    void loadTable() override;
    void openBetting() override;
    /// DEAL is offered for a main bet above 4 while no REBET offer or video holds the table.
    bool hasDealtBet() const override {
        return bets[0][0] > lir::kMinActiveMainBet && !rebetOffered && !videoShowing;
    }
    /// A REBET's own deal goes ahead on any main bet.
    bool prepareDeal() override { return bets[0][0] > 0; }
    void onDeal() override;
    void onVideoClosed(bool chartboost) override;
    bool onBuyCoins() override;
    void onRebet() override;
    /// Betting opens only when no round, clearing, REBET deal or video holds the table.
    bool bettingIsOpen() const override { return LetItRideTable::bettingIsOpen() && !videoShowing; }
    void bonusChipGone(int) override { removeBonusChipHand1(); }
    table_kit::StackLayout stackLayout(int hand, int slot) const override;
    table_kit::PayoutLayout payoutLayout(int hand, int slot) const override;
    void onAreaTap(engine::MenuItem* item) override { bettingAreaTouched(item); }
    void onChipTap(engine::MenuItem* item) override { menuGoPlaceBet(item); }
    void onDecisionTap(engine::MenuItem* item) override { letItRideOrPullBackTouched(item); }

  private:
    /// A video closed or could not be shown: the button answers again and betting reopens.
    void finishVideoRequest();
    /// The last coin of an award landed: the award, the free-coins timer and the button.
    void awardLanded();
    /// Ends what is left of the last round at the first tap of a new one (REBET offer or cleared bets).
    void endPreviousRound();
    /// Title `index` plays from its sound, scale and first frame: a fade-in, then `body`.
    void playWinningHand(int index, engine::ActionPtr body);
    engine::ActionPtr framesOf(int list, double perFrame) const;

    // Fields as the table's layout names them.
    std::array<engine::Sprite*, 9> winningHandSprites{};
    std::array<std::vector<std::string>, 8> winningHandFrames;
    engine::Menu* freeCoinsMenu = nullptr;
    engine::MenuItem* freeCoinsButton = nullptr;
    engine::Label* freeCoinsLabel = nullptr;
    int coinsToAward = 0;
    bool firstDecision = true;
    bool clearTableOnNextBet = false;
    lir::FreeCoinsOffer freeCoins;
    /// The download-bonus offer before the free-coins video, and its panel.
    screen_kit::VideoOffer offer;
    /// The coin screen laid over the table, with its dimmer.
    StoreOverlay storeOverlay;

    bool videoShowing = false;
    bool rebetOffered = false;
};
