#include "bonus/StoreSceneLIR1Hand.h"

#include "shell/Coins.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"

using namespace engine;

Scene* StoreSceneLIR1Hand::createScene() { return shell::createSceneWith<StoreSceneLIR1Hand>(); }

StoreSceneLIR1Hand* StoreSceneLIR1Hand::create() { return shell::createScreen<StoreSceneLIR1Hand>(); }

StoreSceneLIR1Hand::~StoreSceneLIR1Hand() {
    // Once destroyed the overlay must hear no more plug-in call-backs.
    plugins::AdMob::removeListener(this);
    plugins::Facebook::removeListener(this);
}

bool StoreSceneLIR1Hand::init() {
    if (!Layer::init()) return false;
    gameManager = GameManager::sharedGameManager();
    rewardPending = false;
    plugins::AdMob::setListener(this);
    plugins::Facebook::setListener(this);

    Director& director = Director::instance();
    visibleSize = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    auto& frames = SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("Multihand_Template.plist");
    frames.addSpriteFramesWithFile("Multihand_Game.plist");
    frames.addSpriteFramesWithFile("chipsAtlasBJ.plist");
    frames.addSpriteFramesWithFile(gameManager->getWideBanner() ? "BJ_wrenfold_Template-hd.plist"
                                                                : "BJ_wrenfold_Template-hd2.plist");

    pulloutBackground = Sprite::createWithSpriteFrameName("lir_gp-pullout.png");
    if (pulloutBackground) {
        const Size s = pulloutBackground->getContentSize();
        if (s.width > 0 && s.height > 0)
            pulloutBackground->setScale(visibleSize.width / s.width, 1.1f * visibleSize.height / s.height);
        pulloutBackground->setAnchorPoint({0.5f, 0.5f});
        pulloutBackground->setPosition(origin.x + 0.5f * visibleSize.width, origin.y + 0.5f * visibleSize.height);
        addChild(pulloutBackground, 0);
    } else {
        log("QMLOG StoreSceneLIR1Hand - the pull-out background is missing");
    }

    loadMenuItems();
    loadMenuBack();

    // Grows about the screen's centre each time it opens.
    setContentSize(visibleSize);
    setAnchorPoint({0.5f, 0.5f});
    setScale(0.1f);
    runAction(scaleTo(0.5, 1.f));
    return true;
}

void StoreSceneLIR1Hand::loadMenuItems() {
    if (!gameManager->getShowFacebook()) return;
    const float w = visibleSize.width, h = visibleSize.height;
    const std::string font = LanguageManager::getString("FONT");

    earnHeader = Sprite::createWithSpriteFrameName("bj_store-item_category-earn.png");
    float top = 0.85f * h;
    if (earnHeader) {
        earnHeader->setAnchorPoint({0.5f, 1.f});
        earnHeader->setPosition(0.5f * w, top);
        addChild(earnHeader, 5);
        top -= 1.1f * earnHeader->getContentSize().height;
    }
    likePanel = Sprite::createWithSpriteFrameName("bj_store-item_bottom.png");
    if (!likePanel) {
        log("QMLOG StoreSceneLIR1Hand - the like panel is missing");
        return;
    }
    likePanel->setAnchorPoint({0.5f, 1.f});
    likePanel->setPosition(0.5f * w, top);
    addChild(likePanel, 5);
    const Size panel = likePanel->getContentSize();

    likeIcon = Sprite::createWithSpriteFrameName("item-fb_like.png");
    if (likeIcon) {
        likeIcon->setAnchorPoint({1.f, 0.5f});
        likeIcon->setPosition(0.23f * panel.width, 0.5f * panel.height);
        likeIcon->setScale(0.6f);
        likePanel->addChild(likeIcon, 5);
    }
    const float base = 0.27f * panel.height;
    likeTitleLabel = Label::createWithTTF(LanguageManager::getString("LIKEUSONFACEBOOK"), font, 0.82f * base);
    likeRewardLabel = Label::createWithTTF(LanguageManager::getString("30FREECOINS"), font, base);
    const std::pair<Label*, float> rows[] = {{likeTitleLabel, 0.35f}, {likeRewardLabel, 0.67f}};
    for (auto [label, y] : rows) {
        if (!label) continue;
        label->setColor({0, 0, 0});
        label->setAnchorPoint({0.f, 0.5f});
        label->setPosition(0.28f * panel.width, y * panel.height);
        likePanel->addChild(label, 5);
    }

    Sprite* normal = Sprite::createWithSpriteFrameName("lir_store_btn1.png");
    Sprite* pressed = Sprite::createWithSpriteFrameName("lir_store_btn2.png");
    likeButton = SpriteMenuItem::create(normal, pressed, [this](MenuItem* item) { menuGoBuyFREE(item); });
    if (likeButton) {
        likeButton->setAnchorPoint({1.f, 0.5f});
        likeButton->setPosition(0.97f * panel.width, 0.5f * panel.height);
        const Size b = likeButton->getContentSize();
        if (Label* caption = Label::createWithTTF("FREE", font, 1.3f * 0.34f * b.height)) {
            caption->setColor({0, 0, 0});
            caption->setAnchorPoint({1.f, 0.5f});
            caption->setPosition(0.92f * b.width, 0.45f * b.height);
            likeButton->addChild(caption, 5);
        }
        likeMenu = Menu::create({likeButton});
        likeMenu->setPosition(0, 0);
        likePanel->addChild(likeMenu, 2);
    }
}

void StoreSceneLIR1Hand::loadMenuBack() {
    auto* item = ImageMenuItem::create("ms-btn-close.png", "ms-btn-close_pressed.png",
                                       [this](MenuItem* sender) { menuGoBack(sender); });
    if (!item) {
        log("QMLOG StoreSceneLIR1Hand - the close button is missing");
        return;
    }
    closeButton = item;
    closeButton->setAnchorPoint({0.5f, 0.5f});
    closeMenu = Menu::create({closeButton});
    closeMenu->setPosition(0, 0);
    if (pulloutBackground) {
        const Size s = pulloutBackground->getContentSize();
        closeButton->setPosition(0.89f * s.width, 0.89f * s.height);
        pulloutBackground->addChild(closeMenu, 12);
    } else {
        closeButton->setPosition(0.89f * visibleSize.width, 0.89f * visibleSize.height);
        addChild(closeMenu, 12);
    }
}

void StoreSceneLIR1Hand::menuGoBack(MenuItem*) {
    // A close asked for while the reward is on its way is dropped; the player taps again after it.
    if (rewardPending) return;
    gameManager->playSoundEffect("sound/MenuSound1.wav");
    gameManager->setHideStore(true);
}

void StoreSceneLIR1Hand::menuGoBuyFREE(MenuItem*) {
    if (!rewardPending) scheduleOnce([this](float dt) { addFBCoins(dt); }, "addFBCoins", kLikeRewardDelay);
    rewardPending = true;
    Application* app = Application::instance();
    if (app) app->openURL(kSocialPageURL);
}

void StoreSceneLIR1Hand::addFBCoins(float) {
    unschedule("addFBCoins");
    rewardPending = false;
    if (!gameManager->getShowFacebook()) return;
    coins::award(kLikeReward);
    gameManager->setShowFacebook(false);
    gameManager->saveUserDefaults();
    gameManager->playSoundEffect("sound/coins.mp3");
    for (Node* n : std::initializer_list<Node*>{likePanel, likeIcon, earnHeader, likeTitleLabel, likeRewardLabel})
        if (n) n->setVisible(false);
}
