// Cost of the offscreen renderer itself: many transformed sprites, labels, and label measuring.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/Offscreen.h"
#include "engine/Engine.h"

namespace {

namespace fs = std::filesystem;

// Each benchmark builds a Stage on its stack, which writes a one-image resource folder, resets the
// shared Director and gives it an empty running scene. The two drawing benchmarks fill that scene
// and then time only OffscreenCanvas::draw on the Director, with no tick in between; the measuring
// one draws nothing. Director and Files are process-wide, so only one Stage may live at a time.
constexpr int kW = 1280, kH = 800;

struct Stage {
    Stage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::setLogEcho(false);
        // The process id keeps two runs at once out of each other's folder; Stages in one process
        // reuse the path, each removing it at its end.
        dir = fs::temp_directory_path() / ("bench_render_" + std::to_string(getpid()));
        fs::create_directories(dir);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 128, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 60, 60, 255));
        IMG_SavePNG(s, (dir / "card.png").string().c_str());
        SDL_FreeSurface(s);
        auto& d = engine::Director::instance();
        d.reset();
        d.setView(std::make_unique<engine::View>("bench", engine::Size(kW, kH)));
        engine::Files::instance().setResourceRoot(dir.string());
        engine::Files::instance().setSearchPaths({});
        canvas = desktop::OffscreenCanvas::create(kW, kH);
        scene = engine::Scene::create();
        d.runWithScene(scene);
    }
    ~Stage() {
        canvas.reset();
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<desktop::OffscreenCanvas> canvas;
    engine::Scene* scene = nullptr;
};

void BM_DrawTransformedSprites(benchmark::State& state) {
    Stage stage;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::Sprite* s = engine::Sprite::create("card.png");
        s->setAnchorPoint({0.5f, 0.5f});
        // The strides scatter the sprites while the modulus keeps centres within x 40..1239 and y
        // 40..759: i = 13 gives 1261 % 1200 + 40 = 101 and 689 + 40 = 729.
        s->setPosition(
            {static_cast<float>(40 + (i * 97) % (kW - 80)), static_cast<float>(40 + (i * 53) % (kH - 80))});
        // Sprite 0 gets angle 0, so it stays upright even in the turned runs.
        if (state.range(1)) s->setRotation(static_cast<float>(i * 13 % 360));
        s->setScale(0.6f + 0.1f * static_cast<float>(i % 5));
        stage.scene->addChild(s, i % 7);
    }
    for (auto _ : state) stage.canvas->draw(engine::Director::instance());
    state.SetItemsProcessed(state.iterations() * n);
}
// Second argument: whether the sprites are turned (upright ones are plain copies).
BENCHMARK(BM_DrawTransformedSprites)
    ->Args({0, 0})
    ->Args({64, 0})
    ->Args({64, 1})
    ->Args({256, 0})
    ->Args({256, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_DrawChangingLabels(benchmark::State& state) {
    Stage stage;
    std::vector<engine::Label*> labels;
    for (int i = 0; i < 12; ++i) {
        engine::Label* l = engine::Label::createWithTTF("0", "", 28);
        // Ten labels to a row: i = 10 and 11 wrap to x 100 and 190 at y 160.
        l->setPosition(
            {100.f + 90.f * static_cast<float>(i % 10), 100.f + 60.f * static_cast<float>(i / 10)});
        stage.scene->addChild(l);
        labels.push_back(l);
    }
    int value = 0;
    // A balance count-up rewrites its label every few frames; each new text is drawn once.
    for (auto _ : state) {
        // One label changes per frame, in turn, while the other eleven keep their text: value 13
        // writes "481" to label 1.
        labels[static_cast<std::size_t>(value % 12)]->setString(std::to_string(value * 37));
        ++value;
        stage.canvas->draw(engine::Director::instance());
    }
}
BENCHMARK(BM_DrawChangingLabels)->Unit(benchmark::kMicrosecond);

void BM_MeasureLabel(benchmark::State& state) {
    Stage stage;
    const std::string text = "Place your bets, then tap DEAL.\nThe dealer qualifies with Queen high.";
    // DoNotOptimize keeps the compiler from dropping a measurement whose result is unused.
    for (auto _ : state) benchmark::DoNotOptimize(engine::Label::measure(text, "fonts/arial.ttf", 24));
}
BENCHMARK(BM_MeasureLabel);

}  // namespace
