/*
 * Builds the screen where the player picks a card game from a strip of tiles that scrolls
 * sideways. The atlases are loaded before any sprite asks for a frame, and the strip is created
 * before the tiles that are placed in it. A tile carries its scene id as a tag, and a tap brings
 * that tag to menuGoToGame, which passes it to the game manager. While the manager's finger flag
 * is set, a finger animation and a timed scroll show that the strip moves, and four tiles stay
 * disabled until that scroll begins.
 */
#include "shell/GameSelectionScene.h"

#include "ScreenHelpers.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/NumberFormat.h"
#include "shell/SceneSupport.h"

using namespace engine;
using namespace shell::detail;

Scene* GameSelectionScene::createScene() { return shell::createSceneWith<GameSelectionScene>(); }

GameSelectionScene* GameSelectionScene::create() { return shell::createScreen<GameSelectionScene>(); }

GameSelectionScene::~GameSelectionScene() {
    // init registers this object with both plugins, so both registrations have to end here or a
    // later callback could reach a destroyed scene.
    plugins::AdMob::removeListener(this);
    plugins::GameService::removeListener(this);
}

bool GameSelectionScene::init() {
    if (!Layer::init()) return false;
    Director& director = Director::instance();
    // The load methods below size and place everything from visibleSize and read through
    // gameManager, so both must be set before the first of them is called.
    visibleSize = director.getVisibleSize();
    gameManager = GameManager::sharedGameManager();
    const Vec2 o = director.getVisibleOrigin();

    auto& frames = SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("chipsAtlasBJ.plist");
    frames.addSpriteFramesWithFile("Multihand_Template.plist");
    frames.addSpriteFramesWithFile("Multihand_Game.plist");
    frames.addSpriteFramesWithFile("playingCardsAtlas.plist");

    plugins::AdMob::setListener(this);
    plugins::GameService::setListener(this);

    addBackground(this, "GameSelectionScene");

    // A black band over the top 18 percent, behind the back button and the balance.
    if (Sprite* band = Sprite::create("ms-tintable_speck.jpg")) {
        const Size s = band->getContentSize();
        // An image without a size would cause a division by zero, so it keeps its own scale. With
        // a 1000 by 600 view and a 10 by 10 image the scales are 100 and 10.8, which gives a band
        // 1000 wide and 108 high.
        if (s.width > 0 && s.height > 0)
            band->setScale(visibleSize.width / s.width, 0.18f * visibleSize.height / s.height);
        // Anchored at its top edge, the band hangs down from the top of the screen. Its order of
        // 10 puts it over the strip at 2 and under the button and balance at 12.
        band->setAnchorPoint({0.5f, 1.f});
        band->setPosition(0.5f * visibleSize.width + o.x, visibleSize.height);
        band->setColor({0, 0, 0});
        addChild(band, 10);
    }

    loadMenuBack();
    loadMenuCoinsStatus();
    loadScrollView();
    loadMenuItems();
    reportLeaderboardCurrentCoinBalance();
    // This comes last because loadTutorial disables tiles that loadMenuItems has to create first.
    if (gameManager->getShowFinger()) loadTutorial();
    return true;
}

void GameSelectionScene::loadMenuBack() {
    Sprite* normal = Sprite::createWithSpriteFrameName("bj_back1.png");
    Sprite* selected = Sprite::createWithSpriteFrameName("bj_back2.png");
    backItem = SpriteMenuItem::create(normal, selected, [this](MenuItem* s) { menuGoBack(s); });
    backMenu = Menu::create();
    backMenu->setPosition(0, 0);
    // Without its frames the button is left out and the menu is added empty, so the rest of the
    // screen still loads.
    if (backItem) {
        backItem->setAnchorPoint({0.f, 1.f});
        backItem->setPosition(0.025f * visibleSize.width, 0.97f * visibleSize.height);
        backMenu->addChild(backItem);
    } else {
        engine::log("QMLOG GameSelectionScene - the back button frames are missing");
    }
    addChild(backMenu, 12);
}

