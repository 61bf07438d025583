/*
 * Declares a scrolling game chooser built around one table, kTiles, which pairs a picture with a
 * scene number. The scene number is also the key to a tile's pointer field and to its menu slot,
 * so the table, the six tile fields and the six menus have to stay in step. Taps arrive through
 * handlers that receive the sending item, and the getters expose the nodes the scene holds.
 */
#pragma once
#include <array>

#include "engine/Engine.h"
#include "plugins/AdMob.h"
#include "plugins/GameService.h"

class GameManager;

/// The game chooser (scene 17): a swipeable strip of six tiles whose tags are their scene numbers.
class GameSelectionScene : public engine::Layer,
                           public plugins::AdMobListener,
                           public plugins::GameServiceListener {
  public:
    static engine::Scene* createScene();
    static GameSelectionScene* create();
    ~GameSelectionScene() override;
    bool init() override;

    void menuGoToGame(engine::MenuItem* sender);
    void menuGoBack(engine::MenuItem* sender);
    void loadMenuBack();
    void loadMenuCoinsStatus();
    void updateCoinsStatus();
    void loadScrollView();
    void loadMenuItems();
    void reportLeaderboardCurrentCoinBalance();
    void loadTutorial();
    void scrollTheView(float dt);

    // Holds only a pointer to the picture's name. The names in kTiles are string literals that
    // last for the whole program, so an entry can be copied freely.
    struct TileInfo {
        const char* image;
        int scene;
    };
    /// The tiles from left to right.
    static constexpr std::array<TileInfo, 6> kTiles{{{"lir-icon.png", 9},
                                                     {"3c-icon.png", 11},
                                                     {"4c-icon.png", 12},
                                                     {"bj-wrenfold_icon512.png", 14},
                                                     {"reddog_icon512.png", 13},
                                                     {"aznstud_icon_yellow512.png", 15}}};

    /// The tile of a scene number, or nullptr.
    engine::MenuItem* tileForScene(int scene) const;
    engine::MenuItem* getBackItem() const { return backItem; }
    engine::Label* getBalanceLabel() const { return balanceLabel; }
    engine::Sprite* getFingerSprite() const { return fingerSprite; }
    engine::ScrollView* getTileStrip() const { return tileStrip; }

  private:
    using TileMember = engine::MenuItem* GameSelectionScene::*;
    /// The field of a table's tile, or nullptr for a number without a tile.
    static TileMember tileMember(int scene);
    // Returns an unsigned number, so it cannot answer with a null as tileMember can. Subtracting a
    // base from the scene number would not give the place in the strip: in kTiles 14 stands fourth
    // and 13 fifth.
    static std::size_t menuSlot(int scene);

    engine::Size visibleSize;
    engine::Menu* backMenu = nullptr;
    engine::MenuItem* backItem = nullptr;
    // The 6 repeats the size of kTiles, so adding a tile means changing both. The braces start
    // every slot at null.
    std::array<engine::Menu*, 6> tileMenus{};
    engine::MenuItem* blackjackTile = nullptr;
    engine::MenuItem* letItRideTile = nullptr;
    engine::MenuItem* threeCardPokerTile = nullptr;
    engine::MenuItem* fourCardPokerTile = nullptr;
    engine::MenuItem* redDogTile = nullptr;
    engine::MenuItem* asianStudTile = nullptr;
    engine::Sprite* balancePanel = nullptr;
    engine::Label* balanceLabel = nullptr;
    engine::Sprite* fingerSprite = nullptr;
    engine::ScrollView* tileStrip = nullptr;
    GameManager* gameManager = nullptr;
};
