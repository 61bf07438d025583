/*
 * Puts actions on nodes of a running scene, moves the director's clock by ticks, and compares
 * call-back times and node properties with values worked out by hand. The timing tests share one
 * rule: time left over when an action ends passes to the next, so errors do not add up over a
 * sequence. They run at two frame steps and take their expected times from firstTickReaching. The
 * other tests tick by hand where the exact frame matters, and cover how actions start, end, are
 * stopped and are cloned. Call-backs capture locals by reference, so these must live until the
 * last tick.
 */
#include <cmath>
#include <vector>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// The time of the first tick that reaches `t`, summing steps the way the director does.
double firstTickReaching(double t, double dt) {
    // Repeated addition leaves rounding errors, and the margin of 1e-9 keeps a sum that is a hair
    // short from costing another step. With steps of 1/7, a target of 0.35 gives 3/7, about 0.429.
    double now = 0;
    while (now < t - 1e-9) now += dt;
    return now;
}

// The parameter is the frame step in seconds.
class ActionTiming : public EngineTest, public ::testing::WithParamInterface<double> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set after the base SetUp, so nothing done there can replace the step under test.
        Director::instance().setAnimationInterval(GetParam());  // runFor steps by it
    }
};

}  // namespace

TEST_P(ActionTiming, ASequenceFiresEachCallBackAtItsExactCumulativeTime) {
    const double dt = GetParam();
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<double> fired;
    // Builds a new action on each call, since each one is moved into the sequence. It records the
    // director's time at the tick that ran it.
    auto mark = [&] { return callFunc([&] { fired.push_back(Director::instance().getTotalTime()); }); };
    // A zero delay and a bare call-back in the middle must not cost a frame.
    n->runAction(sequence(delayTime(0.35), mark(), delayTime(0.5), mark(), delayTime(0.0), mark(), mark(),
                          delayTime(0.05), mark(), moveBy(0.3, {10, 0}), mark(), delayTime(1.0), mark()));
    Director::instance().runFor(3.0);
    // Running sums of the delays. At steps of 1/7 the second call-back is due at 6/7, the first
    // tick past 0.85. Had its 0.5 s delay begun at the tick that ended the first, 3/7, it would
    // have needed four more ticks and come at 7/7.
    const std::vector<double> cumulative = {0.35, 0.85, 0.85, 0.85, 0.9, 1.2, 2.2};
    ASSERT_EQ(fired.size(), cumulative.size());
    for (std::size_t i = 0; i < cumulative.size(); ++i)
        EXPECT_NEAR(fired[i], firstTickReaching(cumulative[i], dt), 1e-9) << "call-back " << i;
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.f);
}

TEST_P(ActionTiming, ASpawnEndsWithItsLongestPartAndPassesOnTheRest) {
    const double dt = GetParam();
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<double> fired;
    auto mark = [&] { return callFunc([&] { fired.push_back(Director::instance().getTotalTime()); }); };
    // The parts last 0.3, 0.5 and 0.2 s, so the spawn ends at 0.5, and the delay after it ends at
    // 0.75. The call-back inside the first part still fires at its own time, 0.3.
    n->runAction(sequence(spawn(sequence(delayTime(0.3), mark()), delayTime(0.5), moveTo(0.2, {5, 5})),
                          mark(), delayTime(0.25), mark()));
    Director::instance().runFor(2.0);
    const std::vector<double> cumulative = {0.3, 0.5, 0.75};
    ASSERT_EQ(fired.size(), cumulative.size());
    for (std::size_t i = 0; i < cumulative.size(); ++i)
        EXPECT_NEAR(fired[i], firstTickReaching(cumulative[i], dt), 1e-9) << "call-back " << i;
}

