/*
 * Base of the coin screens: a scrolling earn section with a follow and a share reward, and the
 * taps and Facebook call-backs that pay them. initCoinScreen has to run first, since it sets the
 * manager, the sizes and the atlases that loadScrollView and the row builders read. A follow tap
 * holds the coins at once and a timer credits them; a share passes through login if needed, then
 * the dialog, whose call-back ends in payShare. Both routes report a payment to the derived screen
 * through onRewardCredited.
 */
#include "bonus/CoinScreen.h"

#include <algorithm>

#include "ScreenParts.h"
#include "bonus/BonusRules.h"
#include "screen_kit/Fallbacks.h"
#include "screen_kit/Panels.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"

using namespace engine;

namespace {
constexpr Color3B kBlack{0, 0, 0};
}  // namespace

CoinScreen::~CoinScreen() {
    // Once gone the screen hears no more call-backs, and a follow reward still on its way is paid.
    plugins::AdMob::removeListener(this);
    plugins::Facebook::removeListener(this);
    // Credits without going through addFBCoins: the sound and the hiding belong to a live screen,
    // and the derived part that implements onRewardCredited is already destroyed here.
    if (likeCoins_.awardInFlight() > 0) likeCoins_.creditAward();
}

void CoinScreen::initCoinScreen(bool offerShare) {
    gameManager = GameManager::sharedGameManager();
    showShare = offerShare;
    shareAfterLogin = false;
    rewardPending = false;
    plugins::AdMob::setListener(this);
    plugins::Facebook::setListener(this);

    const Director& director = Director::instance();
    visibleSize = director.getVisibleSize();
    visibleOrigin = director.getVisibleOrigin();
    bonus::detail::loadAtlases({"Multihand_Template.plist", "Multihand_Game.plist", "chipsAtlasBJ.plist",
                                bonus::detail::wrenfoldAtlas()});
}

void CoinScreen::loadScrollView(float topMargin) {
    const float w = visibleSize.width, h = visibleSize.height;
    scrollView = ScrollView::create();
    scrollView->setDirection(ScrollView::Direction::Vertical);
    scrollView->setContentSize({w, style_.viewHeight * h});
    scrollView->setBounceEnabled(true);
    scrollView->setAnchorPoint({0.5f, 1.f});
    scrollView->setPosition(visibleOrigin.x + 0.5f * w, visibleOrigin.y + style_.viewTop * h);
    addChild(scrollView, 2, kScrollViewTag);

    loadEarnSection();

    // The content holds the section below the free margin, and scrolls when it is taller than the view.
    float bottom = 0;
    for (Node* n : std::initializer_list<Node*>{earnHeader, likePanel, sharePanel})
        if (n) bottom = std::min(bottom, n->getPositionY() - n->getContentSize().height);
    // With a 400 high view, h 600, topMargin 20 and bottom -500 this is max(400, 20 + 500 + 12) =
    // 532, so the content scrolls.
    const float height = std::max(style_.viewHeight * h, topMargin - bottom + 0.02f * h);
    scrollView->setInnerContainerSize({w, height});
    // The section was laid out downward from 0, so the shift leaves the header topMargin below the
    // content's top: with height 532 and margin 20 it lands at 512.
    for (Node* n : std::initializer_list<Node*>{earnHeader, likePanel, sharePanel})
        if (n) n->setPositionY(n->getPositionY() + height - topMargin);
}

// top goes in as this sprite's upper edge and comes back as the next one's: a 100 high frame at 0
// leaves -110. The order of the calls is therefore the order on the screen.
Sprite* CoinScreen::addSectionSprite(const char* frame, int tag, float& top) {
    Sprite* s = screen_kit::frameSprite(frame);
    s->setAnchorPoint({0.5f, 1.f});
    s->setPosition(0.5f * scrollView->getContentSize().width, top);
    scrollView->addChild(s, 1, tag);
    top -= 1.1f * s->getContentSize().height;
    return s;
}

