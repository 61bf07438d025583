/*
 * Polls the settings store from a director tick hook and puts up a notice in the running scene
 * once a write has failed. The hook and the notice's tap callback share one flag, which outlives
 * any single scene and ends the watch when the notice is closed.
 */
#include "app/SaveNotice.h"

#include <memory>

#include "engine/Engine.h"
#include "screen_kit/Panels.h"
#include "shell/LanguageManager.h"

namespace app {

namespace {

constexpr const char* kHookKey = "saveNotice";
// Above every screen's own panels and menus.
constexpr screen_kit::PullOutStyle kNoticeStyle{"lir_gp-pullout.png", {0.5f, 0.5f}, 1.f, 10000, 0.055f};

void showOn(engine::Scene* scene, const std::shared_ptr<bool>& closed) {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Multihand_Template.plist");
    const screen_kit::PullOut notice = screen_kit::buildPullOut(
        scene, engine::Director::instance().getVisibleSize(), kNoticeStyle,
        LanguageManager::getString("PROGRESS_NOT_SAVED"), [closed](engine::MenuItem* item) {
            // The item can be tapped again while it shrinks; only the first tap gets through.
            if (*closed) return;
            *closed = true;
            screen_kit::playTapSound();
            screen_kit::shrinkAway(item);
            // An empty hook under the same key ends the polling.
            engine::Director::instance().setTickHook(kHookKey, nullptr);
        });
    notice.menu->setTag(kSaveNoticeTag);
    if (notice.panel) notice.panel->setTag(1);
    engine::log("QMLOG SaveNotice - progress cannot be saved; the player is told");
}

}  // namespace

void watchForFailedSaves() {
    auto closed = std::make_shared<bool>(false);
    engine::Director::instance().setTickHook(kHookKey, [closed](double) {
        if (*closed || !engine::Settings::instance().writeFailed()) return;
        engine::Director& d = engine::Director::instance();
        engine::Scene* scene = d.getRunningScene();
        // These cases are only put off: the next tick asks again. The tag test keeps it to one
        // notice per scene.
        if (!scene || d.isInTransition() || scene->getChildByTag(kSaveNoticeTag)) return;
        showOn(scene, closed);
    });
}

}  // namespace app
