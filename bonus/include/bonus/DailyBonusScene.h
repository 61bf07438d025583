#pragma once
#include <cstdint>
#include <string>

#include "bonus/LoggedAdListener.h"
#include "engine/Engine.h"
#include "plugins/Chartboost.h"
#include "screen_kit/Award.h"
#include "screen_kit/RoundCoins.h"
#include "screen_kit/VideoOffer.h"

class GameManager;

/// The daily card-draw bonus (scene 6). DEAL plays a video; when the video this screen showed closes,
/// one card is dealt and turned, and its counted value times the daily multiple (three times that
/// after the download offer's ad was followed) flies to the balance. The day is taken and the coins
/// held as pending credit in one save the moment the card is chosen, so nothing is lost or paid twice
/// whatever ends the visit. Back returns to the settled title menu.
class DailyBonusScene : public engine::Layer,
                        public plugins::ChartboostListener,
                        public bonus::LoggedAdMobListener {
  public:
    static engine::Scene* createScene();
    static DailyBonusScene* create();
    DailyBonusScene();
    ~DailyBonusScene() override;
    bool init() override;

    // Tags for the scripted host and the tests; each menu's item is kItemTag.
    static constexpr int kBackMenuTag = 610;
    static constexpr int kBalancePanelTag = 620;
    static constexpr int kDealPanelTag = 630;
    static constexpr int kCardBackTag = 631;
    static constexpr int kWinningsLabelTag = 632;
    static constexpr int kDealMenuTag = 640;
    static constexpr int kOfferMenuTag = 650;
    static constexpr int kItemTag = 1;

    void loadMenuBack();
    void loadMenuCoinsStatus();
    void loadMenuDeal();
    /// Writes the balance into the panel.
    void updateCoinsStatus();
    /// 0.75 s after init: DEAL opens, and the download-bonus offer may go up.
    void determineShowAd(float dt);
    /// Puts up the download-bonus offer over the deal panel.
    void loadMenuDownloadGame();
    /// A tap on the offer: it closes and DEAL opens.
    void menuCloseDownload(engine::MenuItem* sender);
    /// DEAL: the tap sound and the video.
    void menuGoDeal(engine::MenuItem* sender);
    /// Hides DEAL for the rest of the visit and shows a video, if one is available.
    void showAd();
    /// 0.25 s after the video closed: the card is chosen, the day taken, the coins held; the card turns.
    void dealCard(float dt);
    void playSound();
    void showFaceCardVisible();
    /// The sum under the card.
    void displayWinnings();
    /// After the turn: caches the next video and saves.
    void setUpCoinWinnings();
    /// The last coin landed: the average bet is cleared, the coins credited and counted up.
    void showCoinWinningsLabelSmall();
    /// Back: the coins of a bonus still in the air are credited first.
    void menuGoBack(engine::MenuItem* sender);

    // Chartboost call-backs.
    void onChartboostCached(const std::string& location) override;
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
    // AdMob call-backs that act; the others only log.
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;

    engine::MenuItem* getDealButton() const { return dealButton; }
    engine::MenuItem* getBackButton() const { return backButton; }
    engine::MenuItem* getOfferButton() const { return offer_.panel(); }
    engine::Sprite* getCardBack() const { return cardBack; }
    engine::Sprite* getFaceCard() const { return faceCard; }
    engine::Label* getBalanceLabel() const { return balanceLabel; }
    engine::Label* getWinningsLabel() const { return winningsLabel; }
    engine::Sprite* getBalancePanel() const { return balancePanel; }
    bool isOfferShown() const { return offer_.shown(); }
    bool isOfferClicked() const { return offer_.clicked(); }
    int getRank() const { return rank; }
    int getSuit() const { return suit; }
    int64_t getAmount() const { return amount; }
    int64_t getPayout() const { return payout; }
    const screen_kit::Award& getAward() const { return award_; }

  private:
    /// The close of the video this screen showed: the card follows once.
    void videoClosed();

    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    GameManager* gameManager = nullptr;
    int64_t payout = 0;
    engine::Label* coinWinningsLabel = nullptr;
    engine::Menu* backMenu = nullptr;
    engine::MenuItem* backButton = nullptr;
    engine::Sprite* dealPanel = nullptr;
    engine::Sprite* cardBack = nullptr;
    engine::Menu* dealMenu = nullptr;
    engine::MenuItem* dealButton = nullptr;
    engine::Sprite* balancePanel = nullptr;
    engine::Label* balanceLabel = nullptr;
    engine::Label* winningsLabel = nullptr;
    int rank = 0;
    int suit = 0;
    int64_t amount = 0;
    engine::Sprite* faceCard = nullptr;

    /// The download-bonus offer and its panel, and which network's video this visit showed: only
    /// that video's close deals the card.
    screen_kit::VideoOffer offer_;
    screen_kit::VideoSource videoShown_ = screen_kit::VideoSource::none;
    bool cardDealt_ = false;
    bool leaving_ = false;
    screen_kit::RoundCoins coins_;
    screen_kit::Award award_;
};
