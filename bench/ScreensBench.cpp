// Frame cost of the app's screens: one fixed tick of update plus the offscreen draw, phone and tablet,
// each also as a ratio ("x_copy") to copying one full-screen opaque texture at that size in this run.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "BenchPlayer.h"
#include "engine/Engine.h"
#include "shell/GameManager.h"
#include "support/LaunchedApp.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

/// One opaque w x h texture and a software target of the canvas's kind to copy it onto.
class OpaqueCopy {
  public:
    OpaqueCopy(int w, int h)
        : target_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(target_)),
          picture_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(picture_, nullptr, SDL_MapRGBA(picture_->format, 30, 110, 60, 255));
        texture_ = SDL_CreateTextureFromSurface(renderer_, picture_);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    ~OpaqueCopy() {
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(picture_);
        SDL_FreeSurface(target_);
    }
    OpaqueCopy(const OpaqueCopy&) = delete;
    OpaqueCopy& operator=(const OpaqueCopy&) = delete;

    void copy() {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderFlush(renderer_);
    }

  private:
    SDL_Surface* target_;
    SDL_Renderer* renderer_;
    SDL_Surface* picture_;
    SDL_Texture* texture_ = nullptr;
};

/// Seconds to copy one opaque texture of w x h onto a software target of the canvas's kind: the floor
/// a frame that touches every pixel once cannot go below. The best of several blocks.
double copyOnce(int w, int h, int copies) {
    OpaqueCopy c(w, h);
    double best = 1e9;
    for (int block = 0; block < 5; ++block) {
        const auto t0 = Clock::now();
        for (int i = 0; i < copies; ++i) c.copy();
        best = std::min(best, secondsSince(t0) / copies);
    }
    return best;
}

double fullScreenCopySeconds(int w, int h) {
    static std::map<std::pair<int, int>, double> measured;
    auto it = measured.find({w, h});
    if (it == measured.end()) it = measured.emplace(std::make_pair(w, h), copyOnce(w, h, 100)).first;
    return it->second;
}

void BM_FullScreenCopy(benchmark::State& state) {
    OpaqueCopy c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) c.copy();
    state.counters["x_copy"] = 1.0;
}
BENCHMARK(BM_FullScreenCopy)->Args({1280, 800})->Args({1024, 768})->Unit(benchmark::kMicrosecond);

/// The app launched on its title menu with the build's placeholder art, as the window runs it.
class App {
  public:
    App(benchmark::State& state)
        : w_(static_cast<int>(state.range(0))),
          h_(static_cast<int>(state.range(1))),
          launched_("bench_screens",
                    engine::Size(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)))) {
        if (!launched_.launched()) state.SkipWithError("the app did not launch");
    }

    desktop::SdlRenderer& renderer() { return launched_.canvas().renderer(); }
    /// One frame as the window runs it: a tick, then the draw.
    void frame() {
        auto& d = engine::Director::instance();
        d.tick(d.getAnimationInterval());
        launched_.canvas().draw(d);
    }
    /// Frames drawn but not timed, for `seconds` of game time.
    void run(double seconds) {
        const double dt = engine::Director::instance().getAnimationInterval();
        for (double t = 0; t < seconds; t += dt) frame();
    }
    /// Frames (drawn) until `done` holds, at most `seconds`; whether it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double dt = engine::Director::instance().getAnimationInterval();
        for (double t = 0; t < seconds; t += dt) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    /// One timed frame for the benchmark's manual clock.
    void timedFrame(benchmark::State& state) {
        const auto t0 = Clock::now();
        frame();
        const double s = secondsSince(t0);
        state.SetIterationTime(s);
        spent_ += s;
        painted_ += static_cast<double>(launched_.canvas().renderer().pixelsPaintedLastFrame());
        copied_ += static_cast<double>(launched_.canvas().renderer().pixelsCopiedLastFrame());
        ++frames_;
    }
    /// The counters every screen reports.
    void report(benchmark::State& state) {
        state.counters["quads"] = launched_.canvas().renderer().quadsDrawnLastFrame();
        if (frames_ == 0) return;
        state.counters["x_copy"] = spent_ / static_cast<double>(frames_) / fullScreenCopySeconds(w_, h_);
        // Share of the frame's pixels repainted, on average.
        state.counters["painted"] = painted_ / static_cast<double>(frames_) / (static_cast<double>(w_) * h_);
        // Share of the frame's pixels in turned or scaled copies made afresh, on average.
        state.counters["copied"] = copied_ / static_cast<double>(frames_) / (static_cast<double>(w_) * h_);
    }
    void frames(benchmark::State& state) {
        for (auto _ : state) timedFrame(state);
        report(state);
    }

  private:
    int w_, h_;
    testsupport::LaunchedApp launched_;
    double spent_ = 0, painted_ = 0, copied_ = 0;
    long frames_ = 0;
};

