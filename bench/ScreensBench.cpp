// Frame cost of the app's screens: one fixed tick of update plus the offscreen draw, phone and tablet.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "four_card_poker/FourCardPokerGameplayScene.h"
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

// The yardstick of the table screens: one full-screen image drawn each frame, nothing else.
void BM_FullScreenCopy(benchmark::State& state) {
    App app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::Scene* scene = engine::Scene::create();
    if (engine::Sprite* table = engine::Sprite::create("4c_m-table_full.png")) {
        const engine::Size v = engine::Director::instance().getVisibleSize(), s = table->getContentSize();
        table->setPosition(0.5f * v.width, 0.5f * v.height);
        if (s.width > 0 && s.height > 0) table->setScale(v.width / s.width, v.height / s.height);
        scene->addChild(table);
    }
    engine::Director::instance().replaceScene(scene);
    engine::Director::instance().runFor(0.1);
    app.frames(state);
}
BENCHMARK(BM_FullScreenCopy)->Args({1280, 800})->Args({1024, 768})->Unit(benchmark::kMicrosecond);

// Four Card Poker mid-round: three hands and the dealer's row dealt, the first hand's best four grown
// and its decision waiting. The goal: within three full-screen copies and under half a 60 Hz frame.
void BM_FourCardPokerMidRound(benchmark::State& state) {
    App app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GameManager* gm = GameManager::sharedGameManager();
    gm->setDescribed4C(false);
    gm->runScene(sceneFourCardPoker);
    auto& d = engine::Director::instance();
    d.runFor(1.0);
    FourCardPokerGameplayScene* table = nullptr;
    if (engine::Scene* scene = d.getRunningScene())
        for (engine::Node* child : scene->getChildren())
            if ((table = dynamic_cast<FourCardPokerGameplayScene*>(child))) break;
    if (!table) {
        state.SkipWithError("the table did not open");
        return;
    }
    using fcp::layout::kAnteSlot;
    using fcp::layout::kQueensSlot;
    for (int hand = 0; hand < fcp::kHands; ++hand)
        for (int slot : {kAnteSlot, kQueensSlot}) {
            table->getBettingArea(hand, slot)->activate();
            table->getChipButton(1)->activate();  // a 5 chip
        }
    table->getDealButton()->activate();
    d.runFor(10.0);
    app.frames(state);
}
BENCHMARK(BM_FourCardPokerMidRound)->Args({1280, 800})->Args({1024, 768})->Unit(benchmark::kMicrosecond);

}  // namespace
