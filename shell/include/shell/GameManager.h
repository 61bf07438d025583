#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "bonus/BonusRules.h"
#include "shell/OpenRound.h"
#include "shell/PlayingCard.h"
#include "shell/Saturating.h"

namespace engine {
class Scene;
}

/// Scene numbers taken by GameManager::runScene. 10, 16 and 20 or more have no screen.
enum sceneTypes {
    sceneMainMenu1 = 0,
    sceneMainMenu2 = 1,
    sceneMainMenu1BJ = 2,
    sceneMainMenu2BJ = 3,
    sceneStore = 4,
    sceneStoreLIR1Hand = 5,
    sceneDailyBonus = 6,
    sceneLetItRide1Hand = 7,
    sceneSplash = 8,
    sceneLetItRide = 9,
    sceneThreeCardPoker = 11,
    sceneFourCardPoker = 12,
    sceneRedDog = 13,
    sceneBlackjack = 14,
    sceneAsianStud = 15,
    sceneGameSelection = 17,
    sceneOtherGames = 18,
    sceneLeaderboard = 19,
};

/// Game index of the total-winnings counters.
enum gameTypes {
    gameLetItRide = 0,
    gameThreeCardPoker = 1,
    gameFourCardPoker = 2,
    gameBlackjack = 3,
    gameRedDog = 4,
    gameAsianStud = 5,
};

/// The process-wide state that outlives a screen: the balance and its backup, statistics,
/// day-of-month triggers, one-time flags, the sound switch, the master deck and the scene switch.
/// Created on first use; it loads every setting, then saves them back so every key exists.
/// No accessor saves by itself (except setLastWatchedVideo); callers call saveUserDefaults().
/// Move coins through Coins.h rather than setNumberOfCoins, so every change is checked.
class GameManager {
  public:
    static GameManager* sharedGameManager();
    /// Destroys the singleton; the next sharedGameManager() builds a fresh one from the store,
    /// as a new process would (tests).
    static void resetForTests();

    // ---- persistence
    /// Writes every saved setting to the store, then flushes it.
    void saveUserDefaults();

    // ---- scene switch
    /// Builds the screen of a scene number (its createScene()), or nullptr when it has none.
    using SceneFactory = engine::Scene* (*)(int sceneNumber);
    /// The app installs its scene list at launch (tests install theirs).
    void setSceneFactory(SceneFactory factory) { sceneFactory_ = factory; }
    SceneFactory getSceneFactory() const { return sceneFactory_; }
    /// Replaces the running scene with a fresh screen of that number behind a fade (0.5 s or 0.3 s).
    /// 10, 16 and anything outside 0..19 do nothing. Neither saves nor plays a sound.
    void runScene(int scene);
    /// The fade of a scene number in seconds, or a negative value when the number has no screen.
    static float fadeSecondsFor(int scene);

    // ---- the master deck
    /// A copy of master card i (0..51: hearts, spades, diamonds, clubs, each ace to king);
    /// any other index gives the default card and a log line.
    PlayingCard getCardAtIndex(int i) const;

    // ---- coins
    int getNumberOfCoins() const { return numberOfCoins_; }
    /// Sets the balance; a value of 0 or more also becomes the backup balance.
    void setNumberOfCoins(int n);
    int getCoinsBackup() const { return coinsBackup_; }
    /// Coins settled but not yet credited (Coins.h holds and releases them).
    int64_t getPendingCredit() const { return pendingCredit_; }
    void setPendingCredit(int64_t amount) { pendingCredit_ = amount < 0 ? 0 : amount; }
    /// The round a table dealt and has not settled; saved with the others (OpenRound.h).
    const shell::OpenRound& getOpenRound() const { return openRound_; }
    /// A record longer than kMaxOpenRoundWords is refused (logged) and no round is kept.
    void setOpenRound(shell::OpenRound round);
    /// Drops the round a table dealt (a round the launch could not pay stays, see unpaid_).
    void clearOpenRound();
    /// Finishes the open round through its table's finisher, as a launch does, and drops it: the
    /// round is counted in the statistics as its table's settlement counts one (game total and its
    /// leaderboard, largest single win, achievements). Returns the coins it pays, for the caller to
    /// credit and save; 0 when nothing is open, no finisher is registered, the record is refused or
    /// the round is one the launch could not pay (it stays held).
    int64_t finishOpenRound();
    /// Counts a round its table's rules settled, as the table's settlement counts one: the game's
    /// total and its leaderboard (per `counters`), the largest single win, the achievements. Saved
    /// with the caller's next save.
    void countFinishedRound(const shell::FinishedRound& finished, shell::RoundCounters counters);

