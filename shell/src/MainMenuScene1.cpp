/*
 * Runs the title screen, which waits for a touch before it shows its menu. init creates the
 * buttons and parks them out of sight; the first touch to end calls moveMenuIn, which shrinks the
 * title and moves it aside while the buttons are dealt in one after another. Most buttons then
 * lead to another scene. If the manager's update flag is set, a three-page notice lies over all
 * this and moves on with each tap.
 */
#include "shell/MainMenuScene1.h"

#include "ScreenHelpers.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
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
    // Registered before signin is called below, so that this scene is already the listener when
    // sign-in begins.
    plugins::GameService::setListener(this);
    waitingForFirstTouch = true;

    listenToTouches(this);

    // Requested ahead of time; this screen does not show the ad itself.
    plugins::Chartboost::cache(plugins::Chartboost::kLocationDefault);
    visibleOrigin = director.getVisibleOrigin();
    loadTitleMenuResources();

    addBackground(this, "MainMenuScene1");
    // Has to precede loadMenuItems, which uses the answer to decide whether a daily bonus button
    // is made.
    determineDailyBonus();
    loadMenuItems();

    titleSprite = Sprite::create("vlt-title_multi.png");
    titleCoolSprite = Sprite::create("vlt-title_multi_cool.png");
    // Sign-in begins here, while the scores are not sent until moveMenuIn runs after the first
    // touch.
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
        // Starts fully transparent at the same place as the normal title, so that moveMenuIn can
        // fade one into the other.
        titleCoolSprite->setOpacity(0);
        addChild(titleCoolSprite, 2);
    }

    // Added hidden; nothing on this screen shows it.
    addHiddenOtherGames(this);

    schedule([this](float dt) { showBannerAd(dt); }, "showBannerAd", 0.5f);
    return true;
}

void MainMenuScene1::determineDailyBonus() { showDailyBonusButton = gameManager->showDailyBonus(); }

void MainMenuScene1::loadMenuItems() {
    mainMenu = Menu::create();
    mainMenu->setPosition(0, 0);
    // The daily bonus button exists only on a bonus day.
    const TitleButtons b = makeTitleButtons(this, "MainMenuScene1", {showDailyBonusButton, true, true});
    playItem = b.play;
    otherGamesItem = b.otherGames;
    dailyBonusItem = b.dailyBonus;
    storeItem = b.store;
    leaderboardItem = b.leaderboard;
    // The buttons stay where this puts them until dealButton moves them in.
    parkForDealIn({playItem, dailyBonusItem, otherGamesItem, storeItem, leaderboardItem}, visibleSize);
    addItem(mainMenu, playItem);
    addItem(mainMenu, otherGamesItem);
    // Store is in the menu even on a bonus day; it is then never dealt in and stays out of sight.
    addItem(mainMenu, storeItem);
    addItem(mainMenu, dailyBonusItem);
    addItem(mainMenu, leaderboardItem);
    addChild(mainMenu, 2);
}

// Builds the notice with its first page already showing. updateStep counts the taps handled so
// far, so 0 stands for page one.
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
    // Font and text box follow the size of the frame: a 600 by 400 frame gives a font size of 20
    // and a box of 402 by 280. The size is kept in a field because showUpdatePage returns to it
    // for later pages.
    updateFontSize = 0.05f * item.height;
    updateLabel = Label::createWithSystemFont(
        LanguageManager::getString("UPDATE_TEXT1"), LanguageManager::getString("FONT"), updateFontSize,
        Size(0.67f * item.width, 0.7f * item.height), HAlign::Center, VAlign::Center);
    if (updateLabel) {
        updateLabel->setColor({238, 201, 0});
        updateLabel->setAnchorPoint({0.5f, 0.5f});
        updateLabel->setPosition(0.5f * item.width, 0.5f * item.height);
        // Reduces the font if the translated text does not fit the box.
        updateLabel->shrinkToFit(updateLabel->getDimensions());
        updateItem->addChild(updateLabel, 5);
    }
}

void MainMenuScene1::showUpdatePage(const char* key) {
    // Without a label the taps still advance updateStep, so the third one closes the notice as
    // usual.
    if (!updateLabel) return;
    // Each page starts from the notice's own size, then shrinks as far as its text needs.
    updateLabel->setFontSize(updateFontSize);
    updateLabel->setString(LanguageManager::getString(key));
    updateLabel->shrinkToFit(updateLabel->getDimensions());
}

