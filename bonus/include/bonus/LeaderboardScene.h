#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "bonus/LoggedAdListener.h"
#include "engine/Engine.h"
#include "plugins/Facebook.h"

class GameManager;

/// The statistics screen (scene 19): the balance, the largest single win and each game's total
/// winnings in a scrolling list, each row with a button to its leaderboard, and a last row to the
/// achievements list. The numbers are read once, when the screen is built. Back saves and returns to
/// the settled title menu.
class LeaderboardScene : public engine::Layer,
                         public bonus::LoggedAdMobListener,
                         public plugins::FacebookListener {
  public:
    static engine::Scene* createScene();
    static LeaderboardScene* create();
    LeaderboardScene();
    ~LeaderboardScene() override;
    bool init() override;

    static constexpr int kRows = 9;
    /// The row of the achievements list; the rows above it carry a number and a leaderboard.
    static constexpr int kAchievementsRow = 8;

    // Tags for the scripted host and the tests: row k's panel is kRowTag + k, its menu kRowMenuTag + k;
    // each menu's item is kItemTag.
    static constexpr int kBackMenuTag = 1910;
    static constexpr int kBalancePanelTag = 1920;
    static constexpr int kScrollViewTag = 1930;
    static constexpr int kRowTag = 1940;
    static constexpr int kRowMenuTag = 1950;
    static constexpr int kItemTag = 1;

    /// What a row shows and opens.
    struct Row {
        const char* icon;         ///< image file
        const char* titleKey;     ///< language key of the title
        const char* leaderboard;  ///< game-service leaderboard; null on the achievements row
    };
    static const std::array<Row, kRows>& rows();
    /// The number row `row` shows (0..7), as GameManager holds it now.
    static int64_t rowNumber(int row);

    void loadScrollView();
    void loadSpriteMenuImages();
    void loadLabels();
    void loadCoinsStatus();
    void loadMenuItems();
    void loadMenuBack();
    /// Writes the balance into the panel.
    void updateCoinsStatus();
    /// A row's button: the tap sound and the row's leaderboard (or the achievements list).
    void menuGoShowRow(int row);
    /// Back: caches the video placement, saves, the tap sound and the title menu.
    void menuGoBack(engine::MenuItem* sender);

    engine::Label* getRowValue(int row) const {
        return row >= 0 && row < kRows - 1 ? rowValues[row] : nullptr;
    }
    engine::Label* getRowTitle(int row) const { return row >= 0 && row < kRows ? rowTitles[row] : nullptr; }
    engine::MenuItem* getRowButton(int row) const {
        return row >= 0 && row < kRows ? rowButtons[row] : nullptr;
    }
    engine::Label* getBalanceLabel() const { return balanceLabel; }
    engine::MenuItem* getBackButton() const { return backButton; }
    engine::ScrollView* getScrollView() const { return scrollView; }

  private:
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    engine::Menu* backMenu = nullptr;
    engine::MenuItem* backButton = nullptr;
    std::array<engine::Sprite*, kRows> rowImages{};
    std::array<engine::Label*, kRows> rowTitles{};
    std::array<engine::Label*, kRows - 1> rowValues{};
    std::array<engine::Sprite*, kRows> rowIcons{};
    std::array<engine::Menu*, kRows> rowMenus{};
    std::array<engine::MenuItem*, kRows> rowButtons{};
    engine::Sprite* balancePanel = nullptr;
    engine::Label* balanceLabel = nullptr;
    engine::ScrollView* scrollView = nullptr;
    GameManager* gameManager = nullptr;
    bool leaving_ = false;
};
