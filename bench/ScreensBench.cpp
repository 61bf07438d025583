// Frame cost of the app's screens: one fixed tick of update plus the offscreen draw, phone and tablet.
#include <benchmark/benchmark.h>

#include "blackjack/Blackjack.h"
#include "engine/Engine.h"
#include "shell/GameManager.h"
#include "support/LaunchedApp.h"

namespace {

/// The app launched on its title menu with the build's placeholder art, as the window runs it.
struct App {
    App(int w, int h)
        : launched("bench_screens", engine::Size(static_cast<float>(w), static_cast<float>(h))) {}
    void frames(benchmark::State& state) {
        auto& d = engine::Director::instance();
        const double dt = d.getAnimationInterval();
        for (auto _ : state) {
            d.tick(dt);
            launched.canvas().draw(d);
        }
        state.counters["quads"] = launched.canvas().renderer().quadsDrawnLastFrame();
    }
    testsupport::LaunchedApp launched;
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

void BM_BlackjackMidRoundFrame(benchmark::State& state) {
    App app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GameManager* gm = GameManager::sharedGameManager();
    gm->setDescribedBJ(false);
    gm->setNumberOfCoins(10000);
    gm->runScene(14);
    auto& d = engine::Director::instance();
    d.runFor(1.0);
    Blackjack* table = nullptr;
    for (engine::Node* child : d.getRunningScene()->getChildren())
        if ((table = dynamic_cast<Blackjack*>(child))) break;
    if (!table) {
        state.SkipWithError("no Blackjack table");
        return;
    }
    // Three boxes with side bets, dealt: cards, stacks and labels on the table while play waits.
    for (int box = 0; box < 3; ++box) {
        table->getBoxButton(box)->activate();
        table->getChipButton(3)->activate();
        table->getSideButton(box, 1)->activate();
        table->getChipButton(1)->activate();
    }
    table->getDealButton()->activate();
    d.runFor(5.0);
    app.frames(state);
}
BENCHMARK(BM_BlackjackMidRoundFrame)->Args({1280, 800})->Args({1024, 768})->Unit(benchmark::kMicrosecond);

}  // namespace
