/*
 * Declares two forms of one title menu: the first waits for a touch and deals its four buttons in,
 * the second has the same four buttons and tap handlers but no touch or deal methods. The two
 * classes share no state and no menu base class, so each holds its own items and has its own daily
 * bonus check. A change to a button or its handler therefore has to be made in both.
 */
#pragma once
#include "engine/Engine.h"
#include "plugins/AdMob.h"

class GameManager;

/// The Three Card Poker title menu (scene 2): the buttons deal in along the bottom after a tap.
class MainMenuScene1BJ : public engine::Layer, public plugins::AdMobListener {
  public:
    static engine::Scene* createScene();
    static MainMenuScene1BJ* create();
    ~MainMenuScene1BJ() override;
    bool init() override;

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onTouchCancelled(engine::Touch* touch);

    void determineDailyBonus();
    void loadMenuItems();
    void menuGoPlay(engine::MenuItem* sender);
    void menuGoOtherGames(engine::MenuItem* sender);
    void menuGoDailyBonus(engine::MenuItem* sender);
    void menuGoStore(engine::MenuItem* sender);
    void moveMenuIn();
    void dealPlay();
    void dealOtherGames();
    void dealDB();
    void dealStore();
    void playSound();
    void showBannerAd(float dt);

    engine::MenuItem* getPlayItem() const { return playItem; }
    engine::MenuItem* getOtherGamesItem() const { return otherGamesItem; }
    engine::MenuItem* getDailyBonusItem() const { return dailyBonusItem; }
    engine::MenuItem* getStoreItem() const { return storeItem; }
    engine::Sprite* getTitleSprite() const { return titleSprite; }
    bool isWaitingForFirstTouch() const { return waitingForFirstTouch; }

  private:
    // Both ends of the move come from the caller as full points, the start before the resting
    // place. They have the same type, so swapping them would still compile.
    void dealButton(engine::MenuItem* item, engine::Vec2 first, engine::Vec2 rest);

    engine::Vec2 visibleOrigin;
    GameManager* gameManager = nullptr;
    engine::Size visibleSize;
    engine::Sprite* titleSprite = nullptr;
    engine::Menu* mainMenu = nullptr;
    engine::MenuItem* playItem = nullptr;
    engine::MenuItem* otherGamesItem = nullptr;
    engine::MenuItem* dailyBonusItem = nullptr;
    engine::MenuItem* storeItem = nullptr;
    // Starts false and has no getter in this class, so outside code can look only at
    // dailyBonusItem.
    bool showDailyBonusButton = false;
    bool waitingForFirstTouch = false;
};

/// The settled Three Card Poker title menu (scene 3).
class MainMenuScene2BJ : public engine::Layer, public plugins::AdMobListener {
  public:
    static engine::Scene* createScene();
    static MainMenuScene2BJ* create();
    ~MainMenuScene2BJ() override;
    bool init() override;

    void determineDailyBonus();
    void loadMenuItems();
    void menuGoPlay(engine::MenuItem* sender);
    void menuGoOtherGames(engine::MenuItem* sender);
    void menuGoDailyBonus(engine::MenuItem* sender);
    void menuGoStore(engine::MenuItem* sender);

    // The play and other-games items have no getter in this class, so outside code that needs them
    // has to go by way of the menu.
    engine::Menu* getMainMenu() const { return mainMenu; }
    engine::MenuItem* getDailyBonusItem() const { return dailyBonusItem; }
    engine::MenuItem* getStoreItem() const { return storeItem; }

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
    // Belongs to this object alone. The value MainMenuScene1BJ holds is not carried over, so the
    // question has to be settled again for this screen.
    bool showDailyBonusButton = false;
};
