// Frame cost of the app's screens: one fixed tick of update plus the offscreen draw, phone and tablet.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/Offscreen.h"
#include "engine/Engine.h"
#include "plugins/Plugins.h"
#include "shell/AppDelegate.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"

namespace {

namespace fs = std::filesystem;

/// The app launched on its title menu with the build's placeholder art, as the window runs it.
struct App {
    App(int w, int h) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::setLogEcho(false);
        dir = fs::temp_directory_path() / ("bench_screens_" + std::to_string(getpid()));
        fs::create_directories(dir);
        auto& d = engine::Director::instance();
        d.reset();
        plugins::resetAll();
        engine::Files::instance().setResourceRoot(HT_BINARY_DIR "/resources");
        engine::Files::instance().setSearchPaths({});
        engine::Files::instance().setWritablePath(dir.string());
        engine::Settings::instance().clear();
        engine::Settings::instance().open((dir / "settings.json").string());
        engine::Clock::setFixed(1710504000);
        engine::Random::seed(7);
        engine::Device::setLanguage(engine::LanguageType::English);
        GameManager::resetForTests();
        LanguageManager::resetForTests();
        d.setView(std::make_unique<engine::View>("bench",
                                                 engine::Size(static_cast<float>(w), static_cast<float>(h))));
        canvas = desktop::OffscreenCanvas::create(w, h);
        GameManager::sharedGameManager()->setShowUpdate(false);
        app = std::make_unique<AppDelegate>();
        app->applicationDidFinishLaunching();
        d.runFor(1.0);
    }
    ~App() {
        canvas.reset();
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
        app.reset();
        GameManager::resetForTests();
        LanguageManager::resetForTests();
        plugins::resetAll();
        engine::Settings::instance().clear();
        engine::Clock::useSystem();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void frames(benchmark::State& state) {
        auto& d = engine::Director::instance();
        const double dt = d.getAnimationInterval();
        for (auto _ : state) {
            d.tick(dt);
            canvas->draw(d);
        }
        state.counters["quads"] = canvas->renderer().quadsDrawnLastFrame();
    }
    fs::path dir;
    std::unique_ptr<desktop::OffscreenCanvas> canvas;
    std::unique_ptr<AppDelegate> app;
};

void BM_TitleMenuFrame(benchmark::State& state) {
    App app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // The first tap deals the buttons in; measure the settled menu.
    const engine::Size s = engine::Director::instance().getVisibleSize();
    engine::Director::instance().tap({s.width * 0.1f, s.height * 0.1f});
    engine::Director::instance().runFor(2.5);
    app.frames(state);
}
BENCHMARK(BM_TitleMenuFrame)->Args({1280, 800})->Args({1024, 768})->Unit(benchmark::kMicrosecond);

void BM_ChooserFrame(benchmark::State& state) {
    App app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GameManager::sharedGameManager()->runScene(17);
    engine::Director::instance().runFor(1.0);
    app.frames(state);
}
BENCHMARK(BM_ChooserFrame)->Args({1280, 800})->Args({1024, 768})->Unit(benchmark::kMicrosecond);

}  // namespace
