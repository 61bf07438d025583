#include "shell/MainMenuScene1.h"

#include "ScreenHelpers.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/OtherGames.h"
#include "shell/SceneSupport.h"

using namespace engine;
using namespace shell::detail;

Scene* MainMenuScene1::createScene() { return shell::createSceneWith<MainMenuScene1>(); }

MainMenuScene1* MainMenuScene1::create() { return shell::createScreen<MainMenuScene1>(); }

MainMenuScene1::~MainMenuScene1() { plugins::GameService::removeListener(this); }

bool MainMenuScene1::init() {
    if (!Layer::init()) return false;
    Director& director = Director::instance();
    visibleSize = director.getVisibleSize();
    gameManager = GameManager::sharedGameManager();
    plugins::GameService::setListener(this);
    waitingForFirstTouch = true;

    SpriteFrameCache::instance().addSpriteFramesWithFile("Multihand_Template.plist");
    SpriteFrameCache::instance().addSpriteFramesWithFile("Multihand_Game.plist");

    listenToTouches(this);

    plugins::Chartboost::cache(plugins::Chartboost::kLocationDefault);
    visibleOrigin = director.getVisibleOrigin();
    Audio::instance().preloadEffect(kTapSound);
    Audio::instance().preloadEffect("sound/YesSound2.wav");

    addBackground(this, "MainMenuScene1");
    determineDailyBonus();
    loadMenuItems();

    titleSprite = Sprite::create("vlt-title_multi.png");
    titleCoolSprite = Sprite::create("vlt-title_multi_cool.png");
    plugins::GameService::signin();
    if (gameManager->getShowUpdate()) loadMenuUpdate();

    const float w = visibleSize.width, h = visibleSize.height;
    if (titleSprite) {
        titleSprite->setAnchorPoint({0.5f, 0.5f});
        titleSprite->setPosition(0.5f * w, 0.5f * h);
        addChild(titleSprite, 2);
    }
    if (titleCoolSprite) {
        titleCoolSprite->setAnchorPoint({0.5f, 0.5f});
        titleCoolSprite->setPosition(0.5f * w, 0.5f * h);
        titleCoolSprite->setOpacity(0);
        addChild(titleCoolSprite, 2);
    }

    // Added hidden; nothing on this screen shows it.
    if (Scene* other = OtherGames::createScene()) {
        addChild(other, 100, 122);
        other->setVisible(false);
    }

    schedule([this](float dt) { showBannerAd(dt); }, "showBannerAd", 0.5f);
    return true;
}

void MainMenuScene1::determineDailyBonus() { showDailyBonusButton = gameManager->showDailyBonus(); }

void MainMenuScene1::loadMenuItems() {
    mainMenu = Menu::create();
    mainMenu->setPosition(0, 0);
    const char* who = "MainMenuScene1";
    playItem = imageButton(kPlayArt.normal, kPlayArt.pressed, [this](MenuItem* s) { menuGoPlay(s); }, who);
    // A button outside every menu would be freed under the scene's feet, so the daily bonus button
    // exists only on a bonus day.
    if (showDailyBonusButton)
        dailyBonusItem = imageButton(kDailyBonusArt.normal, kDailyBonusArt.pressed,
                                     [this](MenuItem* s) { menuGoDailyBonus(s); }, who);
    otherGamesItem = imageButton(kOtherGamesArt.normal, kOtherGamesArt.pressed,
                                 [this](MenuItem* s) { menuGoOtherGames(s); }, who);
    storeItem = imageButton(kStoreArt.normal, kStoreArt.pressed, [this](MenuItem* s) { menuGoStore(s); }, who);
    leaderboardItem = imageButton(kLeaderboardArt.normal, kLeaderboardArt.pressed,
                                  [this](MenuItem* s) { menuGoLeaderboard(s); }, who);
    // Every button waits upside down beyond the top right corner until it is dealt in.
    for (MenuItem* item : {playItem, dailyBonusItem, otherGamesItem, storeItem, leaderboardItem}) {
        if (!item) continue;
        item->setRotation(-180.f);
        item->setPosition(1.2f * visibleSize.width, 1.2f * visibleSize.height);
    }
    addItem(mainMenu, playItem);
    addItem(mainMenu, otherGamesItem);
    // Store is in the menu even on a bonus day; it is then never dealt in and stays out of sight.
    addItem(mainMenu, storeItem);
    addItem(mainMenu, dailyBonusItem);
    addItem(mainMenu, leaderboardItem);
    addChild(mainMenu, 2);
}

