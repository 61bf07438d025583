/*
 * Declares a title screen that works in two phases: it waits for a touch, then brings its buttons
 * in. Five buttons each have an item field, a tap handler and a deal method, while the private
 * dealButton takes the item to move and the height at which it comes to rest. waitingForFirstTouch
 * records the phase. An update notice stands apart from these, with its own menu, item, label and
 * step counter.
 */
#pragma once
#include "engine/Engine.h"
#include "plugins/AdMob.h"
#include "plugins/Chartboost.h"
#include "plugins/GameService.h"

class GameManager;

/// The title menu (scene 0): the full title until the first tap, then the buttons deal in.
class MainMenuScene1 : public engine::Layer,
                       public plugins::ChartboostListener,
                       public plugins::AdMobListener,
                       public plugins::GameServiceListener {
  public:
    static engine::Scene* createScene();
    static MainMenuScene1* create();
    ~MainMenuScene1() override;
    bool init() override;

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onTouchCancelled(engine::Touch* touch);

    void menuGoPlay(engine::MenuItem* sender);
    void menuGoOtherGames(engine::MenuItem* sender);
    void menuGoLeaderboard(engine::MenuItem* sender);
    void menuGoDailyBonus(engine::MenuItem* sender);
    void menuGoStore(engine::MenuItem* sender);
    void menuGoUpdateMenuUpdate(engine::MenuItem* sender);

    void determineDailyBonus();
    void loadMenuItems();
    void loadMenuUpdate();
    void moveMenuIn();
    void dealPlay();
    void dealOtherGames();
    void dealLeaderboard();
    void dealDB();
    void dealStore();
    void playSound();
    void showBannerAd(float dt);

    /// The app store's search page for the maker's apps.
    static constexpr const char* kStoreSearchURL =
        "https://play.google.com/store/search?q=pub:Quenmoor&c=apps";

    // What tests look at.
    engine::MenuItem* getPlayItem() const { return playItem; }
    engine::MenuItem* getOtherGamesItem() const { return otherGamesItem; }
    engine::MenuItem* getDailyBonusItem() const { return dailyBonusItem; }
    engine::MenuItem* getStoreItem() const { return storeItem; }
    engine::MenuItem* getLeaderboardItem() const { return leaderboardItem; }
    engine::MenuItem* getUpdateItem() const { return updateItem; }
    engine::Label* getUpdateLabel() const { return updateLabel; }
    engine::Sprite* getTitleSprite() const { return titleSprite; }
    engine::Sprite* getTitleCoolSprite() const { return titleCoolSprite; }
    int getUpdateStep() const { return updateStep; }
    bool isWaitingForFirstTouch() const { return waitingForFirstTouch; }
    // Reports the flag alone and says nothing about whether dailyBonusItem has been built, so
    // check that pointer separately.
    bool isDailyBonusShown() const { return showDailyBonusButton; }

  private:
    // The call carries only the resting y and no x, unlike the version in MainMenuScene1BJ, which
    // takes two full points.
    void dealButton(engine::MenuItem* item, float restY);
    // A page may shrink the text of updateLabel. updateFontSize keeps the size from before that,
    // so one long page need not leave the next one small.
    void showUpdatePage(const char* key);

    engine::Vec2 visibleOrigin;
    GameManager* gameManager = nullptr;
    engine::Size visibleSize;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* titleCoolSprite = nullptr;
    engine::Menu* mainMenu = nullptr;
    engine::MenuItem* playItem = nullptr;
    engine::MenuItem* otherGamesItem = nullptr;
    engine::MenuItem* dailyBonusItem = nullptr;
    engine::MenuItem* storeItem = nullptr;
    engine::MenuItem* leaderboardItem = nullptr;
    engine::Menu* updateMenu = nullptr;
    engine::MenuItem* updateItem = nullptr;
    engine::Label* updateLabel = nullptr;
    float updateFontSize = 0;  ///< the notice's text size before a page shrinks it
    int updateStep = 0;
    bool showDailyBonusButton = false;
    // Starts false, so a newly constructed object does not count as waiting until later code
    // raises the flag.
    bool waitingForFirstTouch = false;
};
