/*
 * Two title menus share the same buttons and handlers but differ in how they appear. The first
 * starts with a centred title and its buttons parked off screen; the first released touch shrinks
 * the title and deals three buttons in, while a timer polls for a banner ad. The second puts title
 * and buttons straight into their final places and registers itself as the AdMob listener. In
 * both, init asks about the daily bonus before building the buttons, since that answer decides
 * whether the last place goes to the daily bonus or the store.
 */
#include "shell/MainMenuScene1BJ.h"

#include "ScreenHelpers.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

using namespace engine;
using namespace shell::detail;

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
    // Loads the atlases before the background and the title, because both of those are looked up
    // by sprite frame name.
    loadTitleMenuResources();
    addBackground(this, "MainMenuScene1BJ");
    determineDailyBonus();
    loadMenuItems();

    titleSprite = Sprite::createWithSpriteFrameName("3c-title_full.png");
    if (titleSprite) {
        titleSprite->setAnchorPoint({0.5f, 0.5f});
        titleSprite->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
        addChild(titleSprite, 2);
    }
    // Asks every half second until a banner is available; showBannerWhenAvailable then unschedules
    // by key, so this string must match the one passed in showBannerAd.
    schedule([this](float dt) { showBannerAd(dt); }, "showBannerAd", 0.5f);
    return true;
}

void MainMenuScene1BJ::determineDailyBonus() { showDailyBonusButton = gameManager->showDailyBonus(); }

void MainMenuScene1BJ::loadMenuItems() {
    mainMenu = Menu::create();
    mainMenu->setPosition(0, 0);
    // The store button is made even when the daily bonus is on; it then stays parked off screen,
    // as moveMenuIn deals only one of the two. Without the bonus dailyBonusItem is null, and the
    // helpers below skip it.
    const TitleButtons b = makeTitleButtons(this, "MainMenuScene1BJ", {showDailyBonusButton, true, false});
    playItem = b.play;
    otherGamesItem = b.otherGames;
    dailyBonusItem = b.dailyBonus;
    storeItem = b.store;
    parkForDealIn({playItem, otherGamesItem, dailyBonusItem, storeItem}, visibleSize);
    addItem(mainMenu, playItem);
    addItem(mainMenu, otherGamesItem);
    addItem(mainMenu, storeItem);
    addItem(mainMenu, dailyBonusItem);
    addChild(mainMenu, 3);
}

bool MainMenuScene1BJ::onTouchBegan(Touch*) {
    logTouch("MainMenuScene1BJ", "onTouchBegan");
    return true;
}

void MainMenuScene1BJ::onTouchMoved(Touch*) { logTouch("MainMenuScene1BJ", "onTouchMoved"); }

void MainMenuScene1BJ::onTouchEnded(Touch*) {
    logTouch("MainMenuScene1BJ", "onTouchEnded");
    // Only the first release deals the menu. A second deal would turn each button by another 180
    // degrees and leave it upside down.
    if (waitingForFirstTouch) moveMenuIn();
}

void MainMenuScene1BJ::onTouchCancelled(Touch*) { logTouch("MainMenuScene1BJ", "onTouchCancelled"); }

void MainMenuScene1BJ::moveMenuIn() {
    waitingForFirstTouch = false;
    // The title takes a full second to vanish, so it is still shrinking when the first button
    // settles 0.75 s after the tap.
    if (titleSprite) titleSprite->runAction(scaleTo(1.0, 0.f));
    // Three buttons 0.35 s apart; the deal ends 1.45 s after the tap.
    dealOneByOne(this, {[this] { dealPlay(); }, [this] { dealOtherGames(); },
                        [this] { showDailyBonusButton ? dealDB() : dealStore(); }});
}

// Both points are fractions of the visible size. On a 1000 x 500 screen dealPlay flies to (240,
// 75) and settles at (250, 70), a small slide right and down.
void MainMenuScene1BJ::dealButton(MenuItem* item, Vec2 first, Vec2 rest) {
    const float w = visibleSize.width, h = visibleSize.height;
    dealButtonIn(item, {first.x * w, first.y * h}, {rest.x * w, rest.y * h}, [this] { playSound(); });
}

