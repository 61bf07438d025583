#include "shell/MainMenuScene2.h"

#include "ScreenHelpers.h"
#include "shell/GameManager.h"
#include "shell/MainMenuScene1.h"
#include "shell/OtherGames.h"
#include "shell/SceneSupport.h"

using namespace engine;
using namespace shell::detail;

Scene* MainMenuScene2::createScene() { return shell::createSceneWith<MainMenuScene2>(); }

MainMenuScene2* MainMenuScene2::create() { return shell::createScreen<MainMenuScene2>(); }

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
    Audio::instance().preloadEffect(kTapSound);
    Audio::instance().preloadEffect("sound/YesSound2.wav");
    SpriteFrameCache::instance().addSpriteFramesWithFile("Multihand_Template.plist");
    SpriteFrameCache::instance().addSpriteFramesWithFile("Multihand_Game.plist");

    addBackground(this, "MainMenuScene2");
    determineDailyBonus();
    loadMenuItems();

    titleSprite = Sprite::create("vlt-title_multi_cool.png");
    if (titleSprite) {
        titleSprite->setAnchorPoint({0.5f, 0.5f});
        titleSprite->setPosition(0.32f * visibleSize.width, 0.5f * visibleSize.height);
        titleSprite->setScale(0.75f);
        addChild(titleSprite, 2);
    }

    if (Scene* other = OtherGames::createScene()) {
        addChild(other, 100, 122);
        other->setVisible(false);
    }
    return true;
}

void MainMenuScene2::determineDailyBonus() { showDailyBonusButton = gameManager->showDailyBonus(); }

void MainMenuScene2::loadMenuItems() {
    mainMenu = Menu::create();
    mainMenu->setPosition(0, 0);
    const char* who = "MainMenuScene2";
    const float w = visibleSize.width, h = visibleSize.height;
    playItem = imageButton(kPlayArt.normal, kPlayArt.pressed, [this](MenuItem* s) { menuGoPlay(s); }, who);
    otherGamesItem = imageButton(kOtherGamesArt.normal, kOtherGamesArt.pressed,
                                 [this](MenuItem* s) { menuGoOtherGames(s); }, who);
    leaderboardItem = imageButton(kLeaderboardArt.normal, kLeaderboardArt.pressed,
                                  [this](MenuItem* s) { menuGoLeaderboard(s); }, who);
    // Only one of the two fills the fourth place; the other is not made, since a button outside
    // every menu would be freed under the scene's feet.
    if (showDailyBonusButton)
        dailyBonusItem = imageButton(kDailyBonusArt.normal, kDailyBonusArt.pressed,
                                     [this](MenuItem* s) { menuGoDailyBonus(s); }, who);
    else
        storeItem = imageButton(kStoreArt.normal, kStoreArt.pressed, [this](MenuItem* s) { menuGoStore(s); }, who);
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

void MainMenuScene2::menuGoPlay(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneGameSelection);
}

void MainMenuScene2::menuGoOtherGames(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    if (Application* app = Application::instance()) app->openURL(MainMenuScene1::kStoreSearchURL);
}

void MainMenuScene2::menuGoLeaderboard(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneLeaderboard);
}

void MainMenuScene2::menuGoDailyBonus(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneDailyBonus);
}

void MainMenuScene2::menuGoStore(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneStore);
}