    // ---- statistics
    int getNumberOfGamesPlayed() const { return numberOfGamesPlayed_; }
    void setNumberOfGamesPlayed(int n) { numberOfGamesPlayed_ = n; }
    int getLargestSingleWin() const { return largestSingleWin_; }
    void setLargestSingleWin(int n) { largestSingleWin_ = n; }
    /// Folds one hand's bet into the running integer average (computed in 64 bits, saturated).
    void setAverageBetPerHand(int64_t bet);
    int getAverageBetPerHand() const { return averageBetPerHand_; }
    int getAverageBetHands() const { return averageBetHands_; }
    void clearAverageBet() { averageBetPerHand_ = averageBetHands_ = 0; }
    /// Adds amount (may be negative) to the total of game 0..5, saturating; other games are ignored.
    void saveTotalWinnings(int game, int64_t amount);
    /// The total of game 0..5, else 0.
    int getTotalWinnings(int game) const;
    int getHandsDealt() const { return handsDealt_; }

    // ---- day-of-month triggers and rewards
    /// Today by the device clock, the day the gates below judge.
    static bonus::CalendarDay localDay();
    /// True when the daily bonus is due: a later day than the one it was last taken on (by the day of
    /// the month alone when the whole date was never stored).
    bool showDailyBonus() const;
    void setToday(int day) { today_ = day; }
    int getToday() const { return today_; }
    /// The whole date (yyyymmdd) the daily bonus was last taken on; 0 when not known.
    void setTodayDate(int32_t stamp) { todayDate_ = stamp; }
    int32_t getTodayDate() const { return todayDate_; }
    /// True when the share reward is due by its day: the same gate as the daily bonus.
    bool getShareFB() const;
    void setLastShareDay(int day) { lastShareDay_ = day; }
    int getLastShareDay() const { return lastShareDay_; }
    /// The whole date (yyyymmdd) of the last rewarded share; 0 when not known.
    void setLastShareDate(int32_t stamp) { lastShareDate_ = stamp; }
    int32_t getLastShareDate() const { return lastShareDate_; }
    void incrementTotalShares();
    int getTotalShares() const { return totalShares_; }
    int getFreeCoinsMultiple() const { return freeCoinsMultiple_; }
    int getValueBetweenInterAds() const { return valueBetweenInterAds_; }
    /// Stamps the current time (whole seconds since the epoch) as the last rewarded video, and saves.
    void setLastWatchedVideo();
    double getLastWatchedVideo() const { return static_cast<double>(lastWatchedVideo_); }
    /// Copies the last-video stamp into the second stamp (no save).
    void setLastWatchedVideoBad() { lastWatchedVideoBad_ = lastWatchedVideo_; }
    double getLastWatchedVideoBad() const { return static_cast<double>(lastWatchedVideoBad_); }

    // ---- one-time flags
    bool getShowFacebook() const { return showFacebook_; }
    void setShowFacebook(bool b) { showFacebook_ = b; }
    bool getDisplayBonusDownload() const { return displayBonusDownload_; }
    void setDisplayBonusDownload(bool b) { displayBonusDownload_ = b; }
    bool getShow10Hands() const { return show10Hands_; }
    void setShow10Hands(bool b) { show10Hands_ = b; }
    bool getShowUpdate() const { return showUpdate_; }
    void setShowUpdate(bool b) { showUpdate_ = b; }
    bool getShowFinger() const { return showFinger_; }
    void setShowFinger(bool b) { showFinger_ = b; }
    bool getDescribedAP() const { return describedAP_; }
    void setDescribedAP(bool b) { describedAP_ = b; }
    bool getDescribedAD() const { return describedAD_; }
    void setDescribedAD(bool b) { describedAD_ = b; }
    bool getDescribedBJ() const { return describedBJ_; }
    void setDescribedBJ(bool b) { describedBJ_ = b; }
    bool getDescribedLIR() const { return describedLIR_; }
    void setDescribedLIR(bool b) { describedLIR_ = b; }
    bool getDescribed3C() const { return described3C_; }
    void setDescribed3C(bool b) { described3C_ = b; }
    bool getDescribed4C() const { return described4C_; }
    void setDescribed4C(bool b) { described4C_ = b; }
    bool getMusicOn() const { return musicOn_; }