void MainMenuScene1BJ::dealPlay() { dealButton(playItem, {0.24f, 0.15f}, {0.25f, 0.14f}); }
void MainMenuScene1BJ::dealOtherGames() { dealButton(otherGamesItem, {0.49f, 0.15f}, {0.5f, 0.14f}); }
// Lands in the same third place as dealStore; moveMenuIn runs one or the other.
void MainMenuScene1BJ::dealDB() { dealButton(dailyBonusItem, {0.74f, 0.15f}, {0.75f, 0.14f}); }
void MainMenuScene1BJ::dealStore() { dealButton(storeItem, {0.74f, 0.15f}, {0.75f, 0.14f}); }
void MainMenuScene1BJ::playSound() { gameManager->playSoundEffect(kDealSound); }

void MainMenuScene1BJ::menuGoPlay(MenuItem*) { tapToScene(gameManager, sceneThreeCardPoker); }

void MainMenuScene1BJ::menuGoOtherGames(MenuItem*) {
    // This menu's Other games opens the store search like every other title menu's.
    gameManager->playSoundEffect(kTapSound);
    openStoreSearch();
}

void MainMenuScene1BJ::menuGoDailyBonus(MenuItem*) { tapToScene(gameManager, sceneDailyBonus); }

void MainMenuScene1BJ::menuGoStore(MenuItem*) { tapToScene(gameManager, sceneStore); }

void MainMenuScene1BJ::showBannerAd(float) { showBannerWhenAvailable(this, gameManager, "showBannerAd"); }

// ---- MainMenuScene2BJ

Scene* MainMenuScene2BJ::createScene() { return shell::createSceneWith<MainMenuScene2BJ>(); }

MainMenuScene2BJ* MainMenuScene2BJ::create() { return shell::createScreen<MainMenuScene2BJ>(); }

// Undoes the registration made in init, so that AdMob is not left holding a destroyed layer.
MainMenuScene2BJ::~MainMenuScene2BJ() { plugins::AdMob::removeListener(this); }

bool MainMenuScene2BJ::init() {
    if (!Layer::init()) return false;
    plugins::AdMob::setListener(this);
    Director& director = Director::instance();
    visibleSize = director.getVisibleSize();
    gameManager = GameManager::sharedGameManager();
    visibleOrigin = director.getVisibleOrigin();
    loadTitleMenuResources();
    addBackground(this, "MainMenuScene2BJ");
    determineDailyBonus();
    loadMenuItems();

    titleSprite = Sprite::createWithSpriteFrameName("3c-title_full.png");
    placeSettledTitle(this, titleSprite, visibleSize);
    return true;
}

void MainMenuScene2BJ::determineDailyBonus() { showDailyBonusButton = gameManager->showDailyBonus(); }

void MainMenuScene2BJ::loadMenuItems() {
    mainMenu = Menu::create();
    mainMenu->setPosition(0, 0);
    // Exactly one of the first two flags is set, so no button is made that is not added to the
    // menu below.
    const TitleButtons b =
        makeTitleButtons(this, "MainMenuScene2BJ", {showDailyBonusButton, !showDailyBonusButton, false});
    playItem = b.play;
    otherGamesItem = b.otherGames;
    dailyBonusItem = b.dailyBonus;
    storeItem = b.store;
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

void MainMenuScene2BJ::menuGoPlay(MenuItem*) { tapToScene(gameManager, sceneThreeCardPoker); }

void MainMenuScene2BJ::menuGoOtherGames(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    openStoreSearch();
}

void MainMenuScene2BJ::menuGoDailyBonus(MenuItem*) { tapToScene(gameManager, sceneDailyBonus); }

void MainMenuScene2BJ::menuGoStore(MenuItem*) { tapToScene(gameManager, sceneStore); }