void CoinScreen::loadEarnSection() {
    const bool like = gameManager->getShowFacebook();
    // With neither reward on offer no header is built either; the loops over these nodes skip
    // null.
    if (!like && !showShare) return;

    // Laid out downward from 0; loadScrollView moves the section to the top of the content.
    float top = 0;
    earnHeader = addSectionSprite("bj_store-item_category-earn.png", kEarnHeaderTag, top);
    if (like)
        likePanel = addSectionSprite(showShare ? "bj_store-item_middle.png" : "bj_store-item_bottom.png",
                                     kLikePanelTag, top);
    if (showShare) sharePanel = addSectionSprite("bj_store-item_bottom.png", kSharePanelTag, top);

    // The text sizes follow the middle row's frame, whichever rows are built.
    float rowHeight = screen_kit::frameSprite("bj_store-item_middle.png")->getContentSize().height;
    // A frame without height would give texts of size 0; 40 gives a base size of 10.8.
    if (rowHeight <= 0) rowHeight = 40.f;
    const float base = 0.27f * rowHeight;

    if (likePanel) {
        const Size ps = likePanel->getContentSize();
        likeIcon = screen_kit::frameSprite("item-fb_like.png");
        likeIcon->setAnchorPoint({1.f, 0.5f});
        likeIcon->setPosition(0.23f * ps.width, 0.5f * ps.height);
        likeIcon->setScale(0.6f);
        likePanel->addChild(likeIcon, 1);
        addRowTexts(likePanel,
                    {{&likeTitleLabel, LanguageManager::getString("LIKEUSONFACEBOOK"), 0.82f, 0.35f},
                     {&likeRewardLabel, LanguageManager::getString("30FREECOINS"), 1.f, 0.67f}},
                    base);
        likeButton = addRowButton(likePanel, kLikeMenuTag, likeMenu, likeFreeLabel,
                                  [this](MenuItem* item) { menuGoBuyFREE(item); });
    }
    if (sharePanel) {
        const Size ps = sharePanel->getContentSize();
        shareIcon = Sprite::create("shareIcon.png");
        // An empty sprite gives the calls below a node when the image fails to load, and the
        // height test keeps the scaling from dividing by 0.
        if (!shareIcon) shareIcon = Sprite::createEmpty();
        shareIcon->setAnchorPoint({0.f, 0.5f});
        shareIcon->setPosition(0.02f * ps.width, 0.5f * ps.height);
        const float iconHeight = shareIcon->getContentSize().height;
        if (iconHeight > 0) shareIcon->setScale(0.5f * ps.height * sharePanel->getScaleY() / iconHeight);
        sharePanel->addChild(shareIcon, 1);
        // Built ahead of the other texts because this label's height places the count: 20 high in
        // a 100 high row gives 0.70 - 0.146 = 0.554.
        addRowTexts(sharePanel, {{&shareRewardLabel, LanguageManager::getString("88FREECOINS"), 1.f, 0.70f}},
                    base);
        // The count sits under the reward text by most of that text's height.
        const float countY =
            0.70f - (shareRewardLabel ? 0.73f * shareRewardLabel->getContentSize().height / ps.height : 0.f);
        addRowTexts(sharePanel,
                    {{&shareCountLabel,
                      bonus::shareCountText(LanguageManager::getString("ONCE_PER_DAY"),
                                            gameManager->getTotalShares()),
                      0.55f, countY},
                     {&shareTitleLabel, LanguageManager::getString("SHAREUSONFACEBOOK"), 0.82f, 0.26f}},
                    base);
        shareButton = addRowButton(sharePanel, kShareMenuTag, shareMenu, shareFreeLabel,
                                   [this](MenuItem* item) { menuGoShare(item); });
    }
}

