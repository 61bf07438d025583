// What opening a screen costs the frame that asks for it: GameManager::runScene (the factory builds the
// scene: nodes, labels, atlases) plus the first tick after it, for every screen the scene switch builds,
// phone and tablet, measured with real glyphs on an offscreen canvas. Each iteration opens the screen
// afresh from the title menu; the first visit is in the worst (and reported alone as "first_ms").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "shell/GameManager.h"
#include "support/LaunchedApp.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_SceneBuild(benchmark::State& state) {
    testsupport::LaunchedApp app(
        "bench_scene_build",
        engine::Size(static_cast<float>(state.range(0)), static_cast<float>(state.range(1))));
    if (!app.launched()) return state.SkipWithError("the app did not launch");
    const int scene = static_cast<int>(state.range(2));
    auto& d = engine::Director::instance();
    GameManager* gm = GameManager::sharedGameManager();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        gm->runScene(scene);
        d.tick(d.getAnimationInterval());
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1e3);
        // Untimed: the fade ends and the old screen goes, then back to the title menu for the next visit.
        state.PauseTiming();
        d.runFor(1.0);
        gm->runScene(sceneMainMenu2);
        d.runFor(1.0);
        state.ResumeTiming();
    }
    if (ms.empty()) return;
    state.counters["first_ms"] = ms.front();
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[(ms.size() - 1) / 2];
    state.counters["worst_ms"] = ms.back();
}

/// Every screen the scene switch builds: the tables, the title menus, the chooser, the stores, the
/// daily bonus, the splash, other games and the statistics.
void scenes(benchmark::internal::Benchmark* b) {
    for (int scene : {sceneLetItRide, sceneLetItRide1Hand, sceneThreeCardPoker, sceneFourCardPoker,
                      sceneAsianStud, sceneRedDog, sceneBlackjack, sceneMainMenu1, sceneMainMenu2,
                      sceneMainMenu1BJ, sceneMainMenu2BJ, sceneGameSelection, sceneStore, sceneStoreLIR1Hand,
                      sceneDailyBonus, sceneSplash, sceneOtherGames, sceneLeaderboard})
        for (auto [w, h] : {std::pair{1280, 800}, std::pair{1024, 768}}) b->Args({w, h, scene});
    b->ArgNames({"w", "h", "scene"})->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_SceneBuild)->Apply(scenes);

}  // namespace
