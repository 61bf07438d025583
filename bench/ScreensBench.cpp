// Frame cost of the app's screens as the window shows them: one fixed tick of update, the draw and the
// window's present (on SDL's dummy video driver), phone and tablet. Every phase reports its median, p99
// and worst frame in ms and as ratios ("x_copy") to copying one full-screen opaque texture at that size
// in this run.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "BenchPlayer.h"
#include "desktop/WindowFrame.h"
#include "engine/Engine.h"
#include "let_it_ride/LetItRide1HandGameplayScene.h"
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

/// The frame times of one phase.
class FrameTimes {
  public:
    void add(double seconds) { seconds_.push_back(seconds); }
    bool empty() const { return seconds_.empty(); }
    double total() const {
        double t = 0;
        for (double s : seconds_) t += s;
        return t;
    }
    /// The phase's median, p99 and worst frame as counters named after `phase` ("" for the phase timed
    /// by the benchmark's own loop), in ms and as ratios to one full-screen copy.
    void report(benchmark::State& state, const std::string& phase, double copySeconds) const {
        if (seconds_.empty()) return;
        std::vector<double> s = seconds_;
        std::sort(s.begin(), s.end());
        const auto at = [&](double q) {
            return s[std::min(s.size() - 1, static_cast<std::size_t>(q * static_cast<double>(s.size() - 1)))];
        };
        const std::string p = phase.empty() ? "" : phase + "_";
        for (auto [name, value] :
             {std::pair{"median", at(0.5)}, std::pair{"p99", at(0.99)}, std::pair{"worst", s.back()}}) {
            state.counters[p + name + "_ms"] = value * 1e3;
            state.counters[p + name + "_x_copy"] = value / copySeconds;
        }
    }

  private:
    std::vector<double> seconds_;
};