void BM_TitleMenuFrame(benchmark::State& state) {
    App app(state);
    // The first tap deals the buttons in; measure the settled menu.
    const engine::Size s = engine::Director::instance().getVisibleSize();
    engine::Director::instance().tap({s.width * 0.1f, s.height * 0.1f});
    app.run(2.5);
    app.frames(state);
}

/// Every screen the scene switch opens, settled, as the first visit shows it.
void BM_SceneFrame(benchmark::State& state) {
    App app(state);
    GameManager::sharedGameManager()->runScene(static_cast<int>(state.range(2)));
    app.run(2.0);
    app.frames(state);
}

/// A table reached through the scene switch with its instructions tapped away, then played by taps.
class Table {
  public:
    Table(benchmark::State& state, const bench::TableRound& round) : app_(state), round_(round) {
        GameManager::sharedGameManager()->runScene(round.scene);
        app_.run(1.5);
        for (const std::string& step : round.instructions) {
            bench::play(step);
            app_.run(0.5);
        }
    }
    App& app() { return app_; }

    /// A bet on every area, with the chips landed.
    bool placeBets() {
        topUp();
        for (const std::string& step : round_.bets) {
            if (!bench::play(step)) return false;
            app_.run(0.25);
        }
        app_.run(1.5);
        return bench::isOpen(round_.deal);
    }
    /// DEAL the first time, REBET after a settled round.
    bool startDeal(bool first) {
        if (!first) {
            topUp();
            if (!app_.runUntil([&] { return bench::isOpen(round_.rebet); }, 60)) return false;
        }
        if (!bench::tap(first ? round_.deal : round_.rebet)) return false;
        if (!first && !round_.dealAfterRebet.empty() &&
            app_.runUntil([&] { return bench::isOpen(round_.dealAfterRebet); }, 2))
            return bench::tap(round_.dealAfterRebet);
        return true;
    }
    bool decisionOpen() const { return bench::isOpen(round_.decisions.front()); }
    bool settled() const { return bench::isOpen(round_.rebet); }
    /// Every decision but the last, each once the table asks for it.
    bool decideAllButLast() {
        for (std::size_t i = 0; i + 1 < round_.decisions.size(); ++i)
            if (!decide(round_.decisions[i])) return false;
        return app_.runUntil([&] { return bench::isOpen(round_.decisions.back()) || settled(); }, 20);
    }
    bool decideLast() { return decide(round_.decisions.back()); }

  private:
    /// Taps a decision once the table asks for it, then lets the table take it.
    bool decide(const std::string& step) {
        // Some rounds ask nothing (a Red Dog pair, a Blackjack box with a blackjack): they settle alone.
        if (!app_.runUntil([&] { return bench::isOpen(step) || settled(); }, 20)) return false;
        if (settled()) return true;
        bench::tap(step);
        app_.runUntil([&] { return !bench::isOpen(step); }, 1.0);
        return true;
    }

    // The benchmark plays many rounds; the house lends what a long run loses.
    static void topUp() {
        GameManager* gm = GameManager::sharedGameManager();
        if (gm->getNumberOfCoins() < 5000) gm->setNumberOfCoins(100000);
    }

    App app_;
    const bench::TableRound& round_;
};