void GameSelectionScene::loadMenuCoinsStatus() {
    const std::string font = LanguageManager::getString("FONT");
    balancePanel = Sprite::createWithSpriteFrameName("lir_gp-total_amount.png");
    if (balancePanel) {
        balancePanel->setAnchorPoint({1.f, 1.f});
        balancePanel->setPosition(0.97f * visibleSize.width, 0.98f * visibleSize.height);
        addChild(balancePanel, 12);
        const Size p = balancePanel->getContentSize();
        // The label is a child of the panel, so its size and position are fractions of the panel
        // and not of the screen. A panel 200 by 60 gives a font size of 27 and a right edge at x
        // 190. The "0" is replaced by updateCoinsStatus at the end of this method.
        balanceLabel = Label::createWithTTF("0", font, 0.45f * p.height);
        if (balanceLabel) {
            balanceLabel->setAnchorPoint({1.f, 0.5f});
            balanceLabel->setPosition(0.95f * p.width, 0.45f * p.height);
            balancePanel->addChild(balanceLabel, 5);
        }
    } else {
        // Without its panel the balance still shows in the panel's corner.
        engine::log("QMLOG GameSelectionScene - the balance panel lir_gp-total_amount.png is missing");
        balanceLabel = Label::createWithTTF("0", font, 0.05f * visibleSize.height);
        if (balanceLabel) {
            balanceLabel->setAnchorPoint({1.f, 1.f});
            balanceLabel->setPosition(0.95f * visibleSize.width, 0.97f * visibleSize.height);
            addChild(balanceLabel, 12);
        }
    }
    updateCoinsStatus();
}

void GameSelectionScene::updateCoinsStatus() {
    // The label can be null when its font did not load; the balance is then simply not shown.
    if (!balanceLabel) return;
    const int n = gameManager->getNumberOfCoins();
    balanceLabel->setString(formatThousands(n));
    // Longer numbers are drawn smaller to stay within the panel: 99,999 leaves the scale alone,
    // 100,000 sets 0.9 and 1,000,000 sets 0.8. The larger limit has to be tested first, because
    // seven digits pass both tests.
    if (n > 999999)
        balanceLabel->setScale(0.8f);
    else if (n > 99999)
        balanceLabel->setScale(0.9f);
}

void GameSelectionScene::loadScrollView() {
    const Vec2 o = Director::instance().getVisibleOrigin();
    tileStrip = ScrollView::create();
    tileStrip->setDirection(ScrollView::Direction::Horizontal);
    tileStrip->setContentSize({visibleSize.width, 0.999f * visibleSize.height});
    // Three screens is a provisional width; loadMenuItems replaces it once the real widths of the
    // tiles are known.
    tileStrip->setInnerContainerSize({3 * visibleSize.width, visibleSize.height});
    tileStrip->setBounceEnabled(true);
    tileStrip->setAnchorPoint({0.f, 0.5f});
    // The strip is centred at 0.4 of the height. Tiles are half the height and centred in the
    // strip, so with a zero origin they reach from about 0.15 to 0.65 and stay below the band,
    // which starts at 0.82.
    tileStrip->setPosition(o.x, 0.4f * visibleSize.height + o.y);
    addChild(tileStrip, 2);
}

// Places the tiles from left to right with a running x. In a view 1000 wide with tiles 300 wide
// after scaling, they start at 20, 350 and 680, and three tiles would give a container 1010 wide.
void GameSelectionScene::loadMenuItems() {
    const Size view = tileStrip->getContentSize();
    float x = 0.02f * view.width;
    float lastWidth = 0;
    for (std::size_t i = 0; i < kTiles.size(); ++i) {
        const TileInfo& info = kTiles[i];
        // Each tile stands a tenth of the previous tile's width after it.
        if (i > 0) x += lastWidth * 1.1f;
        // Cleared before the image is tried, so a missing tile adds no width and the next one
        // takes the place it would have had.
        lastWidth = 0;
        ImageMenuItem* tile =
            ImageMenuItem::create(info.image, info.image, [this](MenuItem* s) { menuGoToGame(s); });
        if (!tile) {
            engine::log("QMLOG GameSelectionScene - the tile %s is missing", info.image);
            continue;
        }
        // The result of tileMember is used here without a test, so a scene listed in kTiles needs
        // its own case there.
        this->*tileMember(info.scene) = tile;
        tile->setAnchorPoint({0.f, 0.5f});
        const Size s = tile->getContentSize();
        if (s.height > 0) tile->setScale(0.5f * visibleSize.height / s.height);
        tile->setPosition(x, 0.5f * view.height);
        // Uses the scaled width, since both the next x and the container width are measured on
        // screen.
        lastWidth = s.width * tile->getScale();
        Menu* menu = Menu::create();
        menu->setPosition(0, 0);
        menu->addChild(tile, 0, info.scene);
        // menuGoToGame reads this tag as the id of the scene to run.
        tile->setTag(info.scene);
        tileStrip->addToContainer(menu, 2);
        tileMenus[menuSlot(info.scene)] = menu;
    }
    tileStrip->setInnerContainerSize({x + lastWidth * 1.1f, 0.999f * visibleSize.height});
}

