// Memory of a long headless session: 100,000 rounds at the three-hand Let It Ride table, played by taps
// with the app's own scenes and no test records kept, reporting the resident memory after 1,000 rounds
// and at the end. Nothing may grow with play: the two figures stay within a few hundred KiB.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "BenchPlayer.h"
#include "app/AppDelegate.h"
#include "engine/Engine.h"
#include "shell/GameManager.h"
#include "support/Sandbox.h"

namespace {

// Large frames keep the run short; every step of the table spends its time exactly whatever the frame.
constexpr double kFrame = 0.25;

/// A button found once by its tag path and held, found again if its scene let it go.
class Button {
  public:
    explicit Button(std::string path) : path_(std::move(path)) {}
    ~Button() { drop(); }
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;
    bool open() {
        if (!node_ || !node_->getParent()) {
            drop();
            node_ = bench::nodeAt(path_);
            if (node_) node_->retain();
        }
        const auto* item = dynamic_cast<const engine::MenuItem*>(node_);
        return item && item->isEnabled() && item->isVisibleInTree();
    }
    void tap() { bench::tapNode(node_); }

  private:
    void drop() {
        if (node_) node_->release();
        node_ = nullptr;
    }
    std::string path_;
    engine::Node* node_ = nullptr;
};

bool runUntil(Button& b, double seconds) {
    auto& d = engine::Director::instance();
    for (double t = 0; t < seconds; t += kFrame) {
        if (b.open()) return true;
        d.tick(kFrame);
    }
    return b.open();
}

void BM_LetItRideRoundsMemory(benchmark::State& state) {
    const long rounds = state.range(0);
    testsupport::Sandbox sandbox("bench_rounds_memory",
                                 {testsupport::memoryBackedTempRoot(), HT_BINARY_DIR "/resources", false});
    auto& d = engine::Director::instance();
    d.setView(std::make_unique<engine::View>("bench", engine::Size(1280, 800)));
    GameManager::sharedGameManager()->setShowUpdate(false);
    GameManager* gm = GameManager::sharedGameManager();
    {
        AppDelegate app;
        if (!app.applicationDidFinishLaunching()) return state.SkipWithError("the app did not launch");
        const bench::TableRound& round = bench::tableRounds().front();
        gm->runScene(round.scene);
        d.runFor(1.5);
        for (const std::string& step : round.instructions) {
            bench::play(step);
            d.runFor(0.5);
        }
        gm->setNumberOfCoins(100000);
        for (const std::string& step : round.bets) {
            bench::play(step);
            d.runFor(0.25);
        }
        Button deal(round.deal), rebet(round.rebet), decision(round.decisions.front());
        if (!runUntil(deal, 5)) return state.SkipWithError("no DEAL");
        deal.tap();
        long played = 0, afterThousand = 0;
        for (auto _ : state) {
            for (played = 0; played < rounds; ++played) {
                for (std::size_t i = 0; i < round.decisions.size(); ++i) {
                    if (!runUntil(decision, 30)) return state.SkipWithError("no decision asked");
                    decision.tap();
                    for (double t = 0; t < 1.0 && decision.open(); t += kFrame) d.tick(kFrame);
                }
                if (!runUntil(rebet, 60)) return state.SkipWithError("the round did not end");
                if (played + 1 == 1000) afterThousand = bench::statusKiB("VmRSS:");
                // The house lends what a long run loses.
                if (gm->getNumberOfCoins() < 5000) gm->setNumberOfCoins(100000);
                rebet.tap();
            }
        }
        state.counters["rounds"] = static_cast<double>(played);
        state.counters["rss_after_1000_KiB"] = static_cast<double>(afterThousand);
        state.counters["rss_at_end_KiB"] = static_cast<double>(bench::statusKiB("VmRSS:"));
        state.counters["growth_KiB"] = static_cast<double>(bench::statusKiB("VmRSS:") - afterThousand);
        sandbox.clearScenes();
    }
}
BENCHMARK(BM_LetItRideRoundsMemory)->Arg(2000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
