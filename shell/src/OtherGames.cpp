/*
 * Shows a sideways-scrolling row of game tiles over a translucent backdrop, with a close button on
 * top. Tapping a tile plays the tap sound and opens that game's store link. Closing does not
 * remove the layer: it shrinks it, sets two flags on the shared game manager and then restores its
 * size, so the same layer can be shown again.
 */
#include "shell/OtherGames.h"

#include "ScreenHelpers.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

using namespace engine;

// The order matters: tile i is wired to the handler that passes i back to openTile, which picks
// the link here.
const std::array<OtherGames::Tile, 7> OtherGames::kTiles{{
    {"og_tile1.png", "https://play.google.com/store/apps/details?id=com.quenmoor.blackjack"},
    {"og_tile2.png", "https://play.google.com/store/apps/details?id=com.quenmoor.videopoker"},
    {"og_tile3.png", "https://play.google.com/store/apps/details?id=com.quenmoor.baccarat"},
    {"og_tile4.png", "https://play.google.com/store/apps/details?id=com.quenmoor.paigow"},
    {"og_tile5.png", "https://play.google.com/store/apps/details?id=com.quenmoor.roulette"},
    {"og_tile6.png", "https://play.google.com/store/apps/details?id=com.quenmoor.craps"},
    {"og_tile7.png", "https://play.google.com/store/apps/details?id=com.quenmoor.keno"},
}};

Scene* OtherGames::createScene() { return shell::createSceneWith<OtherGames>(); }

OtherGames* OtherGames::create() { return shell::createScreen<OtherGames>(); }

bool OtherGames::init() {
    if (!Layer::init()) return false;
    // This is the resting size; the end of the closing animation in menuGoClose must return to the
    // same value.
    setScale(0.96f);
    visibleSize = Director::instance().getVisibleSize();
    gameManager = GameManager::sharedGameManager();
    const float w = visibleSize.width, h = visibleSize.height;

    if (Sprite* backdrop = Sprite::create("blue.png")) {
        backdrop->setAnchorPoint({0.5f, 0.5f});
        backdrop->setPosition(0.5f * w, 0.5f * h);
        shell::detail::stretchTo(backdrop, w, 0.8f * h);
        backdrop->setOpacity(200);
        addChild(backdrop, 4);
    } else {
        engine::log("QMLOG OtherGames - the backdrop blue.png is missing");
    }
    loadMenuClose();
    loadMenuItems();
    return true;
}

void OtherGames::loadMenuClose() {
    closeMenu = Menu::create();
    closeMenu->setPosition(0, 0);
    closeButton = ImageMenuItem::create("ms-btn-close.png", "ms-btn-close_pressed.png",
                                        [this](MenuItem* s) { menuGoClose(s); });
    if (closeButton) {
        // The point four fifths across the button sits on the right edge, so its last fifth
        // reaches beyond the layer's visible width.
        closeButton->setAnchorPoint({0.8f, 0.8f});
        closeButton->setPosition(visibleSize.width, 0.9f * visibleSize.height);
        closeMenu->addChild(closeButton);
    } else {
        engine::log("QMLOG OtherGames - the close button is missing");
    }
    addChild(closeMenu, 15);
}

void OtherGames::loadMenuItems() {
    const float w = visibleSize.width, h = visibleSize.height;
    tilesScrollView = ScrollView::create();
    tilesScrollView->setDirection(ScrollView::Direction::Horizontal);
    tilesScrollView->setContentSize({w, 0.98f * h});
    // The scrollable width is a fixed four screen widths and is not worked out from the tiles.
    tilesScrollView->setInnerContainerSize({4 * w, h});
    tilesScrollView->setBounceEnabled(true);
    tilesScrollView->setAnchorPoint({0.f, 0.5f});
    tilesScrollView->setPosition(0, 0.5f * h);
    addChild(tilesScrollView, 5);

    // Running left edge of the next tile, starting after a margin of 3% of the width; the same gap
    // follows each tile.
    nextTileX = 0.03f * w;
    tilesMenu = Menu::create();
    tilesMenu->setPosition(0, 0);
    tilesScrollView->addToContainer(tilesMenu, 5);

    // Runs parallel to kTiles, so a new tile needs an entry in both, plus its own handler and a
    // larger gameTiles.
    void (OtherGames::*const handlers[7])(MenuItem*) = {&OtherGames::menuGoGame1, &OtherGames::menuGoGame2,
                                                        &OtherGames::menuGoGame3, &OtherGames::menuGoGame4,
                                                        &OtherGames::menuGoGame5, &OtherGames::menuGoGame6,
                                                        &OtherGames::menuGoGame7};
    const float innerHeight = tilesScrollView->getInnerContainerSize().height;
    for (std::size_t i = 0; i < kTiles.size(); ++i) {
        auto handler = handlers[i];
        ImageMenuItem* tile = ImageMenuItem::create(kTiles[i].picture, kTiles[i].picture,
                                                    [this, handler](MenuItem* s) { (this->*handler)(s); });
        // Stored even when null, so that index i keeps meaning tile i. A missing picture leaves no
        // hole in the row, because nextTileX has not moved yet.
        gameTiles[i] = tile;
        if (!tile) {
            engine::log("QMLOG OtherGames - the tile %s is missing", kTiles[i].picture);
            continue;
        }
        tile->setAnchorPoint({0.f, 0.5f});
        const Size s = tile->getContentSize();
        // Brings the tile to 60% of the visible height. On a 1000 x 500 screen a 300 x 400 picture
        // at scale 1 gets 0.75 and becomes 225 wide, so nextTileX goes from 30 to 30 + 225 + 30 =
        // 285. A zero height skips the division.
        if (s.height > 0) tile->setScale(tile->getScale() * 0.6f * h / s.height);
        tile->setPosition(nextTileX, 0.5f * innerHeight);
        tilesMenu->addChild(tile);
        nextTileX += s.width * tile->getScaleX() + 0.03f * w;
    }
}

// The index is not range-checked, so callers must pass 0 to 6.
void OtherGames::openTile(int index) {
    gameManager->playSoundEffect(shell::detail::kTapSound);
    if (Application* app = Application::instance())
        app->openURL(kTiles[static_cast<std::size_t>(index)].storeLink);
}

void OtherGames::menuGoGame1(MenuItem*) { openTile(0); }
void OtherGames::menuGoGame2(MenuItem*) { openTile(1); }
void OtherGames::menuGoGame3(MenuItem*) { openTile(2); }
void OtherGames::menuGoGame4(MenuItem*) { openTile(3); }
void OtherGames::menuGoGame5(MenuItem*) { openTile(4); }
void OtherGames::menuGoGame6(MenuItem*) { openTile(5); }
void OtherGames::menuGoGame7(MenuItem*) { openTile(6); }

void OtherGames::menuGoClose(MenuItem*) {
    gameManager->playSoundEffect(shell::detail::kTapSound);
    // The filter flag is set first, the layer shrinks to nothing in 0.35 s, and only then is the
    // games flag set. After another 0.4 s the scale returns to 0.96; without that last step the
    // layer would stay at zero size.
    runAction(sequence(callFunc([this] { hideFilter(); }), scaleTo(0.35, 0.f),
                       callFunc([this] { hideSelfGM(); }), delayTime(0.4), scaleTo(0.05, 0.96f)));
}

void OtherGames::hideFilter() { gameManager->setHideFilter(true); }
void OtherGames::hideSelfGM() { gameManager->setHideGames(true); }
