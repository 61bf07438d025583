/*
 * Checks how the AdMob, Chartboost, Facebook and GameService plug-ins answer requests. A request
 * changes the plug-in's own state at once, but its answer is queued and reaches the listener in a
 * later engine tick, so the tests make a request, advance the director and compare what Recorder
 * wrote down. The Trigger table holds one request per plug-in for the rules they share. Plug-ins,
 * director and log are global, so the fixture resets them around each test and several loops call
 * resetAll again between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "plugins/Plugins.h"

using namespace plugins;

namespace {

// Seconds of game time in one tick at 60 frames a second, the step tick() uses unless a test
// passes another.
constexpr double kFrame = 1.0 / 60.0;

// Listens to every plug-in and writes down what reached it, with the tick it arrived in.
struct Recorder : AdMobListener, ChartboostListener, FacebookListener, GameServiceListener {
    std::vector<std::string> calls;
    // Runs parallel to calls: ticks[i] is the director's tick count when calls[i] arrived.
    std::vector<uint64_t> ticks;
    bool displayAnswer = true;
    std::function<void(const std::string&)> onCall;

    // Unregisters everywhere, so a Recorder that goes out of scope leaves no pointer to itself
    // behind. If another Recorder has taken its place, that one stays registered.
    ~Recorder() override {
        AdMob::removeListener(this);
        Chartboost::removeListener(this);
        Facebook::removeListener(this);
        GameService::removeListener(this);
    }
    // The hook comes after both vectors are written, so inside onCall calls.back() and
    // ticks.back() already describe the call being handled.
    void note(const std::string& c) {
        calls.push_back(c);
        ticks.push_back(engine::Director::instance().getTickCount());
        if (onCall) onCall(c);
    }
    void registerAll() {
        AdMob::setListener(this);
        Chartboost::setListener(this);
        Facebook::setListener(this);
        GameService::setListener(this);
    }

    void adViewDidReceiveAd(const std::string& n) override { note("received " + n); }
    void adViewDidFailToReceiveAdWithError(const std::string& n, const std::string&) override {
        note("failed " + n);
    }
    void adViewWillPresentScreen(const std::string& n) override { note("willPresent " + n); }
    void adViewDidDismissScreen(const std::string& n) override { note("didDismiss " + n); }
    void adViewWillDismissScreen(const std::string& n) override { note("willDismiss " + n); }
    void adViewWillLeaveApplication(const std::string& n) override { note("leave " + n); }
    void reward(const std::string& n, const std::string&, double) override { note("reward " + n); }

    void onChartboostCached(const std::string& l) override { note("cached " + l); }
    bool onChartboostShouldDisplay(const std::string& l) override {
        note("shouldDisplay " + l);
        return displayAnswer;
    }
    void onChartboostDisplay(const std::string& l) override { note("display " + l); }
    void onChartboostDismiss(const std::string& l) override { note("dismiss " + l); }
    void onChartboostClose(const std::string& l) override { note("close " + l); }
    void onChartboostClick(const std::string& l) override { note("click " + l); }
    void onChartboostReward(const std::string& l, int) override { note("cbReward " + l); }
    void onChartboostFailedToLoad(const std::string& l, int) override { note("cbFailed " + l); }

    void onLogin(bool ok, const std::string&) override { note(ok ? "login ok" : "login fail"); }
    void onSharedSuccess(const std::string&) override { note("shared"); }
    void onSharedFailed(const std::string&) override { note("shareFailed"); }
    void onSharedCancel() override { note("shareCancel"); }

    void onConnectionStatusChanged(int status) override { note("status " + std::to_string(status)); }
    // Only the first flag is written down, as the suffix best; a score that is no record has no
    // suffix.
    void onScoreSubmitted(const std::string& lb, long score, bool best, bool, bool) override {
        note("score " + lb + " " + std::to_string(score) + (best ? " best" : ""));
    }
    void onAchievementUnlocked(const std::string& a, bool newly) override {
        note("achievement " + a + (newly ? " new" : ""));
    }
};

class PluginsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogEcho(false);
        engine::Director::instance().reset();
        engine::clearLog();
        resetAll();
        // Set after resetAll, so each test starts with full request lists being kept, whatever the
        // test before it chose.
        GameService::setRecording(true);
    }
    void TearDown() override {
        resetAll();
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
    }
    // Moves game time on by n steps of dt seconds; tick(600) is 600 / 60 = 10 seconds.
    static void tick(int n = 1, double dt = kFrame) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick(dt);
    }
    static bool logHas(const std::string& text) {
        for (const std::string& line : engine::logLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

// One way to make each plug-in answer, for the cases that hold for all of them.
struct Trigger {
    const char* name;
    std::function<void()> call;
    const char* expected;
};

// The score line ends in best only if no earlier score on that board was as high, so the expected
// text holds from a fresh resetAll.
const std::vector<Trigger>& triggers() {
    static const std::vector<Trigger> t = {
        {"AdMob", [] { AdMob::cache("video"); }, "received video"},
        {"Chartboost", [] { Chartboost::cache(Chartboost::kLocationDefault); }, "cached Default"},
        {"Facebook", [] { Facebook::login(); }, "login ok"},
        {"GameService", [] { GameService::submitScore("coin_balance", 120); }, "score coin_balance 120 best"},
    };
    return t;
}

}  // namespace

// The request is queued while screen is registered, then the destructor clears the slot. Delivery
// finds no listener, logs the drop and discards the call-back; a queue of zero shows it is not
// kept for a later listener.
TEST_F(PluginsTest, ACallBackWhoseListenerWasDestroyedIsDroppedWithALogLine) {
    for (const Trigger& t : triggers()) {
        SCOPED_TRACE(t.name);
        resetAll();
        engine::clearLog();
        auto screen = std::make_unique<Recorder>();
        screen->registerAll();
        t.call();
        screen.reset();  // the screen goes before the answer arrives
        tick(2);
        EXPECT_TRUE(logHas(std::string("plugins ") + t.name)) << "no drop line";
        EXPECT_TRUE(logHas("dropped, no listener"));
        EXPECT_EQ(pendingCallbacks(), 0u);
    }
}

// A listener remembered at the time of the request would send the answer to first. Only second
// hears it, because the plug-in looks in its slot at delivery.
TEST_F(PluginsTest, TheListenerIsLookedUpWhenTheCallBackIsDelivered) {
    for (const Trigger& t : triggers()) {
        SCOPED_TRACE(t.name);
        resetAll();
        Recorder first, second;
        first.registerAll();
        t.call();
        second.registerAll();  // the next screen registered before the answer came
        tick();
        EXPECT_TRUE(first.calls.empty());
        EXPECT_EQ(second.calls, std::vector<std::string>{t.expected});
    }
}

// An old screen may go away after the new one has registered, so removeListener clears the slot
// only if it still holds the pointer passed in.
TEST_F(PluginsTest, RemovingAListenerThatWasAlreadyReplacedKeepsTheNewOne) {
    Recorder old, current;
    old.registerAll();
    current.registerAll();
    AdMob::removeListener(&old);
    Chartboost::removeListener(&old);
    Facebook::removeListener(&old);
    GameService::removeListener(&old);
    EXPECT_EQ(AdMob::getListener(), &current);
    EXPECT_EQ(Chartboost::getListener(), &current);
    EXPECT_EQ(Facebook::getListener(), &current);
    EXPECT_EQ(GameService::getListener(), &current);
    for (const Trigger& t : triggers()) t.call();
    tick();
    EXPECT_EQ(current.calls.size(), triggers().size());
    EXPECT_TRUE(old.calls.empty());
}

// Both answers fall due in one tick. The first deletes the Recorder, whose destructor empties the
// slots, so the listener has to be looked up again for the second. One lookup for the whole batch
// would call a deleted object.
TEST_F(PluginsTest, AListenerDestroyedByAnEarlierCallBackOfTheSameFrameGetsNoMore) {
    auto* screen = new Recorder;
    screen->registerAll();
    screen->onCall = [screen](const std::string&) { delete screen; };
    AdMob::cache("video");
    AdMob::cache("static");
    tick();
    EXPECT_TRUE(logHas("adViewDidReceiveAd(static) dropped"));
}

// The calls list stays empty while the requests pile up, one queued call-back per trigger. The
// tick numbers then show that each arrived in a later tick than the one current at the request.
TEST_F(PluginsTest, ACallBackIsNeverDeliveredInsideTheCallThatCausedIt) {
    Recorder screen;
    screen.registerAll();
    for (const Trigger& t : triggers()) {
        t.call();
        EXPECT_TRUE(screen.calls.empty()) << t.name;
    }
    EXPECT_EQ(pendingCallbacks(), triggers().size());
    const uint64_t before = engine::Director::instance().getTickCount();
    tick();
    EXPECT_EQ(screen.calls.size(), triggers().size());
    for (uint64_t at : screen.ticks) EXPECT_GT(at, before);
}

TEST_F(PluginsTest, ARequestMadeDuringATickIsAnsweredAtTheNextTick) {
    auto* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    Recorder screen;
    screen.registerAll();
    // Zero means not asked yet; the loop below stops once the scheduled function has stored the
    // tick it ran in.
    uint64_t askedAt = 0;
    scene->scheduleOnce(
        [&](float) {
            askedAt = engine::Director::instance().getTickCount();
            GameService::unlockAchievement("bj_bj");
        },
        "ask", 0.f);
    // The limit of five ticks makes a function that never runs fail at the ASSERT instead of
    // looping for ever.
    for (int i = 0; i < 5 && askedAt == 0; ++i) tick();
    ASSERT_NE(askedAt, 0u);
    EXPECT_TRUE(screen.calls.empty()) << "answered in the tick that asked";
    tick();
    ASSERT_EQ(screen.calls, std::vector<std::string>{"achievement bj_bj new"});
    EXPECT_EQ(screen.ticks[0], askedAt + 1);
}

TEST_F(PluginsTest, ARequestMadeInsideACallBackIsAnsweredAtTheNextTick) {
    Recorder screen;
    screen.registerAll();
    // The usual pattern: a closed ad caches the next one.
    screen.onCall = [](const std::string& c) {
        // Runs during delivery, so the new request is queued while the queue is being worked
        // through. It has to wait for the next tick; answered in the same pass, a call-back that
        // asks again each time could keep one tick going for ever.
        if (c == "close Default") Chartboost::cache(Chartboost::kLocationDefault);
    };
    // A negative length keeps the video open, so it ends at closeVideo() and not by running out.
    Chartboost::setVideoSeconds(-1);
    Chartboost::cache(Chartboost::kLocationDefault);
    tick();
    Chartboost::show(Chartboost::kLocationDefault);
    tick();
    Chartboost::closeVideo();
    tick();
    ASSERT_EQ(screen.calls.back(), "close Default");
    const uint64_t closedAt = screen.ticks.back();
    tick();
    EXPECT_EQ(screen.calls.back(), "cached Default");
    EXPECT_EQ(screen.ticks.back(), closedAt + 1);
}

// The length is measured in game time between the presenting and the dismissing call-back. It must
// reach the set length and overrun by less than one step: 1.0 s at dt 1/7 has to end before about
// 1.143 s.
TEST_F(PluginsTest, AnAdMobVideoPresentsThenClosesAfterItsLengthOfGameTime) {
    struct Case {
        double seconds, dt;
    };
    for (const Case c : {Case{3.0, kFrame}, Case{0.5, kFrame}, Case{1.0, 1.0 / 7.0}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at dt " << c.dt);
        resetAll();
        Recorder screen;
        screen.registerAll();
        AdMob::setVideoSeconds(c.seconds);
        AdMob::setRewardOnClose(true);
        AdMob::cache("video");
        tick(1, c.dt);
        AdMob::show("video");
        EXPECT_TRUE(AdMob::isShowing());
        EXPECT_EQ(AdMob::showingName(), "video");
        double presentedAt = -1, dismissedAt = -1;
        screen.onCall = [&](const std::string& call) {
            const double now = engine::Director::instance().getTotalTime();
            if (call == "willPresent video") presentedAt = now;
            if (call == "didDismiss video") dismissedAt = now;
        };
        // The longest case, 3.0 s at 1/60, needs about 180 ticks, so 200 leaves room and still
        // bounds a video that never closes.
        for (int i = 0; i < 200 && dismissedAt < 0; ++i) tick(1, c.dt);
        ASSERT_GE(dismissedAt, 0);
        EXPECT_GE(dismissedAt - presentedAt, c.seconds - 1e-6);
        EXPECT_LT(dismissedAt - presentedAt, c.seconds + c.dt);
        EXPECT_EQ(screen.calls,
                  (std::vector<std::string>{"received video", "willPresent video", "reward video",
                                            "willDismiss video", "didDismiss video"}));
        EXPECT_FALSE(AdMob::isShowing());
    }
}

// The state changes inside closeVideo(), while the two dismissal call-backs wait for a tick. The
// second run of 600 ticks would reveal a dismissal sent twice.
TEST_F(PluginsTest, ClosingAVideoEndsItAtOnceWithOneDismissal) {
    Recorder screen;
    screen.registerAll();
    AdMob::setVideoSeconds(-1);  // stays until closed
    AdMob::cache("video");
    AdMob::show("video");
    tick(600);
    EXPECT_TRUE(AdMob::isShowing());
    AdMob::closeVideo();
    EXPECT_FALSE(AdMob::isShowing());
    tick(600);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"received video", "willPresent video",
                                                      "willDismiss video", "didDismiss video"}));
}

// Availability follows the requests with no tick needed: a filled cache sets it and show uses it
// up. The one tick at the end delivers all six answers in the order asked. The last two are
// failures, one for the cache without fill and one for showing with nothing loaded.
TEST_F(PluginsTest, APlacementIsAvailableFromItsCacheUntilItIsShown) {
    Recorder screen;
    screen.registerAll();
    EXPECT_FALSE(AdMob::isAvailable("video"));
    AdMob::cache("video");
    EXPECT_TRUE(AdMob::isAvailable("video"));
    AdMob::setFillAvailable(false);  // what is loaded stays loaded
    EXPECT_TRUE(AdMob::isAvailable("video"));
    AdMob::show("video");
    EXPECT_FALSE(AdMob::isAvailable("video"));
    AdMob::closeVideo();
    AdMob::cache("video");  // no fill now
    EXPECT_FALSE(AdMob::isAvailable("video"));
    AdMob::show("video");
    tick();
    EXPECT_EQ(screen.calls,
              (std::vector<std::string>{"received video", "willPresent video", "willDismiss video",
                                        "didDismiss video", "failed video", "failed video"}));
    // Requests are recorded whether or not they succeeded, so the failed cache and the failed show
    // count too.
    EXPECT_EQ(AdMob::cachedRequests(), (std::vector<std::string>{"video", "video"}));
    EXPECT_EQ(AdMob::shownRequests(), (std::vector<std::string>{"video", "video"}));
}

TEST_F(PluginsTest, AChartboostVideoAsksToDisplayThenDismissesAndCloses) {
    Recorder screen;
    screen.registerAll();
    Chartboost::setVideoSeconds(2.0);
    Chartboost::cache(Chartboost::kLocationDefault);
    Chartboost::show(Chartboost::kLocationDefault);
    EXPECT_FALSE(Chartboost::isAvailable(Chartboost::kLocationDefault));
    tick();
    EXPECT_EQ(screen.calls,
              (std::vector<std::string>{"cached Default", "shouldDisplay Default", "display Default"}));
    Chartboost::clickVideo();
    // Two frames beyond the 2 s length leave room for the closing call-backs to arrive.
    engine::Director::instance().runFor(2.0 + 2 * kFrame);
    EXPECT_EQ(screen.calls,
              (std::vector<std::string>{"cached Default", "shouldDisplay Default", "display Default",
                                        "click Default", "dismiss Default", "close Default"}));
    EXPECT_FALSE(Chartboost::isShowing());
}

TEST_F(PluginsTest, AChartboostVideoRefusedByTheListenerNeitherDisplaysNorCloses) {
    Recorder screen;
    screen.registerAll();
    screen.displayAnswer = false;
    Chartboost::cache(Chartboost::kLocationLevelComplete);
    Chartboost::show(Chartboost::kLocationLevelComplete);
    // Five seconds of game time show that no late display, dismiss or close follows the refusal.
    engine::Director::instance().runFor(5.0);
    EXPECT_EQ(screen.calls,
              (std::vector<std::string>{"cached Level Complete", "shouldDisplay Level Complete"}));
    EXPECT_FALSE(Chartboost::isShowing());
}

TEST_F(PluginsTest, ShareAndLoginAnswerAsTheyWereTold) {
    struct Case {
        Facebook::Answer answer;
        const char* expected;
    };
    for (const Case c :
         {Case{Facebook::Answer::Success, "shared"}, Case{Facebook::Answer::Fail, "shareFailed"},
          Case{Facebook::Answer::Cancel, "shareCancel"}}) {
        SCOPED_TRACE(c.expected);
        resetAll();
        Recorder screen;
        screen.registerAll();
        Facebook::setShareAnswer(c.answer);
        // Only four values are given; type keeps its default, which is checked below as
        // kLinkShare.
        Facebook::share({"https://example.com/app", "Title", "Text", "https://example.com/pic.png"});
        tick();
        EXPECT_EQ(screen.calls, std::vector<std::string>{c.expected});
        ASSERT_EQ(Facebook::shares().size(), 1u);
        EXPECT_EQ(Facebook::shares()[0].title, "Title");
        EXPECT_EQ(Facebook::shares()[0].type, ShareInfo::kLinkShare);
    }
    for (const bool ok : {true, false}) {
        resetAll();
        Recorder screen;
        screen.registerAll();
        Facebook::setLoginAnswer(ok);
        Facebook::login();
        // The login state changes with the request, before the call-back that reports it.
        EXPECT_EQ(Facebook::isLoggedIn(), ok);
        tick();
        EXPECT_EQ(screen.calls, std::vector<std::string>{ok ? "login ok" : "login fail"});
        EXPECT_EQ(Facebook::loginRequests(), 1);
    }
}

// Even i goes to coin_balance and odd i to single_win, so over 0 to 999 the last scores are 998
// and 999. i = 0 unlocks first_win and i = 1 bj_charlie, which gives the order of the unlocks. The
// full request lists stay empty.
TEST_F(PluginsTest, WithoutRecordingTheGameServiceKeepsOnlyEachBoardsLastScoreAndEachUnlockOnce) {
    GameService::setRecording(false);
    for (int i = 0; i < 1000; ++i) {
        GameService::submitScore(i % 2 ? "single_win" : "coin_balance", i);
        GameService::unlockAchievement(i % 3 ? "bj_charlie" : "first_win");
    }
    EXPECT_TRUE(GameService::submittedScores().empty());
    EXPECT_TRUE(GameService::unlockedAchievements().empty());
    ASSERT_EQ(GameService::lastScores().size(), 2u);
    EXPECT_EQ(GameService::lastScores()[0].leaderboard, "coin_balance");
    EXPECT_EQ(GameService::lastScores()[0].score, 998);
    EXPECT_EQ(GameService::lastScores()[1].score, 999);
    EXPECT_EQ(GameService::achievementsUnlocked(), (std::vector<std::string>{"first_win", "bj_charlie"}));
}

// Best means higher than the earlier scores on that board: 50 is the first and counts, 40 does
// not, 90 does. A repeated unlock is still answered, without new. Showing the leaderboard or the
// achievements is recorded but gives no call-back.
TEST_F(PluginsTest, TheGameServiceRecordsRequestsAndReportsBestsAndFirstUnlocks) {
    Recorder screen;
    screen.registerAll();
    GameService::signin();
    GameService::submitScore("single_win", 50);
    GameService::submitScore("single_win", 40);
    GameService::submitScore("single_win", 90);
    GameService::unlockAchievement("bj_charlie");
    GameService::unlockAchievement("bj_charlie");
    GameService::showLeaderboard("coin_balance");
    GameService::showAchievements();
    tick();
    EXPECT_EQ(screen.calls, (std::vector<std::string>{
                                "status " + std::to_string(GameService::kStatusConnected),
                                "score single_win 50 best", "score single_win 40", "score single_win 90 best",
                                "achievement bj_charlie new", "achievement bj_charlie"}));
    EXPECT_TRUE(GameService::isSignedIn());
    ASSERT_EQ(GameService::submittedScores().size(), 3u);
    EXPECT_EQ(GameService::submittedScores()[2].score, 90);
    EXPECT_EQ(GameService::unlockedAchievements().size(), 2u);
    EXPECT_EQ(GameService::shownLeaderboards(), std::vector<std::string>{"coin_balance"});
    EXPECT_EQ(GameService::achievementsShownCount(), 1);

    // A failed sign-in also ends the earlier successful one; the state drops at once and the
    // status follows in the next tick.
    GameService::setSigninSucceeds(false);
    GameService::signin();
    EXPECT_FALSE(GameService::isSignedIn());
    tick();
    EXPECT_EQ(screen.calls.back(), "status " + std::to_string(GameService::kStatusConnectionFailed));
}

// resetAll clears the queue as well as the listeners, so answers requested before it neither reach
// screen nor wait for the next listener.
TEST_F(PluginsTest, ResetForgetsQueuedCallBacksAndRecords) {
    Recorder screen;
    screen.registerAll();
    for (const Trigger& t : triggers()) t.call();
    resetAll();
    EXPECT_EQ(pendingCallbacks(), 0u);
    EXPECT_EQ(AdMob::getListener(), nullptr);
    EXPECT_TRUE(AdMob::cachedRequests().empty());
    EXPECT_TRUE(GameService::submittedScores().empty());
    tick();
    EXPECT_TRUE(screen.calls.empty());
}