void CoinScreen::addRowTexts(Sprite* panel, std::initializer_list<RowText> texts, float baseSize) {
    const Size ps = panel->getContentSize();
    for (const RowText& t : texts) {
        Label* label = screen_kit::fontLabel(t.text, t.size * baseSize);
        *t.label = label;
        // The null has been stored in the caller's pointer all the same, so hideAll can skip that
        // label.
        if (!label) continue;
        label->setColor(kBlack);
        label->setAlignment(HAlign::Left, VAlign::Top);
        label->setAnchorPoint({0.f, 0.5f});
        label->setPosition(0.28f * ps.width, t.y * ps.height);
        panel->addChild(label, 5);
    }
}

// menu and caption come back through the references. Call it after addRowTexts: only labels
// already on the panel are fitted to the room left of the button.
MenuItem* CoinScreen::addRowButton(Sprite* panel, int menuTag, Menu*& menu, Label*& caption,
                                   MenuItem::Callback onTap) {
    const Size ps = panel->getContentSize();
    MenuItem* button = screen_kit::frameItem("lir_store_btn1.png", "lir_store_btn2.png", std::move(onTap));
    button->setAnchorPoint({1.f, 0.5f});
    button->setPosition(0.97f * ps.width, 0.5f * ps.height);
    const Size bs = button->getContentSize();
    caption = screen_kit::fontLabel("FREE", 1.3f * 0.34f * (bs.height > 0 ? bs.height : 30.f));
    if (caption) {
        caption->setColor(kBlack);
        caption->setAnchorPoint({1.f, 0.5f});
        caption->setPosition(0.92f * bs.width, 0.45f * bs.height);
        button->addChild(caption, 5);
    }
    menu = screen_kit::menuAt(panel, 2, menuTag);
    menu->addItem(button, 0, kItemTag);
    // The row's texts end before the button, however long their language writes them.
    const float room = button->getPositionX() - bs.width * button->getScaleX() - 0.30f * ps.width;
    // For a 400 wide row and a 100 wide button at scale 1 the room is 388 - 100 - 120 = 168. Texts
    // start at 112 and so end by 280, 8 short of the button's left edge. The caption is a child of
    // the button, not of the panel, and is not fitted.
    for (Node* child : panel->getChildren())
        if (auto* label = dynamic_cast<Label*>(child)) screen_kit::fitTextToWidth(label, room);
    return button;
}

