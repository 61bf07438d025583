/*
 * Brings the program up, carries it through background and foreground, and works out how a frame
 * size maps to layout numbers. Launch runs in a fixed order: plug-in services, the view, the
 * tables' round finishers, the shared GameManager, the scene list, then the numbers from
 * layoutFor, which go to the manager, the view and the director before the first scene runs. The
 * GameManager must exist before the layout step because it receives part of the result. Going to
 * the background stops the animation and writes the settings; coming back only starts the
 * animation again.
 */
#include "app/AppDelegate.h"

#include <cmath>

#include "app/SaveNotice.h"
#include "app/SceneList.h"
#include "engine/Engine.h"
#include "plugins/Plugins.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"

using namespace engine;

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

// Only the ratio and the height matter to the numbers. 1024 x 768 has ratio 1.33, so it is a
// tablet with both scales 1. 1920 x 1080 has ratio 1.78, so it is a phone: scaleYofGame is 1080 /
// 640 = 1.6875 and contentScaleFactor is its inverse, about 0.593.
AppDelegate::Layout AppDelegate::layoutFor(Size frame) {
    // Infinity passes the > 0 tests, so the finite checks are needed too; a zero height would
    // otherwise reach the divisions below.
    const bool usable =
        std::isfinite(frame.width) && std::isfinite(frame.height) && frame.width > 0 && frame.height > 0;
    if (!usable) {
        engine::log("QMLOG AppDelegate - frame %f x %f is unusable, laying out for %.0f x %.0f", frame.width,
                    frame.height, kDefaultFrame.width, kDefaultFrame.height);
        frame = kDefaultFrame;
    }
    Layout layout;
    layout.frame = frame;
    // Below 3:2 the screen counts as a tablet; exactly 3:2 is a phone.
    layout.tablet = frame.width / frame.height < 1.5f;
    layout.layoutHeight = layout.tablet ? 768.f : 640.f;
    layout.scaleYofGame = frame.height / layout.layoutHeight;
    layout.contentScaleFactor = layout.layoutHeight / frame.height;
    // Both folders are listed in either case; only their order depends on the device class.
    layout.searchPaths = layout.tablet ? std::vector<std::string>{"Tablet", "iPhone"}
                                       : std::vector<std::string>{"iPhone", "Tablet"};
    return layout;
}

GLContextAttributes AppDelegate::glContextAttributes() {
    GLContextAttributes attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    return attrs;
}

bool AppDelegate::applicationDidFinishLaunching() {
    plugins::GameService::init();
    plugins::Facebook::init();
    engine::log("QMLOG AppDelegate 1");

    Director& director = Director::instance();
    // A view that is already set is kept, so the frame size read further down need not be
    // kDefaultFrame.
    if (!director.getView()) director.setView(std::make_unique<View>(kWindowTitle, kDefaultFrame));
    director.setAnimationInterval(1.0 / 60.0);

    // The tables' round finishers first: the first GameManager finishes a round the last run left open.
    app::registerTables();
    // First use: builds the deck and loads the settings before any screen exists.
    GameManager* gameManager = GameManager::sharedGameManager();
    // Has to come before runScene below, which gets its screens from the factory installed here.
    app::installSceneList();
    // Art that carries words has a copy per language: every screen shows the player's own.
    SpriteFrameCache::instance().setLanguagePrefix(LanguageManager::getInstance()->framePrefix());
    // A store that cannot write (read-only or full) is told to the player, not only to the log.
    app::watchForFailedSaves();

    View* view = director.getView();
    const Layout layout = layoutFor(view->getFrameSize());
    // The sizes differ only when layoutFor replaced an unusable frame; the view then takes the
    // replacement, so that it agrees with the layout numbers.
    if (!(layout.frame == view->getFrameSize())) view->setFrameSize(layout.frame);
    const float w = layout.frame.width, h = layout.frame.height;
    if (layout.tablet) {
        engine::log("QMLOG setBannerHeight True");
        gameManager->setBannerHeight(true);
    }
    gameManager->setScaleYofGame(layout.scaleYofGame);
    // The design resolution is the frame itself, in frame units; the fit to 768 or 640 is carried
    // by the two scale values instead.
    view->setDesignResolutionSize(w, h);
    searchPaths = layout.searchPaths;
    director.setContentScaleFactor(layout.contentScaleFactor);

    plugins::Chartboost::init();
    plugins::AdMob::init();
    engine::log("QMLOG AppDelegate 2");

    // The test devices are set before the first cache call, so they are in place when an ad is
    // requested.
    plugins::AdMob::setTestDevices(gameManager->getAdTestDevices());
    plugins::AdMob::cache("video");
    plugins::Chartboost::cache(plugins::Chartboost::kLocationDefault);
    plugins::Chartboost::cache(plugins::Chartboost::kLocationLevelComplete);

    engine::log("QMLOG AppDelegate 3");
    const Size design = view->getDesignResolutionSize();
    const Size visible = director.getVisibleSize();
    const Size win = director.getWinSize();
    const float csf = director.getContentScaleFactor();
    engine::log("QMLOG temp_he = %f", h);
    engine::log("QMLOG temp_hw = %f", w);
    engine::log("QMLOG temp_h2 = %f", design.height);
    engine::log("QMLOG temp_w2 = %f", design.width);
    engine::log("QMLOG temp_h3 = %f", visible.height);
    engine::log("QMLOG temp_h4 = %d", view->getRetinaFactor());
    engine::log("QMLOG temp_h5 = %f", win.height);
    engine::log("QMLOG temp_h6 = %f", win.height * csf);
    engine::log("QMLOG temp_w6 = %f", win.width * csf);
    engine::log("QMLOG temp_h7 = %f", win.height);
    engine::log("QMLOG temp_h8 = %f", visible.height);

    gameManager->cacheAdMobBanner();
    engine::log("QMLOG AppDelegate 4");
    engine::log("QMLOG AppDelegate 5");
    // The folder order must be known before runScene builds the first screen and looks for its
    // art.
    Files::instance().setSearchPaths(searchPaths);
    engine::log("QMLOG AppDelegate 6");

    gameManager->runScene(sceneMainMenu1);
    return true;
}

// The settings are written last, so that a value changed by the calls before it would go out as
// well.
void AppDelegate::applicationDidEnterBackground() {
    GameManager::sharedGameManager()->setUpdateFreeCoinTimer(true);
    Director::instance().stopAnimation();
    // The process may be killed in the background without another frame.
    engine::Settings::instance().writePending();
}

void AppDelegate::applicationWillEnterForeground() { Director::instance().startAnimation(); }
