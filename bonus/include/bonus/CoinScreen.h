#pragma once
// What the coin screen and the one-hand table's overlay share: the earn section in a scrolling column
// (the one-time social-page reward and the daily share reward), the rewards themselves and the
// plug-in call-backs. A reward is decided at the tap (the follow) or at the share's answer, saved
// with the flag, day and count that guard it, and a follow reward still on its way when the screen
// goes is credited then.
#include <initializer_list>
#include <string>

#include "bonus/LoggedAdListener.h"
#include "engine/Engine.h"
#include "plugins/Facebook.h"
#include "screen_kit/RoundCoins.h"

class GameManager;

class CoinScreen : public engine::Layer, public bonus::LoggedAdMobListener, public plugins::FacebookListener {
  public:
    ~CoinScreen() override;

    // Tags for the scripted host and the tests; each menu's item is kItemTag.
    static constexpr int kBackMenuTag = 410;  ///< the back button (the overlay's close button)
    static constexpr int kBalancePanelTag = 420;
    static constexpr int kScrollViewTag = 430;
    static constexpr int kEarnHeaderTag = 431;
    static constexpr int kLikePanelTag = 432;
    static constexpr int kSharePanelTag = 433;
    static constexpr int kLikeMenuTag = 440;
    static constexpr int kShareMenuTag = 450;
    static constexpr int kItemTag = 1;

    /// The like button: the follow reward is decided and held, paid after the screen's delay; the
    /// maker's social page opens (again on every tap).
    void menuGoBuyFREE(engine::MenuItem* sender);
    /// The follow reward lands: credited, the like row hidden.
    void addFBCoins(float dt);
    /// The share button: the share dialog at once when logged in, else after a login.
    void menuGoShare(engine::MenuItem* sender);
    /// Opens the share dialog with the share post.
    void goShare();
    /// Opens the maker's social page with the tap sound.
    void menuGoURL(engine::MenuItem* sender);
    /// The post the share dialog gets.
    static plugins::ShareInfo sharePost();

    // Social call-backs.
    void onLogin(bool isLogin, const std::string& msg) override;
    void onSharedSuccess(const std::string& message) override;
    void onSharedFailed(const std::string& message) override;
    void onSharedCancel() override;
    void onAPI(const std::string& key, const std::string& jsonData) override;
    void onPermission(bool isLogin, const std::string& msg) override;
    void onFetchFriends(bool ok, const std::string& msg) override;
    void onRequestInvitableFriends(const std::string& json) override;
    void onInviteFriendsWithInviteIdsResult(bool result, const std::string& msg) override;
    void onInviteFriendsResult(bool result, const std::string& msg) override;
    void onGetUserInfo(const std::string& json) override;

    bool isRewardPending() const { return rewardPending; }
    bool isShareShown() const { return showShare; }
    bool isShareWaitingForLogin() const { return shareAfterLogin; }
    engine::MenuItem* getLikeButton() const { return likeButton; }
    engine::MenuItem* getShareButton() const { return shareButton; }
    engine::Sprite* getLikePanel() const { return likePanel; }
    engine::Sprite* getSharePanel() const { return sharePanel; }
    engine::Sprite* getEarnHeader() const { return earnHeader; }
    engine::Label* getShareCountLabel() const { return shareCountLabel; }
    engine::ScrollView* getScrollView() const { return scrollView; }

  protected:
    /// What differs between the coin screen and the overlay.
    struct Style {
        float likeRewardDelay;  ///< seconds from the like tap to the reward
        float viewHeight;       ///< the scroll view's height, a fraction of the visible height
        float viewTop;          ///< its top edge, a fraction of the visible height
    };
    /// The ad call-backs of both screens write the coin screen's lines.
    explicit CoinScreen(const Style& style)
        : bonus::LoggedAdMobListener("QMLOG StoreSceneon "), style_(style) {}

    /// The shared start of init(): the GameManager, the share decision, the listeners, the atlases.
    void initCoinScreen(bool offerShare);
    /// The scroll view; `topMargin` points of its content stay free above the earn header.
    void loadScrollView(float topMargin);
    /// The earn header and the rows of the offers (panels, icons, texts, buttons).
    void loadEarnSection();
    /// A reward reached the balance: the coin screen shows it, the overlay leaves it to the table.
    virtual void onRewardCredited() {}

    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    engine::Sprite* earnHeader = nullptr;
    engine::Sprite* likePanel = nullptr;
    engine::Sprite* sharePanel = nullptr;
    engine::Label* likeTitleLabel = nullptr;
    engine::Label* likeRewardLabel = nullptr;
    engine::Label* shareTitleLabel = nullptr;
    engine::Label* shareRewardLabel = nullptr;
    engine::Label* shareCountLabel = nullptr;
    engine::Label* likeFreeLabel = nullptr;
    engine::Label* shareFreeLabel = nullptr;
    engine::Sprite* likeIcon = nullptr;
    engine::Sprite* shareIcon = nullptr;
    engine::Menu* likeMenu = nullptr;
    engine::Menu* shareMenu = nullptr;
    engine::MenuItem* likeButton = nullptr;
    engine::MenuItem* shareButton = nullptr;
    bool rewardPending = false;
    bool showShare = false;
    bool shareAfterLogin = false;
    engine::ScrollView* scrollView = nullptr;
    GameManager* gameManager = nullptr;

  private:
    /// One element of the earn section, its top edge at `top`; `top` moves 1.1 of its height down.
    engine::Sprite* addSectionSprite(const char* frame, int tag, float& top);
    /// The texts of a row, children of its panel (size in units of the base text size).
    struct RowText {
        engine::Label** label;
        std::string text;
        float size;
        float y;  ///< fraction of the panel's height
    };
    void addRowTexts(engine::Sprite* panel, std::initializer_list<RowText> texts, float baseSize);
    /// A row's "FREE" button in its own menu on the panel.
    engine::MenuItem* addRowButton(engine::Sprite* panel, int menuTag, engine::Menu*& menu,
                                   engine::Label*& caption, engine::MenuItem::Callback onTap);
    /// Hides every node given (nulls skipped).
    static void hideAll(std::initializer_list<engine::Node*> nodes);
    /// The share dialog answered success or cancel: the reward when this screen opened the dialog and
    /// every guard of the offer holds.
    void payShare(const char* logLine);
    void openShareDialog();

    Style style_;
    /// The follow reward from its decision until it is credited.
    screen_kit::RoundCoins likeCoins_;
    /// This screen opened the share dialog and its answer has not come.
    bool shareStarted_ = false;
};