// Three taps go through the notice: the first shows page two, the second page three, and the third
// hides it.
void MainMenuScene1::menuGoUpdateMenuUpdate(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    switch (updateStep) {
        case 0:
            updateStep = 1;
            showUpdatePage("UPDATE_TEXT2");
            break;
        case 1:
            updateStep = 2;
            showUpdatePage("UPDATE_TEXT3");
            break;
        default:
            // Not saved here: the next save of the flow writes it.
            gameManager->setShowUpdate(false);
            if (updateItem) updateItem->setVisible(false);
            break;
    }
}

bool MainMenuScene1::onTouchBegan(Touch*) {
    logTouch("MainMenuScene1", "onTouchBegan");
    return true;
}

void MainMenuScene1::onTouchMoved(Touch*) { logTouch("MainMenuScene1", "onTouchMoved"); }

void MainMenuScene1::onTouchEnded(Touch*) {
    logTouch("MainMenuScene1", "onTouchEnded");
    // The menu comes in when the finger lifts, not when it lands.
    if (waitingForFirstTouch) moveMenuIn();
}

void MainMenuScene1::onTouchCancelled(Touch*) { logTouch("MainMenuScene1", "onTouchCancelled"); }

void MainMenuScene1::moveMenuIn() {
    // Cleared first so that later touches cannot start the title move and the dealing a second
    // time.
    waitingForFirstTouch = false;
    plugins::GameService::submitScore("coin_balance", gameManager->getNumberOfCoins());
    plugins::GameService::submitScore("single_win", gameManager->getLargestSingleWin());

    // Both titles get the same target, scale and duration, so they stay aligned while one fades
    // out and the other in. In a 960 by 640 view they settle at about 307, 320 and at three
    // quarters of their size.
    const Vec2 settled(0.32f * visibleSize.width, 0.5f * visibleSize.height);
    if (titleSprite) titleSprite->runAction(spawn(moveTo(1.0, settled), scaleTo(1.0, 0.75f), fadeOut(1.0)));
    if (titleCoolSprite)
        titleCoolSprite->runAction(spawn(moveTo(1.0, settled), scaleTo(1.0, 0.75f), fadeIn(1.0)));

    // One button every 0.35 s; the last starts 1.4 s after the tap and rests at 1.8 s.
    dealOneByOne(this, {[this] { dealPlay(); }, [this] { dealOtherGames(); }, [this] { dealLeaderboard(); },
                        [this] { showDailyBonusButton ? dealDB() : dealStore(); }});
}

void MainMenuScene1::dealButton(MenuItem* item, float restY) {
    const float w = visibleSize.width, h = visibleSize.height;
    dealButtonIn(item, {0.8f * w, (restY + 0.01f) * h}, {0.82f * w, restY * h}, [this] { playSound(); });
}

void MainMenuScene1::dealPlay() { dealButton(playItem, 0.8f); }
void MainMenuScene1::dealOtherGames() { dealButton(otherGamesItem, 0.6f); }
void MainMenuScene1::dealLeaderboard() { dealButton(leaderboardItem, 0.4f); }
// Shares the 0.2 row with dealStore; moveMenuIn deals only one of the two, depending on
// showDailyBonusButton.
void MainMenuScene1::dealDB() { dealButton(dailyBonusItem, 0.2f); }
void MainMenuScene1::dealStore() { dealButton(storeItem, 0.2f); }
void MainMenuScene1::playSound() { gameManager->playSoundEffect(kDealSound); }

void MainMenuScene1::menuGoPlay(MenuItem*) { tapToScene(gameManager, sceneGameSelection); }

// Opens the store search instead of running a scene, so it plays the tap sound itself and does not
// go through tapToScene.
void MainMenuScene1::menuGoOtherGames(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    openStoreSearch();
}

void MainMenuScene1::menuGoLeaderboard(MenuItem*) { tapToScene(gameManager, sceneLeaderboard); }
void MainMenuScene1::menuGoDailyBonus(MenuItem*) { tapToScene(gameManager, sceneDailyBonus); }
void MainMenuScene1::menuGoStore(MenuItem*) { tapToScene(gameManager, sceneStore); }

void MainMenuScene1::showBannerAd(float) {
    engine::log("QMLOG MainMenuScene1 - showBannerAd");
    // The name passed here must stay the same as the one init gave to schedule, since it
    // identifies this timer.
    showBannerWhenAvailable(this, gameManager, "showBannerAd");
}
