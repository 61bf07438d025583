#include "shell/MainMenuScene1BJ.h"

#include "ScreenHelpers.h"
#include "shell/GameManager.h"
#include "shell/MainMenuScene1.h"
#include "shell/SceneSupport.h"

using namespace engine;
using namespace shell::detail;

namespace {

struct Made {
    MenuItem* play;
    MenuItem* otherGames;
    MenuItem* dailyBonus;
    MenuItem* store;
};

// A button outside every menu would be freed under the scene's feet, so only the buttons a menu
// takes are made.
template <class Screen>
Made makeButtons(Screen* s, const char* who, bool dailyBonus, bool store) {
    Made made{};
    made.play = imageButton(kPlayArt.normal, kPlayArt.pressed, [s](MenuItem* m) { s->menuGoPlay(m); }, who);
    made.otherGames = imageButton(kOtherGamesArt.normal, kOtherGamesArt.pressed,
                                  [s](MenuItem* m) { s->menuGoOtherGames(m); }, who);
    if (dailyBonus)
        made.dailyBonus = imageButton(kDailyBonusArt.normal, kDailyBonusArt.pressed,
                                      [s](MenuItem* m) { s->menuGoDailyBonus(m); }, who);
    if (store) made.store = imageButton(kStoreArt.normal, kStoreArt.pressed, [s](MenuItem* m) { s->menuGoStore(m); }, who);
    return made;
}

void loadCommon() {
    Audio::instance().preloadEffect(kTapSound);
    Audio::instance().preloadEffect("sound/YesSound2.wav");
    SpriteFrameCache::instance().addSpriteFramesWithFile("Multihand_Template.plist");
    SpriteFrameCache::instance().addSpriteFramesWithFile("Multihand_Game.plist");
}

void openStoreSearch() {
    if (Application* app = Application::instance()) app->openURL(MainMenuScene1::kStoreSearchURL);
}

}  // namespace

// ---- MainMenuScene1BJ

Scene* MainMenuScene1BJ::createScene() { return shell::createSceneWith<MainMenuScene1BJ>(); }

MainMenuScene1BJ* MainMenuScene1BJ::create() { return shell::createScreen<MainMenuScene1BJ>(); }

MainMenuScene1BJ::~MainMenuScene1BJ() = default;

bool MainMenuScene1BJ::init() {
    if (!Layer::init()) return false;
    Director& director = Director::instance();
    visibleSize = director.getVisibleSize();
    gameManager = GameManager::sharedGameManager();
    waitingForFirstTouch = true;
    listenToTouches(this);
    visibleOrigin = director.getVisibleOrigin();
    loadCommon();
    addBackground(this, "MainMenuScene1BJ");
    determineDailyBonus();
    loadMenuItems();

    titleSprite = Sprite::createWithSpriteFrameName("3c-title_full.png");
    if (titleSprite) {
        titleSprite->setAnchorPoint({0.5f, 0.5f});
        titleSprite->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
        addChild(titleSprite, 2);
    }
    schedule([this](float dt) { showBannerAd(dt); }, "showBannerAd", 0.5f);
    return true;
}

void MainMenuScene1BJ::determineDailyBonus() { showDailyBonusButton = gameManager->showDailyBonus(); }

void MainMenuScene1BJ::loadMenuItems() {
    mainMenu = Menu::create();
    mainMenu->setPosition(0, 0);
    const Made made = makeButtons(this, "MainMenuScene1BJ", showDailyBonusButton, true);
    playItem = made.play;
    otherGamesItem = made.otherGames;
    dailyBonusItem = made.dailyBonus;
    storeItem = made.store;
    for (MenuItem* item : {playItem, otherGamesItem, dailyBonusItem, storeItem}) {
        if (!item) continue;
        item->setRotation(-180.f);
        item->setPosition(1.2f * visibleSize.width, 1.2f * visibleSize.height);
    }
    addItem(mainMenu, playItem);
    addItem(mainMenu, otherGamesItem);
    addItem(mainMenu, storeItem);
    addItem(mainMenu, dailyBonusItem);
    addChild(mainMenu, 3);
}

bool MainMenuScene1BJ::onTouchBegan(Touch*) {
    engine::log("QMLOG MainMenuScene1BJ - onTouchBegan");
    return true;
}

void MainMenuScene1BJ::onTouchMoved(Touch*) { engine::log("QMLOG MainMenuScene1BJ - onTouchMoved"); }

void MainMenuScene1BJ::onTouchEnded(Touch*) {
    engine::log("QMLOG MainMenuScene1BJ - onTouchEnded");
    if (waitingForFirstTouch) moveMenuIn();
}

void MainMenuScene1BJ::onTouchCancelled(Touch*) { engine::log("QMLOG MainMenuScene1BJ - onTouchCancelled"); }

