#include "bonus/StoreSceneLIR1Hand.h"

#include "bonus/BonusRules.h"
#include "screen_kit/Colours.h"
#include "screen_kit/Fallbacks.h"
#include "screen_kit/Panels.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

using namespace engine;

namespace {
constexpr float kViewHeight = 0.8f;
constexpr float kViewTop = 0.9f;
constexpr int kCloseMenuZ = 12;
constexpr float kPulloutHeight = 0.96f;           // of the screen's height
constexpr float kCloseButtonFromCentre = 0.429f;  // of the screen's height, up from its centre
static_assert(StoreSceneLIR1Hand::kLikeReward == bonus::kLikeReward);
}  // namespace

StoreSceneLIR1Hand::StoreSceneLIR1Hand() : CoinScreen({kLikeRewardDelay, kViewHeight, kViewTop}) {}

Scene* StoreSceneLIR1Hand::createScene() { return shell::createSceneWith<StoreSceneLIR1Hand>(); }

StoreSceneLIR1Hand* StoreSceneLIR1Hand::create() { return shell::createScreen<StoreSceneLIR1Hand>(); }

bool StoreSceneLIR1Hand::init() {
    if (!Layer::init()) return false;
    // The overlay never offers a share, whatever the date and the counters say.
    initCoinScreen(false);
    const float w = visibleSize.width, h = visibleSize.height;

    pulloutBackground = screen_kit::frameSprite("lir_gp-pullout.png");
    const Size ps = pulloutBackground->getContentSize();
    // Its whole rim shows: a background taller than the screen would cut its top and bottom edges.
    if (ps.width > 0 && ps.height > 0)
        pulloutBackground->setScale(w / ps.width, kPulloutHeight * h / ps.height);
    pulloutBackground->setAnchorPoint({0.5f, 0.5f});
    pulloutBackground->setPosition(visibleOrigin.x + 0.5f * w, visibleOrigin.y + 0.5f * h);
    addChild(pulloutBackground, 0);

    loadScrollView(0.04f * h);

    // The close button follows the background's scale, near its top-right corner.
    closeMenu = screen_kit::menuAt(pulloutBackground, kCloseMenuZ, kBackMenuTag);
    closeButton = ImageMenuItem::create("ms-btn-close.png", "ms-btn-close_pressed.png",
                                        [this](MenuItem* item) { menuGoBack(item); });
    if (!closeButton)
        closeButton = screen_kit::imageItem("ms-btn-close.png", [this](MenuItem* item) { menuGoBack(item); });
    closeButton->setAnchorPoint({0.5f, 0.5f});
    // It stays where it stood over a background 1.1 screens high: above the list, whose view takes
    // the touches below its top.
    const float sy = pulloutBackground->getScaleY();
    closeButton->setPosition(0.89f * ps.width,
                             sy > 0 ? 0.5f * ps.height + kCloseButtonFromCentre * h / sy : 0.89f * ps.height);
    closeMenu->addItem(closeButton, 0, kItemTag);

    // Grows about the screen's centre each time it opens.
    setContentSize(visibleSize);
    setAnchorPoint({0.5f, 0.5f});
    setScale(0.1f);
    runAction(scaleTo(0.5, 1.f));
    return true;
}

void StoreSceneLIR1Hand::menuGoBack(MenuItem*) {
    // A close asked for while the reward is on its way is dropped; the player taps again after it.
    if (isRewardPending()) return;
    gameManager->playSoundEffect("sound/MenuSound1.wav");
    gameManager->setHideStore(true);
}

void StoreOverlay::load() {
    const Director& director = Director::instance();
    const Size visible = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    if (!dimmer_) {
        dimmer_ = Sprite::create("ms-tintable_speck.jpg");
        if (!dimmer_) dimmer_ = Sprite::createEmpty();
        dimmer_->setAnchorPoint({0.5f, 0.5f});
        dimmer_->setPosition(0.5f * visible.width + origin.x, 0.5f * visible.height + origin.y);
        const Size s = dimmer_->getContentSize();
        if (s.width > 0 && s.height > 0)
            dimmer_->setScale(visible.width / s.width, visible.height / s.height);
        dimmer_->setColor(screen_kit::kBlack);
        dimmer_->setOpacity(180);
        auto listener = std::make_unique<TouchListener>();
        listener->swallowTouches = true;
        Sprite* dimmer = dimmer_;
        listener->onTouchBegan = [dimmer](Touch*) { return dimmer->isVisibleInTree(); };
        dimmer_->addTouchListener(std::move(listener));
        host_.addChild(dimmer_, placement_.dimmerZ);
    }
    dimmer_->setVisible(false);
    if (Scene* overlay = StoreSceneLIR1Hand::createScene()) {
        overlay->setVisible(false);
        host_.addChild(overlay, placement_.overlayZ, placement_.overlayTag);
    }
}

bool StoreOverlay::open() {
    Node* overlay = host_.getChildByTag(placement_.overlayTag);
    if (!overlay) return false;
    open_ = true;
    screen_kit::playTapSound();
    if (dimmer_) dimmer_->setVisible(true);
    overlay->setVisible(true);
    return true;
}

bool StoreOverlay::closeIfAsked() {
    GameManager* gameManager = GameManager::sharedGameManager();
    if (!gameManager->getHideStore()) return false;
    gameManager->setHideStore(false);
    if (dimmer_) dimmer_->setVisible(false);
    if (Node* overlay = host_.getChildByTag(placement_.overlayTag)) {
        overlay->setVisible(false);
        overlay->removeFromParentAndCleanup(true);
    }
    open_ = false;
    return true;
}
