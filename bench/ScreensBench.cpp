// Frame cost of the app's screens: one fixed tick of update plus the offscreen draw, phone and tablet.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "blackjack/Blackjack.h"
#include "asian_stud/AsianStudScene.h"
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
// The yardstick of the bonus screens: one copy of the whole offscreen frame, measured in the same run.
void BM_FullScreenCopy(benchmark::State& state) {
    App app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SDL_Surface* frame = app.launched.canvas().surface();
    const std::size_t bytes = static_cast<std::size_t>(frame->pitch) * static_cast<std::size_t>(frame->h);
    std::vector<unsigned char> copy(bytes);
    for (auto _ : state) {
        std::memcpy(copy.data(), frame->pixels, bytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenCopy)->Args({1280, 800})->Args({1024, 768})->Unit(benchmark::kMicrosecond);

/// A bonus screen opened from the title menu and settled.
void bonusScreenFrames(benchmark::State& state, int scene) {
    App app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GameManager::sharedGameManager()->runScene(scene);
    engine::Director::instance().runFor(1.0);
    app.frames(state);
}

void BM_DailyBonusFrame(benchmark::State& state) { bonusScreenFrames(state, sceneDailyBonus); }
BENCHMARK(BM_DailyBonusFrame)->Args({1280, 800})->Args({1024, 768})->Unit(benchmark::kMicrosecond);

void BM_CoinScreenFrame(benchmark::State& state) { bonusScreenFrames(state, sceneStore); }
BENCHMARK(BM_CoinScreenFrame)->Args({1280, 800})->Args({1024, 768})->Unit(benchmark::kMicrosecond);

void BM_StatisticsFrame(benchmark::State& state) { bonusScreenFrames(state, sceneLeaderboard); }
BENCHMARK(BM_StatisticsFrame)->Args({1280, 800})->Args({1024, 768})->Unit(benchmark::kMicrosecond);

void BM_OverlayCoinScreenFrame(benchmark::State& state) { bonusScreenFrames(state, sceneStoreLIR1Hand); }
BENCHMARK(BM_OverlayCoinScreenFrame)->Args({1280, 800})->Args({1024, 768})->Unit(benchmark::kMicrosecond);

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
// Asian Stud mid-round: three hands dealt, twenty cards on the table, hand 1's decision pending.
void BM_AsianStudMidRoundFrame(benchmark::State& state) {
    App app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GameManager* gm = GameManager::sharedGameManager();
    gm->setDescribedAP(false);
    gm->setNumberOfCoins(100000);
    gm->runScene(15);
    auto& d = engine::Director::instance();
    d.runFor(1.0);
    AsianStudScene* table = nullptr;
    for (engine::Node* child : d.getRunningScene()->getChildren())
        if (auto* t = dynamic_cast<AsianStudScene*>(child)) table = t;
    if (!table) {
        state.SkipWithError("no Asian Stud table");
        return;
    }
    for (int hand = 0; hand < 3; ++hand) {
        table->menuBettingAreaTouched(table->getBettingArea(hand, asp::layout::kAnteSlot));
        table->menuPlaceBet(table->getChipButton(2));
        table->menuBettingAreaTouched(table->getBettingArea(hand, asp::layout::kBonusSlot));
        table->menuPlaceBet(table->getChipButton(1));
    }
    table->menuDealCards(table->getDealButton());
    d.runFor(10.0);
    app.frames(state);
}
BENCHMARK(BM_AsianStudMidRoundFrame)->Args({1280, 800})->Args({1024, 768})->Unit(benchmark::kMicrosecond);

}  // namespace
