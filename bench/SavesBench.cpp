// What a settings save costs. The frame that saves writes the file and renames it (what a killed
// process needs); the fsyncs of the durable copy run on the store's writer thread (what a power loss
// needs). The first benchmark times the frame's part alone, with the writer left to finish between
// saves as it is between a player's saves; the second adds the wait for the durable copy, which is
// what every save cost inside its frame before. The folder is the system's temp folder, so the
// fsyncs reach a disk where the machine has one.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "shell/GameManager.h"
#include "support/Sandbox.h"

namespace {

// A settled round's save: a new balance and a round counted, written at the end of its frame.
void saveOneRound(GameManager* gm, int round) {
    engine::Settings::Frame frame;
    gm->setNumberOfCoins(1000 + round % 500);
    gm->setNumberOfGamesPlayed(round);
    gm->saveUserDefaults();
}

// `durable`: the wait for the durable copy is timed too; otherwise the writer finishes between
// saves untimed.
void BM_Save(benchmark::State& state, bool durable) {
    testsupport::Sandbox sandbox(durable ? "bench_saves_durable" : "bench_saves_frame");
    GameManager* gm = GameManager::sharedGameManager();
    engine::Settings& store = engine::Settings::instance();
    int round = 0;
    for (auto _ : state) {
        saveOneRound(gm, ++round);
        if (!durable) state.PauseTiming();
        store.sync();
        if (!durable) state.ResumeTiming();
    }
    state.counters["failed"] = store.writeFailed() ? 1 : 0;
}
BENCHMARK_CAPTURE(BM_Save, insideTheFrame, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save, madeDurable, true)->Unit(benchmark::kMicrosecond);

}  // namespace
