/*
 * Builds a scrolling list of statistics rows and opens the matching game-service board when a
 * row's button is tapped. init() draws the fixed parts, then runs the load steps in an order that
 * matters: the scroll view comes first because it holds the rows, and the row sprites come next
 * because the labels and buttons are attached to them through rowImages. The row index k ties
 * kRowTable, the node tags and the member arrays together, so a new row must keep them in step. A
 * null leaderboard id in the table sends the tap to the achievements list instead.
 */
#include "bonus/LeaderboardScene.h"

#include <algorithm>

#include "ScreenParts.h"
#include "plugins/GameService.h"
#include "screen_kit/Fallbacks.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/NumberFormat.h"
#include "shell/SceneSupport.h"

using namespace engine;

namespace {

// Rows at 2 slide under the band at 10, while the balance panel and the back button at 12 stay
// above it.
constexpr int kScrollViewZ = 2;
constexpr int kBandZ = 10;
constexpr int kTopControlsZ = 12;
constexpr Color3B kBlack{0, 0, 0};
// The list's view and its taller content, fractions of the visible height.
constexpr float kViewHeight = 0.98f;
// A minimum only: loadScrollView() makes the content taller when the row art needs more room.
constexpr float kContentHeight = 2.1f;
// Row 0's top edge lies at 1.95 of the view's height in the content, so this much stays above it.
constexpr float kHeadroom = kContentHeight - 1.95f * kViewHeight;
// Kept free below the last row when the rows, not kContentHeight, decide the content's height.
constexpr float kFoot = 0.02f;

// clang-format off
constexpr std::array<LeaderboardScene::Row, LeaderboardScene::kRows> kRowTable{{
    {"vlt_icon.png",               "COINBALANCE",         "coin_balance"},
    {"vlt_icon.png",               "LARGESTSINGLEWIN",    "single_win"},
    {"lir-icon.png",               "TOTALWINNINGS_LIR",   "total_win_lir"},
    {"3c-icon.png",                "TOTALWINNINGS_3CARD", "total_win_3card"},
    {"4c-icon.png",                "TOTALWINNINGS_4CARD", "total_win_4card"},
    {"bj-wrenfold_icon512.png",    "TOTALWINNINGS_BJ",    "total_win_bj"},
    {"reddog_icon512.png",         "TOTALWINNINGS_RDP",   "total_win_rdp"},
    {"aznstud_icon_yellow512.png", "TOTALWINNINGS_ASP",   "total_win_asp"},
    {"vlt_icon.png",               "ACHIEVEMENTS_LIST",   nullptr},
}};
// clang-format on

}  // namespace

const std::array<LeaderboardScene::Row, LeaderboardScene::kRows>& LeaderboardScene::rows() {
    return kRowTable;
}

// The winnings are indexed by game, not by row: row 2 asks for game 0 and row 7 for game 5.
int64_t LeaderboardScene::rowNumber(int row) {
    const GameManager* gm = GameManager::sharedGameManager();
    if (row == 0) return gm->getNumberOfCoins();
    if (row == 1) return gm->getLargestSingleWin();
    // Rows 2 to 7 are the games in their index order.
    if (row >= 2 && row < kAchievementsRow) return gm->getTotalWinnings(row - 2);
    // The achievements row and an index outside the table have no number and give 0.
    return 0;
}

Scene* LeaderboardScene::createScene() { return shell::createSceneWith<LeaderboardScene>(); }

LeaderboardScene* LeaderboardScene::create() { return shell::createScreen<LeaderboardScene>(); }

// The prefix ends in a blank because the callback's name is appended to it directly.
LeaderboardScene::LeaderboardScene() : bonus::LoggedAdMobListener("QMLOG LeaderboardScene ") {}

// Undoes the registration made in init(), so that ad callbacks do not reach a destroyed scene.
LeaderboardScene::~LeaderboardScene() { plugins::AdMob::removeListener(this); }