void MainMenuScene1BJ::moveMenuIn() {
    waitingForFirstTouch = false;
    if (titleSprite) titleSprite->runAction(scaleTo(1.0, 0.f));
    // Three buttons 0.35 s apart; the deal ends 1.45 s after the tap.
    runAction(sequence(delayTime(0.35), callFunc([this] { dealPlay(); }), delayTime(0.35),
                       callFunc([this] { dealOtherGames(); }), delayTime(0.35), callFunc([this] {
                           if (showDailyBonusButton)
                               dealDB();
                           else
                               dealStore();
                       })));
}

void MainMenuScene1BJ::dealButton(MenuItem* item, Vec2 first, Vec2 rest) {
    if (!item) return;
    const float w = visibleSize.width, h = visibleSize.height;
    item->runAction(sequence(callFunc([this] { playSound(); }),
                             spawn(moveTo(0.35, {first.x * w, first.y * h}), rotateBy(0.3, 180.f)),
                             moveTo(0.05, {rest.x * w, rest.y * h})));
}

void MainMenuScene1BJ::dealPlay() { dealButton(playItem, {0.24f, 0.15f}, {0.25f, 0.14f}); }
void MainMenuScene1BJ::dealOtherGames() { dealButton(otherGamesItem, {0.49f, 0.15f}, {0.5f, 0.14f}); }
void MainMenuScene1BJ::dealDB() { dealButton(dailyBonusItem, {0.74f, 0.15f}, {0.75f, 0.14f}); }
void MainMenuScene1BJ::dealStore() { dealButton(storeItem, {0.74f, 0.15f}, {0.75f, 0.14f}); }
void MainMenuScene1BJ::playSound() { gameManager->playSoundEffect(kDealSound); }

void MainMenuScene1BJ::menuGoPlay(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneThreeCardPoker);
}

void MainMenuScene1BJ::menuGoOtherGames(MenuItem*) {
    // This menu's Other games opens the store search like every other title menu's.
    gameManager->playSoundEffect(kTapSound);
    openStoreSearch();
}

void MainMenuScene1BJ::menuGoDailyBonus(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneDailyBonus);
}

void MainMenuScene1BJ::menuGoStore(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneStore);
}

void MainMenuScene1BJ::showBannerAd(float) {
    if (!gameManager->isBannerAvailable()) return;
    unschedule("showBannerAd");
    gameManager->showBannerAd();
}

// ---- MainMenuScene2BJ

Scene* MainMenuScene2BJ::createScene() { return shell::createSceneWith<MainMenuScene2BJ>(); }

MainMenuScene2BJ* MainMenuScene2BJ::create() { return shell::createScreen<MainMenuScene2BJ>(); }

MainMenuScene2BJ::~MainMenuScene2BJ() { plugins::AdMob::removeListener(this); }

bool MainMenuScene2BJ::init() {
    if (!Layer::init()) return false;
    plugins::AdMob::setListener(this);
    Director& director = Director::instance();
    visibleSize = director.getVisibleSize();
    gameManager = GameManager::sharedGameManager();
    visibleOrigin = director.getVisibleOrigin();
    loadCommon();
    addBackground(this, "MainMenuScene2BJ");
    determineDailyBonus();
    loadMenuItems();

    titleSprite = Sprite::createWithSpriteFrameName("3c-title_full.png");
    if (titleSprite) {
        titleSprite->setAnchorPoint({0.5f, 0.5f});
        titleSprite->setPosition(0.32f * visibleSize.width, 0.5f * visibleSize.height);
        titleSprite->setScale(0.75f);
        addChild(titleSprite, 2);
    }
    return true;
}

void MainMenuScene2BJ::determineDailyBonus() { showDailyBonusButton = gameManager->showDailyBonus(); }

void MainMenuScene2BJ::loadMenuItems() {
    mainMenu = Menu::create();
    mainMenu->setPosition(0, 0);
    const Made made = makeButtons(this, "MainMenuScene2BJ", showDailyBonusButton, !showDailyBonusButton);
    playItem = made.play;
    otherGamesItem = made.otherGames;
    dailyBonusItem = made.dailyBonus;
    storeItem = made.store;
    const float w = visibleSize.width, h = visibleSize.height;
    if (playItem) playItem->setPosition(0.8f * w, 0.75f * h);
    if (otherGamesItem) otherGamesItem->setPosition(0.8f * w, 0.5f * h);
    addItem(mainMenu, playItem);
    addItem(mainMenu, otherGamesItem);
    MenuItem* third = showDailyBonusButton ? dailyBonusItem : storeItem;
    if (third) {
        third->setPosition(0.8f * w, 0.25f * h);
        mainMenu->addChild(third);
    }
    addChild(mainMenu, 2);
}

void MainMenuScene2BJ::menuGoPlay(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneThreeCardPoker);
}

void MainMenuScene2BJ::menuGoOtherGames(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    openStoreSearch();
}

void MainMenuScene2BJ::menuGoDailyBonus(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneDailyBonus);
}

void MainMenuScene2BJ::menuGoStore(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneStore);
}