TEST_P(ActionTiming, RepeatAndSpeedKeepExactTimes) {
    const double dt = GetParam();
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<double> fired;
    // Rounds have to hand on their leftover time as well. At steps of 1/7 the fourth round ends at
    // 7/7; if each round began on a tick, it would take two ticks a round and end at 8/7.
    n->runAction(repeat(
        sequence(delayTime(0.25), callFunc([&] { fired.push_back(Director::instance().getTotalTime()); })),
        4));
    Node* m = Node::create();
    scene->addChild(m);
    std::vector<double> fast;
    // Twice the speed: a 1 s delay takes 0.5 s.
    m->runAction(speed(
        sequence(delayTime(1.0), callFunc([&] { fast.push_back(Director::instance().getTotalTime()); })),
        2.0));
    Director::instance().runFor(2.0);
    ASSERT_EQ(fired.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(fired[i], firstTickReaching(0.25 * (i + 1), dt), 1e-9);
    ASSERT_EQ(fast.size(), 1u);
    EXPECT_NEAR(fast[0], firstTickReaching(0.5, dt), 1e-9);
}

// All the expected times are whole multiples of 1/60, so that step tests the landing exactly on a
// tick. At 1/7 most fall between ticks, which tests the leftover time. The names contain only
// letters because GoogleTest does not accept a decimal point in them.
INSTANTIATE_TEST_SUITE_P(FrameSteps, ActionTiming, ::testing::Values(1.0 / 60.0, 1.0 / 7.0),
                         [](const auto& info) { return info.param < 0.1 ? "Sixtieth" : "Seventh"; });

TEST_F(EngineTest, AnActionStartsWhenRunAndGetsTimeFromTheNextTick) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->setPosition(100, 0);
    // Started values are captured by runAction, not at the first tick.
    n->runAction(moveBy(1.0, {60, 0}));
    // Comes too late to matter: the move counts from the captured 100, so half-way it sets 100 +
    // 30 = 130 and overwrites this 0.
    n->setPosition(0, 0);
    Director::instance().tick(0.5);
    EXPECT_FLOAT_EQ(n->getPositionX(), 130.f);
    Director::instance().tick(0.5);
    EXPECT_FLOAT_EQ(n->getPositionX(), 160.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineTest, AnActionAddedDuringATickWaitsForTheNextTick) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);  // updated after a in the same tick
    int hits = 0;
    // The inner delay is as long as one tick. If b's action received the tick in which it was
    // added, it would finish at once and hits would already be 1.
    a->runAction(callFunc([&] { b->runAction(sequence(delayTime(0.1), callFunc([&] { ++hits; }))); }));
    Director::instance().tick(0.1);  // a's call-back runs; b's new action must not see this tick
    EXPECT_EQ(hits, 0);
    Director::instance().tick(0.1);
    EXPECT_EQ(hits, 1);
}

TEST_F(EngineTest, ARepeatForeverOfAnInstantRunsOncePerTick) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int hits = 0;
    // An instant uses up no time, so a repeat that went on for as long as time was left would not
    // return. It has to stop after one round in each tick.
    n->runAction(repeatForever(callFunc([&] { ++hits; })));
    Director::instance().runFor(10.0 / 60.0);
    EXPECT_EQ(hits, 10);
}

TEST_F(EngineTest, AZeroLengthIntervalActionFinishesOnItsFirstStep) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    // With a length of zero, progress cannot be found by dividing by the length. All three must
    // jump to their end values and pass the tick on, so that a single tick finishes the sequence.
    n->runAction(sequence(moveTo(0.0, {7, 8}), scaleTo(0.0, 3.f), fadeTo(0.0, 10)));
    Director::instance().tick(1.0 / 60.0);
    EXPECT_EQ(n->getPosition(), Vec2(7, 8));
    EXPECT_FLOAT_EQ(n->getScale(), 3.f);
    EXPECT_EQ(n->getOpacity(), 10);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineTest, PropertyActionsReachTheirTargetsExactly) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->setRotation(350.f);
    n->setScale(2.f);
    n->setColor({100, 100, 100});
    // From 350 to 10 is 20 degrees by the short way. The scale becomes 2 × 1.5 = 3 and 2 × 0.5 =
    // 1. The tint adds to 100: red would be 300 and is held at 255, green is 50, blue stays 100.
    n->runAction(spawn(rotateTo(0.5, 10.f), scaleBy(0.5, 1.5f, 0.5f), tintBy(0.5, 200, -50, 0), fadeOut(0.5),
                       ease(moveTo(0.5, {300, 200}), Ease::BackOut)));
    Director::instance().runFor(0.25);
    // rotateTo takes the short way: from 350 up through 360, never down through 180.
    EXPECT_GT(n->getRotation(), 350.f);
    Director::instance().runFor(0.25);
    // Ends on the angle that was asked for, not on 370, which would look the same.
    EXPECT_FLOAT_EQ(n->getRotation(), 10.f);
    EXPECT_FLOAT_EQ(n->getScaleX(), 3.f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 1.f);
    EXPECT_EQ(n->getColor(), (Color3B{255, 50, 100}));
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getPosition(), Vec2(300, 200));
}

TEST_F(EngineTest, EveryEasingStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::In, Ease::Out, Ease::InOut, Ease::SineIn, Ease::SineOut,
                   Ease::SineInOut, Ease::ExponentialIn, Ease::ExponentialOut, Ease::ExponentialInOut,
                   Ease::BackIn, Ease::BackOut, Ease::BackInOut, Ease::BounceIn, Ease::BounceOut,
                   Ease::BounceInOut, Ease::ElasticIn, Ease::ElasticOut, Ease::ElasticInOut}) {
        // The usual exponential curve, 2^(10(t-1)), gives about 0.00098 at 0, so exact equality
        // would be too strict.
        EXPECT_NEAR(easeValue(e, 0.f), 0.f, 1e-3f) << static_cast<int>(e);
        EXPECT_NEAR(easeValue(e, 1.f), 1.f, 1e-3f) << static_cast<int>(e);
    }
    // The third argument is an exponent: In gives 0.5² = 0.25, and Out takes the root, √0.25 =
    // 0.5.
    EXPECT_FLOAT_EQ(easeValue(Ease::In, 0.5f, 2.f), 0.25f);
    EXPECT_FLOAT_EQ(easeValue(Ease::Out, 0.25f, 2.f), 0.5f);
    EXPECT_GT(easeValue(Ease::BackOut, 0.7f), 1.f);  // overshoots before settling
}

