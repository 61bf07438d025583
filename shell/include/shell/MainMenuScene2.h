/*
 * Declares a title menu without an entrance: it has no touch methods, no deal methods and no
 * waiting flag. Its five buttons each pair an item field with a tap handler, and the daily bonus
 * button has a flag and a deciding method besides.
 */
#pragma once
#include "engine/Engine.h"
#include "plugins/AdMob.h"
#include "plugins/GameService.h"

// A forward declaration is enough here because the class keeps only a pointer; a source file that
// calls through it needs the full type.
class GameManager;

/// The settled title menu (scene 1): where the other screens come back to. Building it saves.
class MainMenuScene2 : public engine::Layer,
                       public plugins::AdMobListener,
                       public plugins::GameServiceListener {
  public:
    static engine::Scene* createScene();
    static MainMenuScene2* create();
    ~MainMenuScene2() override;
    bool init() override;

    void determineDailyBonus();
    void loadMenuItems();
    void menuGoPlay(engine::MenuItem* sender);
    void menuGoOtherGames(engine::MenuItem* sender);
    void menuGoLeaderboard(engine::MenuItem* sender);
    void menuGoDailyBonus(engine::MenuItem* sender);
    void menuGoStore(engine::MenuItem* sender);

    engine::MenuItem* getPlayItem() const { return playItem; }
    engine::MenuItem* getOtherGamesItem() const { return otherGamesItem; }
    engine::MenuItem* getDailyBonusItem() const { return dailyBonusItem; }
    engine::MenuItem* getStoreItem() const { return storeItem; }
    engine::MenuItem* getLeaderboardItem() const { return leaderboardItem; }
    // Hands out the live menu and not a copy, so a change made through it affects this scene.
    engine::Menu* getMainMenu() const { return mainMenu; }

  private:
    engine::Vec2 visibleOrigin;
    GameManager* gameManager = nullptr;
    engine::Size visibleSize;
    engine::Sprite* titleSprite = nullptr;
    engine::Menu* mainMenu = nullptr;
    engine::MenuItem* playItem = nullptr;
    engine::MenuItem* otherGamesItem = nullptr;
    engine::MenuItem* dailyBonusItem = nullptr;
    engine::MenuItem* storeItem = nullptr;
    engine::MenuItem* leaderboardItem = nullptr;
    bool showDailyBonusButton = false;
};