    // ---- screen flags (not persisted)
    void setBannerHeight(bool wide) { wideBanner_ = wide; }
    bool getWideBanner() const { return wideBanner_; }
    void setScaleYofGame(float s) { scaleYofGame_ = s; }
    float getScaleYofGame() const { return scaleYofGame_; }
    bool getHideGames() const { return hideGames_; }
    void setHideGames(bool b) { hideGames_ = b; }
    bool getHideFilter() const { return hideFilter_; }
    void setHideFilter(bool b) { hideFilter_ = b; }
    bool getHideStore() const { return hideStore_; }
    void setHideStore(bool b) { hideStore_ = b; }
    bool getUpdateFreeCoinTimer() const { return updateFreeCoinTimer_; }
    void setUpdateFreeCoinTimer(bool b) { updateFreeCoinTimer_ = b; }

    // ---- sound and ads
    /// Plays the effect once (no loop, pitch 1, pan 0, gain 1) while the sound switch is on.
    void playSoundEffect(const std::string& file) const;
    bool getSoundEffectsOn() const { return soundEffectsOn_; }
    void setSoundEffectsOn(bool on) { soundEffectsOn_ = on; }
    /// "bannerLarge" on the tablet layout, else "bannerSmall".
    const char* bannerPlacement() const { return wideBanner_ ? "bannerLarge" : "bannerSmall"; }
    /// Asks the ad network to cache the banner placement of the layout.
    void cacheAdMobBanner() const;
    /// Whether the banner placement of the layout is available (logged).
    bool isBannerAvailable() const;
    /// Shows nothing: the app carries no banner.
    void showBannerAd() const;
    /// The ad network's test-device list registered at launch.
    const std::string& getAdTestDevices() const { return adTestDevices_; }
    void setAdTestDevices(std::string ids) { adTestDevices_ = std::move(ids); }

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

  private:
    GameManager();
    ~GameManager() = default;
    void initDeckOfCards();
    void loadUserDefaults();

    float scaleYofGame_ = 0.f;
    bool soundEffectsOn_ = true;
    bool musicOn_ = true;
    int32_t numberOfGamesPlayed_ = 0;
    bool showFacebook_ = true;
    bool displayBonusDownload_ = false;
    std::array<PlayingCard, 52> deckOfCards_;
    bool updateFreeCoinTimer_ = false;
    bool show10Hands_ = true;
    bool showUpdate_ = true;
    bool showFinger_ = true;
    int32_t freeCoinsMultiple_ = 10;
    std::array<int32_t, 6> totalWinnings_{};
    int32_t numberOfCoins_ = 120;
    int32_t coinsBackup_ = 100;
    int32_t today_ = 0;
    int32_t todayDate_ = 0;
    int32_t lastShareDay_ = 0;
    int32_t lastShareDate_ = 0;
    int32_t totalShares_ = 0;
    bool describedAP_ = true, describedAD_ = true, describedBJ_ = true;
    bool describedLIR_ = true, described3C_ = true, described4C_ = true;
    bool wideBanner_ = false;
    int32_t handsDealt_ = 0;
    int32_t largestSingleWin_ = 0;
    bool hideGames_ = false;
    bool hideFilter_ = false;
    // Seconds since the epoch; 64 bits so the stamp survives 2038 (the store keeps a double).
    int64_t lastWatchedVideo_ = 0;
    int64_t lastWatchedVideoBad_ = 0;
    bool hideStore_ = false;
    int32_t valueBetweenInterAds_ = 11;
    int32_t averageBetPerHand_ = 0;
    int32_t averageBetHands_ = 0;
    int64_t pendingCredit_ = 0;
    shell::OpenRound openRound_;
    /// What the launch found owed and could not pay, since the store could not write: saved back as
    /// it was found, never credited in this run, so the first launch that can write pays it once.
    struct Unpaid {
        bool roundHeld = false;  ///< openRound_ is the last run's round, not one a table dealt
        int64_t credit = 0;      ///< saved pending credit (and the held round's returns once settled)
    } unpaid_;
    std::string adTestDevices_;
    SceneFactory sceneFactory_ = nullptr;

    static GameManager* m_mySingleton;
};