void MainMenuScene1::loadMenuUpdate() {
    updateMenu = Menu::create();
    updateMenu->setPosition(0, 0);
    updateStep = 0;
    Sprite* normal = Sprite::createWithSpriteFrameName("lir_gp-pullout.png");
    Sprite* selected = Sprite::createWithSpriteFrameName("lir_gp-pullout.png");
    updateItem = SpriteMenuItem::create(normal, selected, [this](MenuItem* s) { menuGoUpdateMenuUpdate(s); });
    if (!updateItem) {
        engine::log("QMLOG MainMenuScene1 - the update notice frame lir_gp-pullout.png is missing");
        return;
    }
    updateItem->setAnchorPoint({0.5f, 0.5f});
    updateItem->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
    updateMenu->addChild(updateItem);
    addChild(updateMenu, 101);

    const Size item = updateItem->getContentSize();
    updateLabel = Label::createWithSystemFont(LanguageManager::getString("UPDATE_TEXT1"), LanguageManager::getString("FONT"),
                                              0.05f * item.height, Size(0.67f * item.width, 0.7f * item.height),
                                              HAlign::Center, VAlign::Center);
    if (updateLabel) {
        updateLabel->setColor({238, 201, 0});
        updateLabel->setAnchorPoint({0.5f, 0.5f});
        updateLabel->setPosition(0.5f * item.width, 0.5f * item.height);
        updateItem->addChild(updateLabel, 5);
    }
}

void MainMenuScene1::menuGoUpdateMenuUpdate(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    switch (updateStep) {
        case 0:
            updateStep = 1;
            if (updateLabel) updateLabel->setString(LanguageManager::getString("UPDATE_TEXT2"));
            break;
        case 1:
            updateStep = 2;
            if (updateLabel) updateLabel->setString(LanguageManager::getString("UPDATE_TEXT3"));
            break;
        default:
            // Not saved here: the next save of the flow writes it.
            gameManager->setShowUpdate(false);
            if (updateItem) updateItem->setVisible(false);
            break;
    }
}

bool MainMenuScene1::onTouchBegan(Touch*) {
    engine::log("QMLOG MainMenuScene1 - onTouchBegan");
    return true;
}

void MainMenuScene1::onTouchMoved(Touch*) { engine::log("QMLOG MainMenuScene1 - onTouchMoved"); }

void MainMenuScene1::onTouchEnded(Touch*) {
    engine::log("QMLOG MainMenuScene1 - onTouchEnded");
    if (waitingForFirstTouch) moveMenuIn();
}

void MainMenuScene1::onTouchCancelled(Touch*) { engine::log("QMLOG MainMenuScene1 - onTouchCancelled"); }

void MainMenuScene1::moveMenuIn() {
    waitingForFirstTouch = false;
    plugins::GameService::submitScore("coin_balance", gameManager->getNumberOfCoins());
    plugins::GameService::submitScore("single_win", gameManager->getLargestSingleWin());

    const Vec2 settled(0.32f * visibleSize.width, 0.5f * visibleSize.height);
    if (titleSprite) titleSprite->runAction(spawn(moveTo(1.0, settled), scaleTo(1.0, 0.75f), fadeOut(1.0)));
    if (titleCoolSprite) titleCoolSprite->runAction(spawn(moveTo(1.0, settled), scaleTo(1.0, 0.75f), fadeIn(1.0)));

    // One button every 0.35 s; the last starts 1.4 s after the tap and rests at 1.8 s.
    runAction(sequence(delayTime(0.35), callFunc([this] { dealPlay(); }), delayTime(0.35),
                       callFunc([this] { dealOtherGames(); }), delayTime(0.35),
                       callFunc([this] { dealLeaderboard(); }), delayTime(0.35), callFunc([this] {
                           if (showDailyBonusButton)
                               dealDB();
                           else
                               dealStore();
                       })));
}

void MainMenuScene1::dealButton(MenuItem* item, float restY) {
    if (!item) return;
    const float w = visibleSize.width, h = visibleSize.height;
    item->runAction(sequence(callFunc([this] { playSound(); }),
                             spawn(moveTo(0.35, {0.8f * w, (restY + 0.01f) * h}), rotateBy(0.3, 180.f)),
                             moveTo(0.05, {0.82f * w, restY * h})));
}

void MainMenuScene1::dealPlay() { dealButton(playItem, 0.8f); }
void MainMenuScene1::dealOtherGames() { dealButton(otherGamesItem, 0.6f); }
void MainMenuScene1::dealLeaderboard() { dealButton(leaderboardItem, 0.4f); }
void MainMenuScene1::dealDB() { dealButton(dailyBonusItem, 0.2f); }
void MainMenuScene1::dealStore() { dealButton(storeItem, 0.2f); }
void MainMenuScene1::playSound() { gameManager->playSoundEffect(kDealSound); }

void MainMenuScene1::menuGoPlay(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneGameSelection);
}

void MainMenuScene1::menuGoOtherGames(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    if (Application* app = Application::instance()) app->openURL(kStoreSearchURL);
}

void MainMenuScene1::menuGoLeaderboard(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneLeaderboard);
}

void MainMenuScene1::menuGoDailyBonus(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneDailyBonus);
}

void MainMenuScene1::menuGoStore(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneStore);
}

void MainMenuScene1::showBannerAd(float) {
    engine::log("QMLOG MainMenuScene1 - showBannerAd");
    if (!gameManager->isBannerAvailable()) return;
    unschedule("showBannerAd");
    gameManager->showBannerAd();
}
