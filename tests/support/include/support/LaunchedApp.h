#pragma once
// The app launched on its title menu with the build's placeholder art and an offscreen canvas, as the
// window runs it. Header-only: its users link desktop_sdl and shell, which test_support itself does not.
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "desktop/Offscreen.h"
#include "engine/Engine.h"
#include "shell/GameManager.h"
#include "support/Sandbox.h"

namespace testsupport {

class LaunchedApp {
  public:
    LaunchedApp(const std::string& folderName, engine::Size frame)
        : sandbox_(folderName, Sandbox::Options{memoryBackedTempRoot(), HT_BINARY_DIR "/resources"}) {
        // No display anywhere: the canvas is a software renderer on a surface.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto& d = engine::Director::instance();
        d.setView(std::make_unique<engine::View>("test", frame));
        // The canvas first: labels are measured with real glyphs from the first screen on.
        canvas_ =
            desktop::OffscreenCanvas::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
        if (!canvas_) return;
        // Past the update notice, so the title itself is on top.
        GameManager::sharedGameManager()->setShowUpdate(false);
        app_ = std::make_unique<AppDelegate>();
        launched_ = app_->applicationDidFinishLaunching();
        if (launched_) d.runFor(1.0);
    }

    ~LaunchedApp() {
        // The canvas and the scenes go before the app object that built them.
        canvas_.reset();
        sandbox_.clearScenes();
        app_.reset();
    }

    LaunchedApp(const LaunchedApp&) = delete;
    LaunchedApp& operator=(const LaunchedApp&) = delete;

    /// Whether the canvas exists (or was let go) and the app said it launched.
    bool launched() const { return (canvas_ || canvasReleased_) && launched_; }
    /// Lets the canvas go, for a caller that draws through a window of its own: the app in a window has
    /// no offscreen frame beside its own.
    void releaseCanvas() {
        canvas_.reset();
        canvasReleased_ = true;
    }
    desktop::OffscreenCanvas& canvas() { return *canvas_; }
    desktop::OffscreenCanvas* canvasOrNull() { return canvas_.get(); }
    Sandbox& sandbox() { return sandbox_; }

  private:
    Sandbox sandbox_;
    std::unique_ptr<desktop::OffscreenCanvas> canvas_;
    std::unique_ptr<AppDelegate> app_;
    bool launched_ = false;
    bool canvasReleased_ = false;
};

}  // namespace testsupport
