/*
 * Shows a simple screen with a close button, a caption and some pictures, and uses timers to bring
 * up ads. showBannerAd polls until a banner is available, shows it and starts a second timer,
 * whose single run of showAd chooses between AdMob and Chartboost. When a Chartboost ad closes,
 * new ones are requested for later.
 */
#include "shell/HelloWorld.h"

#include "ScreenHelpers.h"
#include "plugins/AdMob.h"
#include "shell/GameManager.h"
#include "shell/SceneSupport.h"

using namespace engine;

Scene* HelloWorld::createScene() { return shell::createSceneWith<HelloWorld>(); }

HelloWorld* HelloWorld::create() { return shell::createScreen<HelloWorld>(); }

HelloWorld::~HelloWorld() { plugins::Chartboost::removeListener(this); }

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    // Must come before Chip_100.png is looked up by its frame name further down.
    SpriteFrameCache::instance().addSpriteFramesWithFile("chipsAtlasBJ.plist");
    plugins::Chartboost::setListener(this);

    const Director& director = Director::instance();
    const Size vs = director.getVisibleSize();
    const Vec2 o = director.getVisibleOrigin();
    const Vec2 centre(o.x + 0.5f * vs.width, o.y + 0.5f * vs.height);

    if (ImageMenuItem* close = ImageMenuItem::create("CloseNormal.png", "CloseSelected.png",
                                                     [this](MenuItem* s) { menuCloseCallback(s); })) {
        close->setAnchorPoint({0.5f, 0.5f});
        const Size s = close->getContentSize();
        // The anchor is the centre, so half the button's size keeps it fully inside the lower
        // right corner: a 40 by 40 button in a 960 wide view with a zero origin sits at 940, 20.
        close->setPosition(o.x + vs.width - 0.5f * s.width, o.y + 0.5f * s.height);
        Menu* menu = Menu::create({close});
        menu->setPosition(0, 0);
        addChild(menu, 1);
    }
    if (Label* caption = Label::createWithTTF("Hello World", "fonts/Marker Felt.ttf", 24)) {
        caption->setAnchorPoint({0.5f, 0.5f});
        caption->setPosition(centre.x, o.y + vs.height - caption->getContentSize().height);
        addChild(caption, 1);
    }
    if (Sprite* picture = Sprite::create("HelloWorld.png")) {
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(centre);
        addChild(picture, 0);
    }
    schedule([this](float dt) { showBannerAd(dt); }, "showBannerAd", 0.5f);
    if (Sprite* table = Sprite::create("4c_m-table_full.png")) {
        table->setAnchorPoint({0.5f, 0.5f});
        table->setPosition(centre);
        shell::detail::stretchTo(table, vs.width, vs.height);
        addChild(table, 0);
    }
    if (Sprite* chip = Sprite::createWithSpriteFrameName("Chip_100.png")) {
        chip->setAnchorPoint({0.5f, 0.5f});
        chip->setPosition(centre);
        addChild(chip, 5);
    }
    return true;
}

void HelloWorld::menuCloseCallback(MenuItem*) { Director::instance().end(); }

void HelloWorld::showBannerAd(float) {
    GameManager* gm = GameManager::sharedGameManager();
    // Returning with the timer still scheduled is what makes this a poll, tried again after 0.5 s.
    if (!gm->isBannerAvailable()) return;
    unschedule("showBannerAd");
    gm->showBannerAd();
    // A repeating timer, but showAd unschedules it at once, so it fires a single time.
    schedule([this](float dt) { showAd(dt); }, "showAd", 1.5f);
}

void HelloWorld::showAd(float) {
    unschedule("showAd");
    // A draw of 8 or more goes to AdMob even if Chartboost has an ad ready; lower draws use AdMob
    // only as the fallback.
    if (Random::intRange(0, 10) >= 8) {
        plugins::AdMob::show("static");
    } else if (plugins::Chartboost::isAvailable(plugins::Chartboost::kLocationDefault)) {
        plugins::Chartboost::show(plugins::Chartboost::kLocationDefault);
    } else {
        plugins::AdMob::show("static");
    }
}

void HelloWorld::onChartboostClose(const std::string&) {
    // Both locations are refilled, whichever one the closed ad came from.
    plugins::Chartboost::cache(plugins::Chartboost::kLocationDefault);
    plugins::Chartboost::cache(plugins::Chartboost::kLocationLevelComplete);
}