/// The app launched on its title menu with the build's placeholder art, drawn and presented through a
/// window as the desktop host runs it.
class App {
  public:
    /// With `startUp`, nothing is drawn yet.
    explicit App(benchmark::State& state, bool startUp = false)
        : w_(static_cast<int>(state.range(0))),
          h_(static_cast<int>(state.range(1))),
          launched_("bench_screens",
                    engine::Size(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)))) {
        if (!launched_.launched()) {
            state.SkipWithError("the app did not launch");
            return;
        }
        // No display on the bench machine: the dummy driver's window keeps its surface in memory.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError("no video driver");
            return;
        }
        window_ = SDL_CreateWindow("bench", 0, 0, w_, h_, SDL_WINDOW_HIDDEN);
        if (window_) frame_ = desktop::WindowFrame::open(window_, w_, h_);
        if (!frame_) {
            state.SkipWithError("no window to draw in");
            return;
        }
        // As the window runs the app: its frame is the only one.
        launched_.releaseCanvas();
        // The title menu on the screen, drawn whole, as every phase after it finds the window (start-up
        // has its own): the first run's frames come before its images are decoded.
        if (!startUp) {
            run(0.5);
            run(0.5);
        }
    }
    ~App() {
        frame_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    desktop::SdlRenderer& renderer() { return frame_->renderer(); }
    /// One frame as the window runs it: a tick, the draw, and the present when the frame changed.
    void frame() {
        auto& d = engine::Director::instance();
        d.tick(d.getAnimationInterval());
        draw();
    }
    void draw() {
        frame_->renderer().drawFrame(engine::Director::instance());
        if (frame_->renderer().lastFrameChanged() || whole_) frame_->present(whole_);
        whole_ = false;
    }
    /// Frames drawn but not timed, for `seconds` of game time. They come faster than a display's 60 a
    /// second, so the images the renderer decodes ahead are waited for at the end, as that time would
    /// have let them finish.
    void run(double seconds) {
        const double dt = engine::Director::instance().getAnimationInterval();
        for (double t = 0; t < seconds; t += dt) frame();
        renderer().finishPreparing();
    }
    /// Frames for `seconds` of game time at the display's pace, as the window's loop draws them, each
    /// timed into `times` (the wait for the next frame apart).
    void timedRun(double seconds, FrameTimes& times) {
        const double dt = engine::Director::instance().getAnimationInterval();
        auto next = Clock::now();
        for (double t = 0; t < seconds; t += dt) {
            std::this_thread::sleep_until(next);
            const auto t0 = Clock::now();
            next = t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
            frame();
            times.add(secondsSince(t0));
        }
    }
    /// The scene change a tap asks for, timed as part of its frame (the next scene is built in it), then
    /// the frames that follow for `seconds` in all.
    void timedSceneChange(int scene, double seconds, FrameTimes& times) {
        const auto t0 = Clock::now();
        GameManager::sharedGameManager()->runScene(scene);
        frame();
        times.add(secondsSince(t0));
        timedRun(seconds - engine::Director::instance().getAnimationInterval(), times);
    }
    /// Frames (drawn) until `done` holds, at most `seconds`; whether it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double dt = engine::Director::instance().getAnimationInterval();
        bool held = false;
        for (double t = 0; t < seconds && !(held = done()); t += dt) frame();
        renderer().finishPreparing();
        return held || done();
    }
    /// One timed frame for the benchmark's manual clock.
    void timedFrame(benchmark::State& state) {
        const auto t0 = Clock::now();
        frame();
        const double s = secondsSince(t0);
        state.SetIterationTime(s);
        times_.add(s);
        painted_ += static_cast<double>(renderer().pixelsPaintedLastFrame());
        copied_ += static_cast<double>(renderer().pixelsCopiedLastFrame());
        ++frames_;
    }
    double copySeconds() const { return fullScreenCopySeconds(w_, h_); }
    /// The counters every screen reports.
    void report(benchmark::State& state) {
        state.counters["quads"] = renderer().quadsDrawnLastFrame();
        if (frames_ == 0) return;
        times_.report(state, "", copySeconds());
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
    SDL_Window* window_ = nullptr;
    std::unique_ptr<desktop::WindowFrame> frame_;
    bool whole_ = true;
    FrameTimes times_;
    double painted_ = 0, copied_ = 0;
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

/// Every screen the scene switch opens, settled, as the first visit shows it; "open_" is the frame that
/// builds it, the fade into it and its first frames.
void BM_SceneFrame(benchmark::State& state) {
    App app(state);
    FrameTimes open;
    app.timedSceneChange(static_cast<int>(state.range(2)), 2.0, open);
    app.frames(state);
    open.report(state, "open", app.copySeconds());
}

/// A table reached through the scene switch with its instructions tapped away, then played by taps.
class Table {
  public:
    Table(benchmark::State& state, const bench::TableRound& round) : app_(state), round_(round) {
        app_.timedSceneChange(round.scene, 1.5, open_);
        for (const std::string& step : round.instructions) {
            bench::play(step);
            app_.run(0.5);
        }
    }
    App& app() { return app_; }
    /// The frame that builds the table, the fade into it and its first frames.
    const FrameTimes& opening() const { return open_; }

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
        // An offer the round may make on the way (insurance) is answered as it comes.
        const auto offered = [&] {
            for (const std::string& a : round_.answers)
                if (bench::isOpen(a)) return &a;
            return static_cast<const std::string*>(nullptr);
        };
        for (;;) {
            if (!app_.runUntil([&] { return bench::isOpen(step) || settled() || offered(); }, 20))
                return false;
            const std::string* answer = offered();
            if (!answer) break;
            bench::tap(*answer);
            app_.runUntil([&] { return !bench::isOpen(*answer); }, 1.0);
        }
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
    FrameTimes open_;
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
    table.opening().report(state, "open", table.app().copySeconds());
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

/// The one-hand table with its instructions tapped away, as its first round finds it.
LetItRide1HandGameplayScene* openOneHandTable(App& app) {
    const bench::TableRound& round = bench::tableRounds()[1];
    GameManager::sharedGameManager()->runScene(round.scene);
    app.run(1.5);
    for (const std::string& step : round.instructions) {
        bench::play(step);
        app.run(0.5);
    }
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    if (auto* table = dynamic_cast<LetItRide1HandGameplayScene*>(scene)) return table;
    for (engine::Node* child : scene->getChildren())
        if (auto* table = dynamic_cast<LetItRide1HandGameplayScene*>(child)) return table;
    return nullptr;
}

/// The one-hand table's winning-hand titles, as its settlement shows them.
struct TitleShow {
    const char* name;
    void (LetItRide1HandGameplayScene::*show)(float);
};
const std::vector<TitleShow>& titleShows() {
    using T = LetItRide1HandGameplayScene;
    static const std::vector<TitleShow> shows = {
        {"pair", &T::showWinningHand_Pair},
        {"two_pair", &T::showWinningHand_TwoPair},
        {"three_of_a_kind", &T::showWinningHand_ThreeOfAKind},
        {"straight", &T::showWinningHand_Straight},
        {"flush", &T::showWinningHand_Flush},
        {"full_house", &T::showWinningHand_FullHouse},
        {"four_of_a_kind", &T::showWinningHand_FourOfAKind},
        {"straight_flush", &T::showWinningHand_StraightFlush},
        {"royal_flush", &T::showWinningHand_RoyalFlush},
    };
    return shows;
}
// Long enough for the longest title to play through and leave.
constexpr double kTitleSeconds = 3.5;

/// Each winning-hand title's first showing at the one-hand table, every frame of it timed.
void BM_TitleFirstShowing(benchmark::State& state) {
    const TitleShow& show = titleShows()[static_cast<std::size_t>(state.range(2))];
    state.SetLabel(show.name);
    for (auto _ : state) {
        App app(state);
        LetItRide1HandGameplayScene* table = openOneHandTable(app);
        if (!table) return state.SkipWithError("no one-hand table");
        FrameTimes times;
        (table->*show.show)(0);
        app.timedRun(kTitleSeconds, times);
        state.SetIterationTime(times.total());
        times.report(state, "", app.copySeconds());
    }
}

void titles(benchmark::internal::Benchmark* b) {
    for (int t = 0; t < static_cast<int>(titleShows().size()); ++t)
        for (auto [w, h] : {std::pair{1280, 800}, std::pair{1024, 768}}) b->Args({w, h, t});
    b->ArgNames({"w", "h", "title"})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

/// Start-up: the app's launch as the headless host makes it, then its first frame drawn and presented
/// through a window; "x_launch" is the two together against the launch alone.
void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        App app(state, true);
        const double launch = secondsSince(t0);
        const auto t1 = Clock::now();
        app.draw();
        const double first = secondsSince(t1);
        state.SetIterationTime(launch + first);
        state.counters["launch_ms"] = launch * 1e3;
        state.counters["first_frame_ms"] = first * 1e3;
        state.counters["x_launch"] = (launch + first) / launch;
    }
}

/// A visit to every screen, every frame drawn, with a round at each table and every winning-hand title
/// of the one-hand table played: the renderer's texture bytes at their peak and the process's resident
/// memory at its peak over the visit.
void BM_EveryScreenMemory(benchmark::State& state) {
    for (auto _ : state) {
        // The peak counts from here: what earlier benchmarks of this run held is not the visit's, nor
        // is the heap they left free and not yet given back.
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        std::ofstream("/proc/self/clear_refs") << "5";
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
                for (double t = 0; t < 20 && !bench::isOpen(step); t += 0.1) {
                    for (const std::string& a : round.answers)
                        if (bench::isOpen(a)) bench::tap(a);
                    visit(0.1);
                }
                bench::tap(step);
                for (double t = 0; t < 1 && bench::isOpen(step); t += 0.1) visit(0.1);
            }
            for (double t = 0; t < 30 && !bench::isOpen(round.rebet); t += 0.1) visit(0.1);
            visit(1);
        }
        if (LetItRide1HandGameplayScene* table = openOneHandTable(app)) {
            for (const TitleShow& show : titleShows()) {
                (table->*show.show)(0);
                visit(kTitleSeconds);
            }
        } else {
            state.SkipWithError("no one-hand table");
        }
        state.counters["texture_peak_MiB"] = static_cast<double>(peak) / (1 << 20);
        state.counters["rss_peak_MiB"] = static_cast<double>(bench::statusKiB("VmHWM:")) / 1024;
    }
}

// Start-up first: an app's first frame comes in a process where nothing else has run yet.
BENCHMARK(BM_FirstFrame)
    ->Args({1280, 800})
    ->Args({1024, 768})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleMenuFrame)->Apply(sizes);
BENCHMARK(BM_SceneFrame)->Apply(scenes);
BENCHMARK(BM_TableBets)->Apply(tables);
BENCHMARK(BM_TableDeal)->Apply(tables);
BENCHMARK(BM_TableDecision)->Apply(tables);
BENCHMARK(BM_TableSettlement)->Apply(tables);
BENCHMARK(BM_TitleFirstShowing)->Apply(titles);
BENCHMARK(BM_EveryScreenMemory)
    ->Args({1280, 800})
    ->Args({1024, 768})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