bool LeaderboardScene::init() {
    if (!Layer::init()) return false;
    gameManager = GameManager::sharedGameManager();
    plugins::AdMob::setListener(this);

    const Director& director = Director::instance();
    // The band, the list, the panel and the back button are all sized from these, so they are set
    // before any of the load steps.
    visibleSize = director.getVisibleSize();
    visibleOrigin = director.getVisibleOrigin();
    // Sprites below are asked for by frame name, so the atlases must be in the cache before the
    // first one is built.
    bonus::detail::loadAtlases({"Multihand_Template.plist", "Multihand_Game.plist", "chipsAtlasBJ.plist",
                                bonus::detail::wrenfoldAtlas()});

    const float w = visibleSize.width, h = visibleSize.height;
    bonus::detail::addFullScreenFrame(this, "bj_background.png", 0);
    // The black band over the top of the list: rows scrolled up pass under it.
    Sprite* band = Sprite::create("ms-tintable_speck.jpg");
    if (!band) band = Sprite::createEmpty();
    band->setColor(kBlack);
    band->setAnchorPoint({0.5f, 1.f});
    band->setPosition(visibleOrigin.x + 0.5f * w, h);
    const Size bs = band->getContentSize();
    // The two axes are stretched separately to make a strip 0.18 h high. An empty sprite has no
    // size, and the check avoids dividing by zero.
    if (bs.width > 0 && bs.height > 0) band->setScale(w / bs.width, 0.18f * h / bs.height);
    addChild(band, kBandZ);

    loadScrollView();
    loadSpriteMenuImages();
    loadLabels();
    loadCoinsStatus();
    loadMenuItems();
    loadMenuBack();
    return true;
}

void LeaderboardScene::loadScrollView() {
    const float w = visibleSize.width, h = visibleSize.height;
    scrollView = ScrollView::create();
    scrollView->setDirection(ScrollView::Direction::Vertical);
    scrollView->setBounceEnabled(true);
    scrollView->setContentSize({w, kViewHeight * h});
    // Tall enough for the nine rows below row 0's place, whatever the art's row height.
    const float rowHeight = screen_kit::frameSprite("bj_store-item_middle.png")->getContentSize().height;
    // Eight steps of 1.1 row heights and the last row itself: nine rows need 9.8 row heights.
    const float rows = (1.1f * (kRows - 1) + 1.f) * rowHeight;
    // Rows 0.15 h high need 0.189 + 1.47 + 0.02 = 1.679 h, so the content stays at 2.1 h; rows 0.2
    // h high need 2.169 h and make it grow.
    scrollView->setInnerContainerSize({w, std::max(kContentHeight * h, kHeadroom * h + rows + kFoot * h)});
    scrollView->setAnchorPoint({0.5f, 1.f});
    scrollView->setPosition(visibleOrigin.x + 0.5f * w, visibleOrigin.y + kViewHeight * h);
    addChild(scrollView, kScrollViewZ, kScrollViewTag);
}

void LeaderboardScene::loadSpriteMenuImages() {
    const float w = visibleSize.width, h = visibleSize.height;
    // Positions in the content run up from its bottom, so rows are laid from the top downwards.
    // Scrolled to the top, row 0 begins at 0.98 h - 0.189 h = 0.791 h, just under the band, whose
    // lower edge is at 0.82 h when the visible origin is zero.
    float top = scrollView->getInnerContainerSize().height - kHeadroom * h;
    for (int k = 0; k < kRows; ++k) {
        Sprite* row = screen_kit::frameSprite("bj_store-item_middle.png");
        row->setAnchorPoint({0.5f, 1.f});
        row->setPosition(0.5f * w, top);
        scrollView->addChild(row, 1, kRowTag + k);
        rowImages[k] = row;
        const Size rs = row->getContentSize();
        // One row height and a tenth of one between rows.
        top -= 1.1f * rs.height;

        Sprite* icon = Sprite::create(kRowTable[k].icon);
        if (!icon) icon = Sprite::createEmpty();
        icon->setAnchorPoint({0.f, 0.5f});
        // The icon is a child of the row, so its place is a fraction of the row's own size and it
        // scrolls along with it.
        icon->setPosition(0.04f * rs.width, 0.5f * rs.height);
        bonus::detail::scaleToHeight(icon, 0.7f * rs.height);
        row->addChild(icon, 1);
        rowIcons[k] = icon;
    }
}