// Maps a scene id to the field that holds its tile, so that loadMenuItems can write and
// tileForScene can read through the same table. An id without a case gives a null member pointer.
GameSelectionScene::TileMember GameSelectionScene::tileMember(int scene) {
    switch (scene) {
        case sceneLetItRide:
            return &GameSelectionScene::letItRideTile;
        case sceneThreeCardPoker:
            return &GameSelectionScene::threeCardPokerTile;
        case sceneFourCardPoker:
            return &GameSelectionScene::fourCardPokerTile;
        case sceneBlackjack:
            return &GameSelectionScene::blackjackTile;
        case sceneRedDog:
            return &GameSelectionScene::redDogTile;
        case sceneAsianStud:
            return &GameSelectionScene::asianStudTile;
        default:
            return nullptr;
    }
}

// Gives the index in tileMenus. Asian Stud has no case of its own and takes slot 5 through the
// default, which any unlisted id would share.
std::size_t GameSelectionScene::menuSlot(int scene) {
    // The menus are kept in the order Blackjack, Let It Ride, Three, Four, Red Dog, Asian Stud.
    switch (scene) {
        case sceneBlackjack:
            return 0;
        case sceneLetItRide:
            return 1;
        case sceneThreeCardPoker:
            return 2;
        case sceneFourCardPoker:
            return 3;
        case sceneRedDog:
            return 4;
        default:
            return 5;
    }
}

// Runs once while the scene is being set up. The first score is the balance at that moment, which
// can be lower than one sent earlier; the second is the largest win.
void GameSelectionScene::reportLeaderboardCurrentCoinBalance() {
    plugins::GameService::submitScore("coin_balance", gameManager->getNumberOfCoins());
    plugins::GameService::submitScore("single_win", gameManager->getLargestSingleWin());
}

void GameSelectionScene::loadTutorial() {
    for (MenuItem* t : {letItRideTile, threeCardPokerTile, fourCardPokerTile, blackjackTile})
        if (t) t->setEnabled(false);
    // Not saved here: the next save of the flow writes it.
    gameManager->setShowFinger(false);

    const float w = visibleSize.width, h = visibleSize.height;
    fingerSprite = Sprite::create("finger.png");
    if (fingerSprite) {
        fingerSprite->setAnchorPoint({0.5f, 1.f});
        // The finger starts with its centre left of the screen edge and ends there too. The two
        // scalings, by 1/1.2 and then by 1.2, cancel out, so it looks pressed only during the
        // swipe.
        fingerSprite->setPosition(-0.2f * w, 0.2f * h);
        addChild(fingerSprite, 105);
        // 6.3 s in all; the swipe to the left starts at 3.0 s, with the strip's own scroll.
        fingerSprite->runAction(sequence(
            delayTime(0.5), moveTo(1.2, {0.7f * w, 0.78f * h}), delayTime(0.5), scaleBy(0.3, 1.f / 1.2f),
            delayTime(0.5), moveTo(0.8, {0.3f * w, 0.78f * h}), delayTime(0.5), scaleBy(0.3, 1.2f),
            delayTime(1.0), moveTo(0.7, {-0.3f * w, 0.25f * h})));
    }
    scheduleOnce([this](float dt) { scrollTheView(dt); }, "scrollTheView", 3.0f);
}

void GameSelectionScene::scrollTheView(float) {
    unschedule("scrollTheView");
    // The 0.8 s matches the finger's move to the left, which starts at the same moment.
    if (tileStrip) tileStrip->scrollToPercentHorizontal(30.f, 0.8f, false);
    // This list must name the same tiles as the one in loadTutorial, or a tile would stay
    // disabled.
    for (MenuItem* t : {letItRideTile, threeCardPokerTile, fourCardPokerTile, blackjackTile})
        if (t) t->setEnabled(true);
}

void GameSelectionScene::menuGoToGame(MenuItem* sender) {
    gameManager->playSoundEffect(kTapSound);
    // A call without a sender becomes -1 instead of reading a tag through a null pointer. Tags
    // outside the list below do nothing beyond the sound.
    const int tag = sender ? sender->getTag() : -1;
    switch (tag) {
        case sceneLetItRide:
        case sceneThreeCardPoker:
        case sceneFourCardPoker:
        case sceneRedDog:
        case sceneBlackjack:
        case sceneAsianStud:
            gameManager->runScene(tag);
            break;
        default:
            break;
    }
}

void GameSelectionScene::menuGoBack(MenuItem*) {
    gameManager->playSoundEffect(kTapSound);
    gameManager->runScene(sceneMainMenu2);
}

MenuItem* GameSelectionScene::tileForScene(int scene) const {
    const TileMember member = tileMember(scene);
    // The test is needed because applying a null member pointer to this object is undefined.
    return member ? this->*member : nullptr;
}
