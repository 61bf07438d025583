// What opening a screen costs the frame that asks for it: GameManager::runScene (the factory builds the
// scene: nodes, labels, atlases) plus the first tick after it, for every screen the scene switch builds,
// phone and tablet, measured with real glyphs on an offscreen canvas, in ms over every visit: a screen's
// first visit after a launch ("first_") and the visits after it ("again_") apart, as the first one
// builds with no text measured and no atlas read yet.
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

// Visits of the screen in one launch: the first builds with nothing measured or read yet.
constexpr int kVisits = 5;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 2];
}

/// Each iteration is one launch of the app: the screen's first visit, then a few visits more.
void BM_SceneBuild(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(2));
    std::vector<double> first, again;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::LaunchedApp app("bench_scene_build", engine::Size(static_cast<float>(state.range(0)),
                                                                       static_cast<float>(state.range(1))));
        if (!app.launched()) return state.SkipWithError("the app did not launch");
        auto& d = engine::Director::instance();
        GameManager* gm = GameManager::sharedGameManager();
        double launchTotal = 0;
        for (int visit = 0; visit < kVisits; ++visit) {
            const auto t0 = Clock::now();
            gm->runScene(scene);
            d.tick(d.getAnimationInterval());
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            launchTotal += ms;
            (visit == 0 ? first : again).push_back(ms);
            // Untimed: the fade ends and the old screen goes, then back to the title menu.
            d.runFor(1.0);
            gm->runScene(sceneMainMenu2);
            d.runFor(1.0);
        }
        state.SetIterationTime(launchTotal / 1e3);
        state.ResumeTiming();
    }
    if (first.empty()) return;
    std::vector<double> all = first;
    all.insert(all.end(), again.begin(), again.end());
    state.counters["median_ms"] = median(all);
    state.counters["worst_ms"] = *std::max_element(all.begin(), all.end());
    state.counters["first_median_ms"] = median(first);
    state.counters["first_worst_ms"] = *std::max_element(first.begin(), first.end());
    state.counters["again_median_ms"] = median(again);
}

/// Every screen the scene switch builds: the tables, the title menus, the chooser, the stores, the
/// daily bonus, the splash, other games and the statistics.
void scenes(benchmark::internal::Benchmark* b) {
    for (int scene : {sceneLetItRide, sceneLetItRide1Hand, sceneThreeCardPoker, sceneFourCardPoker,
                      sceneAsianStud, sceneRedDog, sceneBlackjack, sceneMainMenu1, sceneMainMenu2,
                      sceneMainMenu1BJ, sceneMainMenu2BJ, sceneGameSelection, sceneStore, sceneStoreLIR1Hand,
                      sceneDailyBonus, sceneSplash, sceneOtherGames, sceneLeaderboard})
        for (auto [w, h] : {std::pair{1280, 800}, std::pair{1024, 768}}) b->Args({w, h, scene});
    b->ArgNames({"w", "h", "scene"})->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_SceneBuild)->Apply(scenes);

}  // namespace