// Puts a title and, below it, a number on each row; the achievements row gets a larger title
// alone, centred in height. The numbers are read once, while the screen is being built.
void LeaderboardScene::loadLabels() {
    for (int k = 0; k < kRows; ++k) {
        Sprite* row = rowImages[k];
        const Size rs = row->getContentSize();
        const float titleSize = 0.2f * rs.height;
        const bool achievements = k == kAchievementsRow;
        Label* title = screen_kit::fontLabel(LanguageManager::getString(kRowTable[k].titleKey),
                                             achievements ? 1.2f * titleSize : titleSize);
        if (title) {
            title->setColor(kBlack);
            title->setAnchorPoint({0.f, 0.5f});
            title->setPosition(0.22f * rs.width, (achievements ? 0.5f : 0.67f) * rs.height);
            row->addChild(title, 5);
        }
        // Stored even when no label could be made, so code that uses rowTitles or rowValues has to
        // check for null.
        rowTitles[k] = title;
        if (achievements) continue;
        Label* value = screen_kit::fontLabel(formatThousands(rowNumber(k)), 1.2f * titleSize);
        if (value) {
            value->setColor(kBlack);
            value->setAnchorPoint({0.f, 0.5f});
            value->setPosition(0.22f * rs.width, 0.33f * rs.height);
            row->addChild(value, 5);
        }
        rowValues[k] = value;
    }
}

// No updateCoinsStatus() call is needed afterwards, since loadBalancePanel() already writes the
// current balance.
void LeaderboardScene::loadCoinsStatus() {
    const bonus::detail::BalancePanel panel =
        bonus::detail::loadBalancePanel(this, visibleSize, kTopControlsZ, kBalancePanelTag);
    balancePanel = panel.panel;
    balanceLabel = panel.label;
}

void LeaderboardScene::updateCoinsStatus() { bonus::detail::updateCoinsStatus(balanceLabel); }

void LeaderboardScene::loadMenuItems() {
    for (int k = 0; k < kRows; ++k) {
        Sprite* row = rowImages[k];
        const Size rs = row->getContentSize();
        const bool achievements = k == kAchievementsRow;
        // k is captured by value, so each button keeps its own row after the loop has moved on.
        MenuItem::Callback onTap = [this, k](MenuItem*) { menuGoShowRow(k); };
        MenuItem* button =
            achievements ? ImageMenuItem::create("badge.png", "badge2.png", onTap)
                         : screen_kit::frameItem("bj_leaderboard_btn1.png", "bj_leaderboard_btn2.png", onTap);
        if (!button) button = screen_kit::imageItem("badge.png", onTap);
        button->setAnchorPoint({1.f, 0.5f});
        button->setPosition((achievements ? 0.977f : 0.97f) * rs.width, 0.5f * rs.height);
        bonus::detail::scaleToHeight(button, 0.7f * rs.height);
        // Each row carries its own menu as a child, which makes the button move with the row when
        // the list scrolls.
        Menu* menu = screen_kit::menuAt(row, 2, kRowMenuTag + k);
        menu->addItem(button, 0, kItemTag);
        rowMenus[k] = menu;
        rowButtons[k] = button;
    }
}

void LeaderboardScene::loadMenuBack() {
    const bonus::detail::BackButton back = bonus::detail::loadBackButton(
        this, visibleSize, kTopControlsZ, kBackMenuTag, [this](MenuItem* item) { menuGoBack(item); });
    backMenu = back.menu;
    backButton = back.button;
}

void LeaderboardScene::menuGoShowRow(int row) {
    // The index goes straight into kRowTable below, so anything outside the table is dropped
    // first.
    if (row < 0 || row >= kRows) return;
    log("QMLOG LeaderboardScene - %s", kRowTable[row].titleKey);
    gameManager->playSoundEffect("sound/MenuSound1.wav");
    if (kRowTable[row].leaderboard)
        plugins::GameService::showLeaderboard(kRowTable[row].leaderboard);
    else
        plugins::GameService::showAchievements();
}

void LeaderboardScene::menuGoBack(MenuItem*) {
    if (leaving_) return;
    // Set before the work starts, so a second tap while the scene is changing does not cache, save
    // and switch again. Nothing here sets it back, as the scene is on its way out.
    leaving_ = true;
    plugins::AdMob::cache("video");
    gameManager->saveUserDefaults();
    gameManager->playSoundEffect("sound/MenuSound1.wav");
    gameManager->runScene(sceneMainMenu2);
}