TEST_F(EngineTest, BlinkEndsOnTheStartingVisibilityAlsoWhenStopped) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(blink(1.0, 3));
    bool sawHidden = false;
    for (int i = 0; i < 60; ++i) {
        Director::instance().tick(1.0 / 60.0);
        // Keeps a hidden frame once one was seen. Without it, an action that did nothing at all
        // would pass the visibility check below.
        sawHidden |= !n->isVisible();
    }
    EXPECT_TRUE(sawHidden);
    EXPECT_TRUE(n->isVisible());
    n->runAction(blink(1.0, 3));
    // Three blinks in a second take 0.33 s each, and 0.1 s is within the hidden part of the first.
    // The assertion makes sure the stop comes while the node is hidden, which is the case that
    // needs restoring.
    Director::instance().tick(0.1);
    ASSERT_FALSE(n->isVisible());
    n->stopAllActions();
    EXPECT_TRUE(n->isVisible());
}

TEST_F(EngineTest, ACallBackThatRemovesItsNodeEndsTheSequence) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int after = 0;
    // The removal happens while the sequence is being stepped, so the sequence has to notice that
    // it was stopped before going on to the next call-back.
    n->runAction(sequence(delayTime(0.1), removeSelf(), callFunc([&] { ++after; })));
    Director::instance().runFor(1.0);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(EngineTest, ACallBackThatStopsAllActionsOfItsNodeStopsItsOwnSequence) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int after = 0;
    n->runAction(sequence(callFunc([n] { n->stopAllActions(); }), callFunc([&] { ++after; })));
    // Counts into the same variable, so a zero at the end shows both that the first sequence broke
    // off and that the other action on the node was stopped too.
    n->runAction(sequence(delayTime(0.5), callFunc([&] { ++after; })));
    Director::instance().runFor(1.0);
    EXPECT_EQ(after, 0);
}

TEST_F(EngineTest, ClonesRunIndependentlyOfTheOriginal) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    auto original = sequence(moveBy(0.5, {10, 0}), ease(scaleTo(0.5, 2.f), Ease::InOut, 2.f));
    // Cloned before the original is moved into a. The copy must have its own progress and its own
    // start values, also in the nested ease.
    auto copy = original->clone();
    a->runAction(std::move(original));
    // The original is half-way through its one second when the copy starts on b. If they shared
    // any progress, b would end short of 10 or of scale 2.
    Director::instance().runFor(0.5);
    b->runAction(std::move(copy));
    Director::instance().runFor(1.0);
    EXPECT_FLOAT_EQ(a->getPositionX(), 10.f);
    EXPECT_FLOAT_EQ(b->getPositionX(), 10.f);
    EXPECT_FLOAT_EQ(b->getScale(), 2.f);
}

TEST_F(EngineTest, AnimateFramesShowsEachFrameInTurnAndMayRestoreTheFirstLook) {
    enginetest::TempDir dir;
    // Wide enough for the three frames of 16 by 32 that the property list cuts from it side by
    // side.
    dir.write("anim.png", enginetest::pngHeader(64, 32));
    dir.write("anim.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>a</key><dict><key>frame</key><string>{{0,0},{16,32}}</string></dict>
<key>b</key><dict><key>frame</key><string>{{16,0},{16,32}}</string></dict>
<key>c</key><dict><key>frame</key><string>{{32,0},{16,32}}</string></dict>
</dict></dict></plist>)");
    Files::instance().setResourceRoot(dir.path());
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("anim.plist"));
    Scene* scene = runScene();
    Sprite* s = Sprite::createWithSpriteFrameName("a");
    ASSERT_NE(s, nullptr);
    scene->addChild(s);
    std::vector<std::string> seen;
    // Each frame lasts 0.1 s, and the last argument asks for the first look, "a", to come back at
    // the end.
    s->runAction(animateFrames({"b", "c"}, 0.1, true));
    for (int i = 0; i < 5; ++i) {
        Director::instance().tick(0.05);
        seen.push_back(s->getFrameName());
    }
    // At 0.05 s "b" is shown; at 0.10 s its time is up and "c" takes over, staying through 0.15 s.
    // At 0.20 s the animation ends and "a" returns in that same tick. A frame's end therefore
    // belongs to the next frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "c", "a", "a"}));
}
