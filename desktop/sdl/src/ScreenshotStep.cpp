/*
 * Gives scripts a "screenshot" step that draws the director's present state offscreen and writes
 * it as a PNG to the path in the step's text. Failures come back as false with a message in
 * `error`.
 */
#include <filesystem>
#include <memory>

#include "FontLibrary.h"
#include "desktop/Offscreen.h"
#include "desktop/ScriptHost.h"
#include "desktop/WindowBackend.h"
#include "engine/Director.h"

namespace desktop {

namespace {

// One canvas for every screenshot of a run, so images stay cached between them.
struct ScreenshotService {
    std::shared_ptr<FontLibrary> fonts =
        FontLibrary::shared();  // labels measure with real glyphs from launch on
    std::unique_ptr<OffscreenCanvas> canvas;

    bool shoot(const std::string& path, std::string& error) {
        engine::Director& d = engine::Director::instance();
        const engine::View* view = d.getView();
        const engine::Size frame = view ? view->getFrameSize() : d.getVisibleSize();
        const int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
        // A changed frame size replaces the canvas. If none can be made the old one is gone too,
        // and the next shot tries again.
        if (!canvas || canvas->width() != w || canvas->height() != h) canvas = OffscreenCanvas::create(w, h);
        if (!canvas) {
            error = "no offscreen canvas of " + std::to_string(w) + "x" + std::to_string(h);
            return false;
        }
        canvas->draw(d);
        const std::filesystem::path file(path);
        std::error_code ec;
        // The error code keeps this from throwing; a folder that could not be made surfaces when
        // savePng() fails.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        if (!canvas->savePng(path)) {
            error = "cannot write " + path;
            return false;
        }
        return true;
    }
};

}  // namespace

void registerScreenshotStep(ScriptHost& host) {
    // Shared because the canvas cannot be copied while a stored step may be: its copies then use
    // one service.
    auto service = std::make_shared<ScreenshotService>();
    host.registerStep("screenshot", [service](ScriptHost&, const ScriptHost::Step& step, std::string& error) {
        if (step.rest.empty()) {
            error = "screenshot wants a file name";
            return false;
        }
        return service->shoot(step.rest, error);
    });
}

}  // namespace desktop
