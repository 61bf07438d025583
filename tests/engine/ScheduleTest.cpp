/*
 * Runs scheduled call-backs against a clock stepped by hand and checks how often, when and with
 * what dt they fire. The tests put up a scene with runScene(), schedule lambdas on it or on a
 * child node, then advance time with tick(), one frame of the given length, or runFor(), a run of
 * frames. The lambdas record into locals or a Probe, which the assertions read afterwards. The
 * later tests remove the node before or during a call and use Probe::alive to see that it was
 * destroyed.
 */
#include <vector>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// A node that counts the call-backs reaching it; touching a freed one is caught by the address sanitizer.
class Probe : public Node {
  public:
    static Probe* create() { return createAutoreleased<Probe>(); }
    // Goes up in the constructor and down in the destructor, so zero means that no Probe is left.
    // It is not reset between tests, so a Probe that one test leaks also fails the later checks
    // for zero.
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    int hits = 0;
};
int Probe::alive = 0;

}  // namespace

TEST_F(EngineTest, AHalfSecondScheduleFiresAtExactlyHalfSecondSteps) {
    struct Case {
        double dt;
        // Frames of 1/7 s reach 0.5 s in frame 4 (0.571), 1.0 s exactly in frame 7 and 1.5 s in
        // frame 11 (1.571). The second call at 1.0 shows that a late first call does not push back
        // the ones after it.
        std::vector<double> expectTimes;
    };
    // With steps of 1/7 s each call comes in the first frame that reaches its time, and gets 0.5 as dt.
    for (const Case& c : {Case{1.0 / 60.0, {0.5, 1.0, 1.5}}, Case{1.0 / 7.0, {4.0 / 7.0, 1.0, 11.0 / 7.0}}}) {
        // Puts the total time back to zero, so the second case can expect times counted from its
        // own start.
        Director::instance().reset();
        Director::instance().setAnimationInterval(c.dt);
        Scene* scene = runScene();
        std::vector<double> times;
        std::vector<float> dts;
        scene->schedule(
            [&](float dt) {
                times.push_back(Director::instance().getTotalTime());
                dts.push_back(dt);
            },
            "tick", 0.5f);
        Director::instance().runFor(1.6);
        ASSERT_EQ(times.size(), c.expectTimes.size()) << c.dt;
        for (std::size_t i = 0; i < times.size(); ++i) {
            EXPECT_NEAR(times[i], c.expectTimes[i], 1e-9) << c.dt;
            EXPECT_FLOAT_EQ(dts[i], 0.5f);
        }
    }
}

TEST_F(EngineTest, AFrameLongerThanTheIntervalFiresOncePerElapsedInterval) {
    Scene* scene = runScene();
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, "k", 0.5f);
    // 1.2 s holds two whole intervals of 0.5 s, so this one frame makes two calls.
    Director::instance().tick(1.2);
    EXPECT_EQ(calls, 2);
    Director::instance().tick(0.3);  // 0.2 carried over + 0.3 = one more interval
    EXPECT_EQ(calls, 3);
}

TEST_F(EngineTest, AScheduleThatUnschedulesItselfRunsOnce) {
    Scene* scene = runScene();
    int calls = 0;
    scene->schedule(
        [&](float) {
            // The lambda still uses its captures after this line, so the engine must keep it alive
            // until it returns, even though its key is gone.
            scene->unschedule("once");
            ++calls;
        },
        "once", 0.1f);
    Director::instance().tick(1.0);  // a long frame would otherwise call it ten times
    Director::instance().runFor(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scene->isScheduled("once"));
}

