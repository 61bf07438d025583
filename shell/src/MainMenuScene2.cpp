/*
 * Shows a title menu with its four buttons already in place down the right side and the title art
 * to their left. Its init registers the layer for AdMob and game service events, then asks about
 * the daily bonus before building the buttons, because that flag picks the fourth one. Taps on
 * play, leaderboard, daily bonus and store go through the game manager to another scene, while
 * other games opens a store page and leaves this scene running.
 */
#include "shell/MainMenuScene2.h"

#include "ScreenHelpers.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

using namespace engine;
using namespace shell::detail;

Scene* MainMenuScene2::createScene() { return shell::createSceneWith<MainMenuScene2>(); }

MainMenuScene2* MainMenuScene2::create() { return shell::createScreen<MainMenuScene2>(); }

// Both registrations from init are withdrawn here, so neither plugin keeps a pointer to a
// destroyed layer.
MainMenuScene2::~MainMenuScene2() {
    plugins::AdMob::removeListener(this);
    plugins::GameService::removeListener(this);
}

bool MainMenuScene2::init() {
    if (!Layer::init()) return false;
    plugins::AdMob::setListener(this);
    plugins::GameService::setListener(this);

    Director& director = Director::instance();
    visibleSize = director.getVisibleSize();
    gameManager = GameManager::sharedGameManager();
    // Writes what earlier screens changed without saving (the update notice, the swipe tutorial).
    gameManager->saveUserDefaults();

    visibleOrigin = director.getVisibleOrigin();
    loadTitleMenuResources();

    addBackground(this, "MainMenuScene2");
    determineDailyBonus();
    loadMenuItems();

    titleSprite = Sprite::create("vlt-title_multi_cool.png");
    placeSettledTitle(this, titleSprite, visibleSize);
    // Sits invisible at z-order 100, above the title and buttons at 2. The other games button does
    // not reveal it; that tap calls openStoreSearch.
    addHiddenOtherGames(this);
    return true;
}

void MainMenuScene2::determineDailyBonus() { showDailyBonusButton = gameManager->showDailyBonus(); }

void MainMenuScene2::loadMenuItems() {
    mainMenu = Menu::create();
    mainMenu->setPosition(0, 0);
    const float w = visibleSize.width, h = visibleSize.height;
    // Only one of the daily bonus and the store fills the fourth place.
    const TitleButtons b =
        makeTitleButtons(this, "MainMenuScene2", {showDailyBonusButton, !showDailyBonusButton, true});
    playItem = b.play;
    otherGamesItem = b.otherGames;
    dailyBonusItem = b.dailyBonus;
    storeItem = b.store;
    leaderboardItem = b.leaderboard;
    // The column steps down by a fifth of the height: 0.8, 0.6, 0.4, then 0.2 for the fourth
    // button.
    if (playItem) playItem->setPosition(0.8f * w, 0.8f * h);
    if (otherGamesItem) otherGamesItem->setPosition(0.8f * w, 0.6f * h);
    if (leaderboardItem) leaderboardItem->setPosition(0.8f * w, 0.4f * h);
    addItem(mainMenu, leaderboardItem);
    addItem(mainMenu, playItem);
    addItem(mainMenu, otherGamesItem);
    MenuItem* fourth = showDailyBonusButton ? dailyBonusItem : storeItem;
    if (fourth) {
        fourth->setPosition(0.8f * w, 0.2f * h);
        mainMenu->addChild(fourth);
    }
    addChild(mainMenu, 2);
}

void MainMenuScene2::menuGoPlay(MenuItem*) { tapToScene(gameManager, sceneGameSelection); }

void MainMenuScene2::menuGoOtherGames(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    openStoreSearch();
}

void MainMenuScene2::menuGoLeaderboard(MenuItem*) { tapToScene(gameManager, sceneLeaderboard); }

void MainMenuScene2::menuGoDailyBonus(MenuItem*) { tapToScene(gameManager, sceneDailyBonus); }

void MainMenuScene2::menuGoStore(MenuItem*) { tapToScene(gameManager, sceneStore); }