void CoinScreen::hideAll(std::initializer_list<Node*> nodes) {
    for (Node* n : nodes)
        if (n) n->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// follow reward

void CoinScreen::menuGoBuyFREE(MenuItem*) {
    // Until addFBCoins runs, further taps only open the page: they neither hold a second award nor
    // restart the timer.
    if (!rewardPending) {
        rewardPending = true;
        // Decided now: the flag and the held coins reach the store in one save, so the reward is
        // neither lost nor paid twice whatever ends the app before it lands.
        if (gameManager->getShowFacebook()) {
            gameManager->setShowFacebook(false);
            likeCoins_.holdAward(bonus::kLikeReward);
        }
        // Scheduled even when nothing was held, so that addFBCoins clears rewardPending in either
        // case.
        scheduleOnce([this](float dt) { addFBCoins(dt); }, "addFBCoins", style_.likeRewardDelay);
    }
    if (Application* app = Application::instance())
        app->openURL(bonus::detail::configText(Setting::SocialPageURL));
}

void CoinScreen::addFBCoins(float) {
    unschedule("addFBCoins");
    rewardPending = false;
    // Zero when the tap found the follow flag already cleared: then there is nothing to pay, and
    // the row stays.
    if (likeCoins_.awardInFlight() == 0) return;
    likeCoins_.creditAward();
    gameManager->playSoundEffect("sound/coins.mp3");
    onRewardCredited();
    hideAll({likePanel, likeIcon, earnHeader, likeTitleLabel, likeRewardLabel});
}

void CoinScreen::menuGoURL(MenuItem*) {
    gameManager->playSoundEffect("sound/MenuSound1.wav");
    if (Application* app = Application::instance())
        app->openURL(bonus::detail::configText(Setting::SocialPageURL));
}

// ---------------------------------------------------------------------------------------------
// share reward

plugins::ShareInfo CoinScreen::sharePost() {
    plugins::ShareInfo post;
    post.type = plugins::ShareInfo::kLinkShare;
    post.link = bonus::detail::configText(Setting::StorePageURL);
    post.title = "Vellatra FREE";
    post.text = "3 Card Poker, 4 Card Poker, Let It Ride, Blackjack, Red Dog Poker";
    post.image = bonus::detail::configText(Setting::SharePictureURL);
    return post;
}

void CoinScreen::menuGoShare(MenuItem*) {
    if (plugins::Facebook::isLoggedIn()) {
        openShareDialog();
        return;
    }
    // Set before login(), so a call-back that arrives during the call already finds the waiting
    // share.
    shareAfterLogin = true;
    plugins::Facebook::login();
}

void CoinScreen::goShare() {
    // Cleared first, so another login call-back cannot open a second dialog for the same tap.
    shareAfterLogin = false;
    openShareDialog();
}

void CoinScreen::openShareDialog() {
    // Set before share(), so a result that arrives within the call is still matched to a dialog.
    shareStarted_ = true;
    plugins::Facebook::share(sharePost());
}

void CoinScreen::onLogin(bool isLogin, const std::string&) {
    log("QMLOG onLogin login = %d", isLogin ? 1 : 0);
    // A waiting share opens whatever the login said; the dialog itself answers for the outcome.
    if (shareAfterLogin) goShare();
}

void CoinScreen::onSharedSuccess(const std::string&) { payShare("QMLOG onSharedSuccess "); }

void CoinScreen::onSharedCancel() { payShare("QMLOG onSharedCancel "); }

void CoinScreen::onSharedFailed(const std::string&) {
    shareStarted_ = false;
    log("QMLOG onSharedFailed ");
}

void CoinScreen::payShare(const char* logLine) {
    // Taken and cleared before anything else, so one dialog pays once at most: a repeated
    // call-back finds false.
    const bool started = shareStarted_;
    shareStarted_ = false;
    const bonus::CalendarDay today = GameManager::localDay();
    // The rule is asked again at payment, since the day or the count may have changed after the
    // row was built.
    if (started && bonus::shareOffered(today, gameManager->getLastShareDay(), gameManager->getLastShareDate(),
                                       gameManager->getTotalShares())) {
        // Both forms of the day are kept: dayIsNew goes by the full stamp and falls back on the
        // day of the month when the stamp is no valid date.
        gameManager->setLastShareDay(today.mday);
        gameManager->setLastShareDate(bonus::dateStamp(today));
        gameManager->incrementTotalShares();
        coins::award(bonus::kShareReward);
        // The coins, the day and the count that guard them, in one save.
        gameManager->saveUserDefaults();
        gameManager->playSoundEffect("sound/coins.mp3");
        onRewardCredited();
        if (shareButton) shareButton->setEnabled(false);
        hideAll({sharePanel, shareIcon, shareMenu, shareTitleLabel, shareRewardLabel, shareCountLabel});
    }
    log("%s", logLine);
}

// ---------------------------------------------------------------------------------------------
// call-backs that only log

void CoinScreen::onAPI(const std::string&, const std::string&) { log("QMLOG onAPI "); }
void CoinScreen::onPermission(bool, const std::string&) { log("QMLOG onPermission "); }
void CoinScreen::onFetchFriends(bool, const std::string&) { log("QMLOG onFetchFriends "); }
void CoinScreen::onRequestInvitableFriends(const std::string&) {}
void CoinScreen::onInviteFriendsWithInviteIdsResult(bool, const std::string&) {
    log("QMLOG onInviteFriendsWithInviteIdsResult ");
}
void CoinScreen::onInviteFriendsResult(bool, const std::string&) { log("QMLOG onInviteFriendsResult "); }
void CoinScreen::onGetUserInfo(const std::string&) { log("QMLOG onGetUserInfo "); }