const bench::TableRound& roundOf(benchmark::State& state) {
    const bench::TableRound& round = bench::tableRounds()[static_cast<std::size_t>(state.range(2))];
    state.SetLabel(round.name);
    return round;
}

void BM_TableBets(benchmark::State& state) {
    Table table(state, roundOf(state));
    if (!table.placeBets()) return state.SkipWithError("the bets were not placed");
    table.app().frames(state);
}

void BM_TableDecision(benchmark::State& state) {
    Table table(state, roundOf(state));
    if (!table.placeBets() || !table.startDeal(true) ||
        !table.app().runUntil([&] { return table.decisionOpen(); }, 20))
        return state.SkipWithError("no decision was asked");
    table.app().run(0.5);
    table.app().frames(state);
}

/// Times the frames of one phase of the round, round after round: `start` plays the round up to the
/// phase (untimed), `over` tells when it has ended.
void timePhase(benchmark::State& state, Table& table, const std::function<bool(bool first)>& start,
               const std::function<bool()>& over) {
    if (!table.placeBets()) return state.SkipWithError("the bets were not placed");
    bool first = true, inPhase = false;
    for (auto _ : state) {
        if (!inPhase || over()) {
            const bool ok = start(first);
            first = false;
            inPhase = true;
            if (!ok) return state.SkipWithError("the round did not reach the phase");
        }
        table.app().timedFrame(state);
    }
    table.app().report(state);
}

/// Frames from the DEAL (or REBET) tap until the first decision is asked.
void BM_TableDeal(benchmark::State& state) {
    Table table(state, roundOf(state));
    timePhase(
        state, table,
        [&](bool first) {
            return (first || (table.decideAllButLast() && table.decideLast())) && table.startDeal(first);
        },
        [&] { return table.decisionOpen(); });
}

/// Frames from the last decision until the table offers REBET.
void BM_TableSettlement(benchmark::State& state) {
    Table table(state, roundOf(state));
    timePhase(
        state, table,
        [&](bool first) { return table.startDeal(first) && table.decideAllButLast() && table.decideLast(); },
        [&] { return table.settled(); });
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 800})->Args({1024, 768})->UseManualTime()->Unit(benchmark::kMicrosecond);
}

/// Every screen the scene switch leads to (the tables have their own benchmarks).
void scenes(benchmark::internal::Benchmark* b) {
    for (int scene :
         {sceneMainMenu2, sceneStore, sceneStoreLIR1Hand, sceneDailyBonus, sceneSplash, sceneFourCardPoker,
          sceneRedDog, sceneBlackjack, sceneAsianStud, sceneGameSelection, sceneOtherGames, sceneLeaderboard})
        for (auto [w, h] : {std::pair{1280, 800}, std::pair{1024, 768}}) b->Args({w, h, scene});
    b->ArgNames({"w", "h", "scene"})->UseManualTime()->Unit(benchmark::kMicrosecond);
}

void tables(benchmark::internal::Benchmark* b) {
    for (int t = 0; t < static_cast<int>(bench::tableRounds().size()); ++t)
        for (auto [w, h] : {std::pair{1280, 800}, std::pair{1024, 768}}) b->Args({w, h, t});
    b->ArgNames({"w", "h", "table"})->UseManualTime()->Unit(benchmark::kMicrosecond);
}

