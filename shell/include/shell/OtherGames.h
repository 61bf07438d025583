/*
 * Declares a scrolling row of seven app tiles, each described by a picture and a store link in
 * kTiles. Seven tap handlers and a private openTile that takes an index serve the row, and a
 * separate menu holds the close button.
 */
#pragma once
#include <array>

#include "engine/Engine.h"

class GameManager;

/// A sideways-scrolling row of tiles advertising the maker's other apps.
class OtherGames : public engine::Layer {
  public:
    static engine::Scene* createScene();
    static OtherGames* create();
    bool init() override;

    void loadMenuClose();
    void loadMenuItems();
    void menuGoGame1(engine::MenuItem* sender);
    void menuGoGame2(engine::MenuItem* sender);
    void menuGoGame3(engine::MenuItem* sender);
    void menuGoGame4(engine::MenuItem* sender);
    void menuGoGame5(engine::MenuItem* sender);
    void menuGoGame6(engine::MenuItem* sender);
    void menuGoGame7(engine::MenuItem* sender);
    void menuGoClose(engine::MenuItem* sender);
    void hideFilter();
    void hideSelfGM();

    struct Tile {
        const char* picture;
        const char* storeLink;
    };
    /// The maker's catalogue, in row order.
    static const std::array<Tile, 7> kTiles;

    engine::MenuItem* getCloseButton() const { return closeButton; }
    // Counts from 0, so i must be 0 to 6, while the handlers are numbered from 1. A value of -1
    // would turn into the largest size_t and fall outside the array.
    engine::MenuItem* getTile(int i) const { return gameTiles[static_cast<std::size_t>(i)]; }
    engine::ScrollView* getScrollView() const { return tilesScrollView; }

  private:
    void openTile(int index);

    engine::Size visibleSize;
    GameManager* gameManager = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::MenuItem* closeButton = nullptr;
    engine::ScrollView* tilesScrollView = nullptr;
    float nextTileX = 0;
    engine::Menu* tilesMenu = nullptr;
    // Its size must match kTiles.
    std::array<engine::MenuItem*, 7> gameTiles{};
};
