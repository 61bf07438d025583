// Work handed to the background threads: each step begins only once the one before it is done, a batch
// started while another is under way waits for it (or, tried, is left with the caller), and nothing is
// left running when it goes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "../../desktop/sdl/src/BackgroundWork.h"

namespace {

using desktop::BackgroundWork;

// Three steps of many small tasks: each task of a step checks that every task of the step before it is
// done, and counts itself done.
BackgroundWork::Steps countedSteps(std::vector<std::atomic<int>>& done, std::atomic<int>& outOfOrder,
                                   int tasksEach) {
    BackgroundWork::Steps steps(done.size());
    for (std::size_t s = 0; s < done.size(); ++s)
        for (int t = 0; t < tasksEach; ++t)
            steps[s].push_back([&, s, tasksEach] {
                if (s > 0 && done[s - 1].load() != tasksEach) ++outOfOrder;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                ++done[s];
            });
    return steps;
}

TEST(BackgroundWork, StepsFollowOneAnotherAndWaitEndsWithAllDone) {
    for (int threads : {0, 1, 4}) {
        SCOPED_TRACE(threads);
        BackgroundWork work(threads);
        std::vector<std::atomic<int>> done(3);
        std::atomic<int> outOfOrder{0};
        work.start(countedSteps(done, outOfOrder, 40));
        work.wait();
        EXPECT_FALSE(work.busy());
        EXPECT_EQ(outOfOrder.load(), 0);
        for (const auto& d : done) EXPECT_EQ(d.load(), 40);
    }
}

TEST(BackgroundWork, EmptyStepsAreSkippedAndABatchOfNoneEndsAtOnce) {
    BackgroundWork work(2);
    work.start({});
    EXPECT_FALSE(work.busy());
    std::atomic<int> ran{0};
    work.start({{}, {[&] { ++ran; }}, {}, {[&] { ++ran; }}});
    work.wait();
    EXPECT_EQ(ran.load(), 2);
}

TEST(BackgroundWork, ABatchStartedDuringAnotherWaitsForItAndTheEndWaitsForTheLast) {
    std::vector<std::atomic<int>> first(2), second(2);
    std::atomic<int> outOfOrder{0}, secondBeforeFirst{0};
    {
        BackgroundWork work(3);
        work.start(countedSteps(first, outOfOrder, 30));
        BackgroundWork::Steps next = countedSteps(second, outOfOrder, 30);
        next.front().push_back([&] {
            if (first.back().load() != 30) ++secondBeforeFirst;
        });
        work.start(std::move(next));
    }  // goes with the second batch under way
    EXPECT_EQ(outOfOrder.load(), 0);
    EXPECT_EQ(secondBeforeFirst.load(), 0);
    for (const auto* batch : {&first, &second})
        for (const auto& d : *batch) EXPECT_EQ(d.load(), 30);
}

TEST(BackgroundWork, TryingToStartDuringABatchLeavesTheStepsWithTheCaller) {
    BackgroundWork work(2);
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    BackgroundWork::Steps first{{[&] {
        while (!release) std::this_thread::yield();
    }}};
    ASSERT_TRUE(work.tryStart(first));
    EXPECT_TRUE(work.busy());
    BackgroundWork::Steps second{{[&] { ++ran; }, [&] { ++ran; }}};
    EXPECT_FALSE(work.tryStart(second));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second.front().size(), 2u);  // not taken: the caller still has them
    release = true;
    work.wait();
    EXPECT_TRUE(work.tryStart(second));
    work.wait();
    EXPECT_EQ(ran.load(), 2);
}

TEST(BackgroundWork, WaitingTakesTheTasksStillWaitingItself) {
    // One thread, held by a task that lets go only once every other task has run: they are run by the
    // caller of wait(), not left to the busy thread.
    BackgroundWork work(1);
    constexpr int kOthers = 6;
    std::atomic<int> ran{0};
    std::atomic<bool> heldOn{false}, timedOut{false};
    BackgroundWork::Steps steps(2);
    steps[0].push_back([&] {
        heldOn = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (ran.load() < kOthers)
            if (std::chrono::steady_clock::now() > giveUp) {
                timedOut = true;
                break;
            }
    });
    for (int k = 0; k < kOthers; ++k) steps[0].push_back([&] { ++ran; });
    std::atomic<int> after{0};
    steps[1].push_back([&] { after = ran.load(); });
    ASSERT_TRUE(work.tryStart(steps));
    while (!heldOn) std::this_thread::yield();
    work.wait();
    EXPECT_FALSE(timedOut.load());
    EXPECT_EQ(ran.load(), kOthers);
    EXPECT_EQ(after.load(), kOthers);  // the next step still came after
}

}  // namespace