/// A visit to every screen, every frame drawn, with a round at each table: the renderer's texture bytes
/// at their peak and the process's resident memory at its peak.
void BM_EveryScreenMemory(benchmark::State& state) {
    for (auto _ : state) {
        App app(state);
        desktop::SdlRenderer& r = app.renderer();
        std::size_t peak = 0;
        const auto watch = [&] { peak = std::max(peak, r.textureBytes()); };
        const auto visit = [&](double seconds) {
            const double dt = engine::Director::instance().getAnimationInterval();
            for (double t = 0; t < seconds; t += dt) {
                app.frame();
                watch();
            }
        };
        const engine::Size s = engine::Director::instance().getVisibleSize();
        engine::Director::instance().tap({s.width * 0.1f, s.height * 0.1f});
        visit(3);
        for (int scene : {sceneGameSelection, sceneMainMenu2, sceneMainMenu1BJ, sceneMainMenu2BJ, sceneStore,
                          sceneStoreLIR1Hand, sceneDailyBonus, sceneSplash, sceneFourCardPoker, sceneRedDog,
                          sceneBlackjack, sceneAsianStud, sceneOtherGames, sceneLeaderboard}) {
            GameManager::sharedGameManager()->runScene(scene);
            visit(3);
        }
        for (const bench::TableRound& round : bench::tableRounds()) {
            GameManager::sharedGameManager()->setNumberOfCoins(100000);
            GameManager::sharedGameManager()->runScene(round.scene);
            visit(1.5);
            for (const std::string& step : round.instructions) {
                bench::play(step);
                visit(0.5);
            }
            for (const std::string& step : round.bets) {
                bench::play(step);
                visit(0.25);
            }
            bench::tap(round.deal);
            for (const std::string& step : round.decisions) {
                for (double t = 0; t < 20 && !bench::isOpen(step); t += 0.1) visit(0.1);
                bench::tap(step);
                for (double t = 0; t < 1 && bench::isOpen(step); t += 0.1) visit(0.1);
            }
            for (double t = 0; t < 30 && !bench::isOpen(round.rebet); t += 0.1) visit(0.1);
            visit(1);
        }
        state.counters["texture_peak_MiB"] = static_cast<double>(peak) / (1 << 20);
        state.counters["rss_peak_MiB"] = static_cast<double>(bench::statusKiB("VmHWM:")) / 1024;
    }
}

/// The one-hand table with each winning-hand animation of an atlas played through, every frame drawn:
/// those sheets are the largest images the app draws. The renderer's texture bytes at their peak.
void BM_TitleSheetsMemory(benchmark::State& state) {
    for (auto _ : state) {
        App app(state);
        GameManager::sharedGameManager()->runScene(sceneLetItRide1Hand);
        app.run(1.5);
        engine::Scene* table = engine::Director::instance().getRunningScene();
        const engine::Size size = engine::Director::instance().getVisibleSize();
        std::size_t peak = 0;
        struct Title {
            const char* pattern;
            int first, last;
        };
        for (const Title& t : {Title{"royal_flush%04d.png", 8, 50}, Title{"three_of_a_kind%04d.png", 1, 60},
                               Title{"four_of_a_kind%04d.png", 1, 61}, Title{"flush%04d.png", 3, 18},
                               Title{"straight_flush%04d.png", 3, 16}, Title{"two_pair%04d.png", 2, 7}}) {
            engine::Sprite* title = nullptr;
            for (int n = t.first; n <= t.last; ++n) {
                char name[64];
                std::snprintf(name, sizeof name, t.pattern, n);
                if (!engine::SpriteFrameCache::instance().getSpriteFrameByName(name)) continue;
                if (!title) {
                    title = engine::Sprite::createWithSpriteFrameName(name);
                    if (!title) break;
                    title->setPosition(size.width / 2, size.height / 2);
                    // Shown a little larger than its art, as the table's titles are.
                    title->setScale(1.2f);
                    table->addChild(title, 1000);
                } else {
                    title->setSpriteFrame(name);
                }
                for (int frame = 0; frame < 6; ++frame) {
                    app.frame();
                    peak = std::max(peak, app.renderer().textureBytes());
                }
            }
            if (title) title->removeFromParent();
            app.run(2.5);
        }
        state.counters["texture_peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    }
}

BENCHMARK(BM_TitleMenuFrame)->Apply(sizes);
BENCHMARK(BM_SceneFrame)->Apply(scenes);
BENCHMARK(BM_TableBets)->Apply(tables);
BENCHMARK(BM_TableDeal)->Apply(tables);
BENCHMARK(BM_TableDecision)->Apply(tables);
BENCHMARK(BM_TableSettlement)->Apply(tables);
BENCHMARK(BM_EveryScreenMemory)
    ->Args({1280, 800})
    ->Args({1024, 768})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleSheetsMemory)
    ->Args({1280, 800})
    ->Args({1024, 768})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