TEST_F(EngineTest, ScheduleOnceRepeatAndDelayCountAsAsked) {
    Scene* scene = runScene();
    std::vector<double> once, repeated, delayed, everyTick;
    auto at = [](std::vector<double>& v) {
        return [&v](float) { v.push_back(Director::instance().getTotalTime()); };
    };
    scene->scheduleOnce(at(once), "once", 0.25f);
    scene->schedule(at(repeated), "rep", 0.1f, 2);  // the first call and two more
    // The delay stands in for the first interval: calls come at 0.2 and 0.7 s, and the next, at
    // 1.2 s, lies past the end of the run.
    scene->schedule(at(delayed), "delayed", 0.5f, Node::kRepeatForever, 0.2f);
    scene->schedule(at(everyTick), "every", 0.f);
    Director::instance().runFor(1.0);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_NEAR(once[0], 0.25, 1e-9);
    ASSERT_EQ(repeated.size(), 3u);
    EXPECT_NEAR(repeated[2], 0.3, 1e-9);
    ASSERT_EQ(delayed.size(), 2u);
    EXPECT_NEAR(delayed[0], 0.2, 1e-9);
    EXPECT_NEAR(delayed[1], 0.7, 1e-9);
    EXPECT_EQ(everyTick.size(), 60u);
}

TEST_F(EngineTest, ReschedulingAKeyReplacesTheEarlierSchedule) {
    Scene* scene = runScene();
    int first = 0, second = 0;
    scene->schedule([&](float) { ++first; }, "k", 0.1f);
    scene->schedule([&](float) { ++second; }, "k", 0.5f);
    Director::instance().runFor(1.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST_F(EngineTest, RemovingANodeWithCleanupStopsItsActionsAndSchedules) {
    Scene* scene = runScene();
    // The RefPtr keeps the node alive after its removal, so its counters and state can still be
    // read.
    RefPtr<Probe> probe(Probe::create());
    scene->addChild(probe.get());
    Probe* p = probe.get();
    probe->runAction(sequence(delayTime(0.5), callFunc([p] { ++p->hits; })));
    probe->schedule([p](float) { ++p->hits; }, "s", 0.5f);
    // Both the action and the schedule are due at 0.5 s, so neither has run when the node is
    // removed.
    Director::instance().runFor(0.25);
    probe->removeFromParentAndCleanup(true);
    EXPECT_EQ(probe->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(probe->isScheduled("s"));
    Director::instance().runFor(2.0);
    EXPECT_EQ(probe->hits, 0);
}

TEST_F(EngineTest, NoCallBackReachesADestroyedNode) {
    Scene* scene = runScene();
    Probe* p = Probe::create();
    scene->addChild(p);
    p->runAction(repeatForever(sequence(delayTime(0.1), callFunc([p] { ++p->hits; }))));
    p->schedule([p](float) { ++p->hits; }, "s", 0.f);
    Director::instance().runFor(0.5);
    EXPECT_GT(p->hits, 0);
    p->removeFromParent();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Probe::alive, 0);
    Director::instance().runFor(1.0);  // a surviving call-back would write into freed memory here
}

TEST_F(EngineTest, ANodeRemovedByAnEarlierCallBackInTheSameTickGetsNoCall) {
    Scene* scene = runScene();
    Probe* p = Probe::create();
    scene->addChild(p);  // updated after the scene within a tick
    int hits = 0;
    p->schedule([&hits](float) { ++hits; }, "s", 0.5f);
    // Both schedules are due in the same tick, and this one runs first. The repeat count of 0
    // means a single call, so p is not used again once it has been destroyed.
    scene->schedule([p](float) { p->removeFromParent(); }, "remover", 0.5f, 0);
    Director::instance().runFor(1.0);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(Probe::alive, 0);  // released at the end of that tick
}

TEST_F(EngineTest, ANodeThatRemovesItselfInItsOwnScheduleIsSafe) {
    Scene* scene = runScene();
    Probe* p = Probe::create();
    scene->addChild(p);
    int calls = 0;
    p->schedule(
        [p, &calls](float) {
            ++calls;
            p->removeFromParent();
        },
        "s", 0.1f);
    // The frame covers ten intervals of 0.1 s, so nine further calls would follow if the removal
    // did not stop them.
    Director::instance().tick(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Probe::alive, 0);
}
