/*
 * Checks when coroutine tasks start, wait, resume and end under the task scheduler. The fixture
 * connects a scheduler to a frame loop, and the tests advance time by running frames of a sixtieth
 * of a second. Start runs a task up to its first wait, and later frames resume it. The tests
 * follow that path through delays, groups of tasks, failures, cancellation and work from another
 * thread, mostly by comparing logs and counts after a known number of frames.
 */
#include "engine/tasks/TaskScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/tasks/TaskCancelled.h"
#include "engine/tasks/WhenAll.h"

namespace engine::tasks {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TaskSchedulerTest : public ::testing::Test {
protected:
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) loop.RunFrame(kFrame);
    }
    // Frames until `done` turns true, or -1 after `limit` frames.
    int FramesUntil(const bool& done, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            loop.RunFrame(kFrame);
            if (done) return i;
        }
        return -1;
    }

    // The clock comes first because the loop and the scheduler are built on it. Members are
    // destroyed in reverse, so the connection goes before the scheduler and the loop it joins.
    Clock clock;
    FrameLoop loop{clock};
    TaskScheduler scheduler{clock};
    Connection tasksPhase = scheduler.ConnectTo(loop);
};

// The log is passed as a pointer and must outlive the task, which writes to it after later
// resumes. The tag tells the tasks apart in a shared log.
Task<void> WaitFrames(TaskScheduler& s, int frames, std::vector<int>* log, int tag) {
    for (int i = 0; i < frames; ++i) {
        co_await s.NextFrame();
        log->push_back(tag);
    }
}

TEST_F(TaskSchedulerTest, StartRunsAtOnceUpToTheFirstWaitAndNextFrameResumesOncePerFrame) {
    std::vector<int> log;
    // The lambda captures nothing and takes what it needs as parameters. Parameters are copied
    // into the coroutine's frame, while captures would stay in the lambda object, which may be
    // gone when the task resumes.
    auto task = [](TaskScheduler& s, std::vector<int>* out) -> Task<void> {
        out->push_back(0);
        co_await s.NextFrame();
        out->push_back(1);
        co_await s.NextFrame();
        out->push_back(2);
    };
    scheduler.Start(task(scheduler, &log));
    // No frame has run yet, so the 0 was written inside Start itself.
    EXPECT_EQ(log, (std::vector<int>{0}));
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    EXPECT_EQ(scheduler.WaitingCount(), 0u);
}

Task<void> DelayThenSet(TaskScheduler& s, float seconds, TimeKind kind, bool* done) {
    co_await s.Delay(seconds, kind);
    *done = true;
}

struct DelayCase {
    float timeScale;
    TimeKind kind;
    int expectedFrames;  // -1: never within the limit
};

class DelayOnClocks : public TaskSchedulerTest, public ::testing::WithParamInterface<DelayCase> {};

// The expected frames are 60 divided by the time scale for the scaled clock: scale 0.5 gives 120
// and scale 2 gives 30. The unscaled clock takes 60 whatever the scale, even at 0, where a scaled
// delay never ends. The limit of 300 leaves ample room above the longest wait.
TEST_P(DelayOnClocks, OneSecondDelayFollowsItsClock) {
    const DelayCase c = GetParam();
    clock.SetTimeScale(c.timeScale);
    bool done = false;
    scheduler.Start(DelayThenSet(scheduler, 1.0f, c.kind, &done));
    const int frames = FramesUntil(done, 300);
    if (c.expectedFrames < 0) {
        EXPECT_EQ(frames, -1);
    } else {
        // Float frame lengths may need one frame more to reach the second.
        EXPECT_GE(frames, c.expectedFrames);
        EXPECT_LE(frames, c.expectedFrames + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(ScaledAndUnscaled, DelayOnClocks,
                         ::testing::Values(DelayCase{1.0f, TimeKind::Scaled, 60}, DelayCase{0.5f, TimeKind::Scaled, 120},
                                           DelayCase{2.0f, TimeKind::Scaled, 30}, DelayCase{0.0f, TimeKind::Scaled, -1},
                                           DelayCase{0.0f, TimeKind::Unscaled, 60},
                                           DelayCase{2.0f, TimeKind::Unscaled, 60}));

// A zero delay must still give up control once. Otherwise a task looping on such a delay would
// never return from Start.
TEST_F(TaskSchedulerTest, ZeroDelayStillWaitsForTheNextFrame) {
    bool done = false;
    scheduler.Start(DelayThenSet(scheduler, 0.0f, TimeKind::Scaled, &done));
    EXPECT_FALSE(done);
    EXPECT_EQ(FramesUntil(done), 1);
}

// With 0 frames the loop is skipped and the task finishes without ever waiting.
Task<int> ValueAfter(TaskScheduler& s, int frames, int value) {
    for (int i = 0; i < frames; ++i) co_await s.NextFrame();
    co_return value;
}

TEST_F(TaskSchedulerTest, WhenAllRunsSideBySideAndEndsWithTheLongest) {
    std::vector<int> log;
    bool done = false;
    auto all = [](TaskScheduler& s, std::vector<int>* out, bool* finished) -> Task<void> {
        co_await WhenAll(WaitFrames(s, 3, out, 3), WaitFrames(s, 1, out, 1), WaitFrames(s, 2, out, 2));
        *finished = true;
    };
    scheduler.Start(all(scheduler, &log, &done));
    EXPECT_EQ(FramesUntil(done), 3);
    // Frame 1 resumes all three in argument order and logs 3, 1, 2. Frame 2 has tags 3 and 2 left,
    // and frame 3 only tag 3.
    EXPECT_EQ(log, (std::vector<int>{3, 1, 2, 3, 2, 3}));
}

TEST_F(TaskSchedulerTest, WhenAllOfValuesKeepsTaskOrder) {
    std::vector<int> results;
    auto all = [](TaskScheduler& s, std::vector<int>* out) -> Task<void> {
        std::vector<Task<int>> tasks;
        tasks.push_back(ValueAfter(s, 2, 10));
        tasks.push_back(ValueAfter(s, 0, 20));
        tasks.push_back(ValueAfter(s, 1, 30));
        *out = co_await WhenAll(std::move(tasks));
    };
    scheduler.Start(all(scheduler, &results));
    RunFrames(2);
    // The tasks finish in the order 20, 30, 10, but the results follow their places in the vector.
    EXPECT_EQ(results, (std::vector<int>{10, 20, 30}));
}

TEST_F(TaskSchedulerTest, WhenAllRethrowsAChildFailureAfterAllEnd) {
    std::vector<int> log;
    std::string error;
    auto failing = [](TaskScheduler& s) -> Task<void> {
        co_await s.NextFrame();
        throw std::runtime_error("no network");
    };
    auto all = [](TaskScheduler& s, Task<void> bad, std::vector<int>* out, std::string* err) -> Task<void> {
        try {
            co_await WhenAll(std::move(bad), WaitFrames(s, 2, out, 7));
        } catch (const std::runtime_error& e) {
            *err = e.what();
        }
    };
    scheduler.Start(all(scheduler, failing(scheduler), &log, &error));
    RunFrames(1);
    // The failing task has already thrown in this frame, but the other still needs one more, so
    // the error is held back. It arrives in frame 2, once both have ended.
    EXPECT_EQ(error, "");
    RunFrames(1);
    EXPECT_EQ(error, "no network");
    EXPECT_EQ(log, (std::vector<int>{7, 7}));
}

Task<void> TickEveryTenthOfASecond(TaskScheduler& s, CancellationToken token, int* ticks, bool* stopped) {
    try {
        while (true) {
            // Cancellation comes out of this await as an exception, so the increment below is
            // skipped and the counter is not touched again.
            co_await s.Delay(0.1f, TimeKind::Scaled, token);
            ++*ticks;
        }
    } catch (const TaskCancelled&) {
        if (stopped) *stopped = true;
        // Thrown on so that the task still ends as cancelled. Swallowing it here would make it
        // look like a normal finish.
        throw;
    }
}

// An owner whose task writes into it: the task must stop when the owner goes.
struct Owner {
    explicit Owner(TaskScheduler& s) {
        // Runs in the constructor body, when both members already exist. The task keeps the
        // address of ticks, so an Owner must stay where it was built.
        s.Start(TickEveryTenthOfASecond(s, cancel.Token(), &ticks, nullptr), "owner loop");
    }
    int ticks = 0;
    // Declared after ticks and therefore destroyed before it: the task is cancelled while the
    // counter it points to still exists.
    CancellationSource cancel;
};

TEST_F(TaskSchedulerTest, DestroyedOwnerCancelsItsTaskAtTheNextAwaitWithoutTouchingIt) {
    // Lives outside the inner scope, so the count can still be read after the source is gone.
    auto ownerTicks = std::make_shared<int>(0);
    bool stopped = false;
    {
        CancellationSource source;
        scheduler.Start(TickEveryTenthOfASecond(scheduler, source.Token(), ownerTicks.get(), &stopped));
        // 13 frames are about 0.217 s, enough for two ticks of 0.1 s and not for a third.
        RunFrames(13);
        EXPECT_EQ(*ownerTicks, 2);
    }
    // The delay has 0.08 s left, yet the task ends in the very next Tasks phase.
    RunFrames(1);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    // Half a second would have room for several more ticks, so an unchanged count shows that the
    // task has stopped.
    RunFrames(30);
    EXPECT_EQ(*ownerTicks, 2);
}

TEST_F(TaskSchedulerTest, HeapOwnerDestroyedMidWaitIsNeverResumedInto) {
    auto owner = std::make_unique<Owner>(scheduler);
    // 7 frames are about 0.117 s: one tick is done and the task is in the middle of its second
    // delay when the owner is freed.
    RunFrames(7);
    EXPECT_EQ(owner->ticks, 1);
    owner.reset();
    RunFrames(20);  // ASan reports any write into the freed owner.
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(TaskSchedulerTest, AlreadyCancelledTokenStopsBeforeWaiting) {
    CancellationSource source;
    source.Cancel();
    bool after = false;
    auto task = [](TaskScheduler& s, CancellationToken token, bool* reached) -> Task<void> {
        co_await s.NextFrame(token);
        *reached = true;
    };
    scheduler.Start(task(scheduler, source.Token(), &after));
    // No frame has been run, so the task ended inside Start: the await threw at once and left
    // nothing in the waiting list.
    EXPECT_FALSE(after);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    EXPECT_EQ(scheduler.WaitingCount(), 0u);
}

TEST_F(TaskSchedulerTest, FailingTaskIsLoggedAndOthersGoOn) {
    std::vector<int> log;
    auto failing = [](TaskScheduler& s) -> Task<void> {
        co_await s.NextFrame();
        throw std::runtime_error("broken");
    };
    scheduler.Start(failing(scheduler), "failing");
    scheduler.Start(WaitFrames(scheduler, 3, &log, 1));
    // The first task throws during frame 1. The exception must not escape from the frame or keep
    // the second task from logging in all three frames.
    RunFrames(3);
    EXPECT_EQ(log, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(TaskSchedulerTest, WorkPostedFromAnotherThreadRunsInTheTasksPhase) {
    std::vector<int> values;
    std::vector<std::string> phases;
    // The two connections mark the phases on either side of the posted work. They are declared
    // after the list their callbacks write to, so they are destroyed before it.
    Connection tick = loop.Add(FramePhase::Tick, [&] { phases.emplace_back("Tick"); });
    Connection late = loop.Add(FramePhase::LateTick, [&] { phases.emplace_back("LateTick"); });
    std::thread worker([queue = scheduler.MainThread(), &values, &phases] {
        for (int i = 0; i < 100; ++i) {
            queue->Post([&values, &phases, i] {
                values.push_back(i);
                // One marker is enough to place the posted work between the phases; the values
                // show that all 100 items kept their order.
                if (i == 0) phases.emplace_back("posted");
            });
        }
    });
    // Joining first means the checks below cannot race with the worker. The values are still empty
    // then, because Post only queues the work for a later frame.
    worker.join();
    EXPECT_TRUE(values.empty());
    RunFrames(1);
    ASSERT_EQ(values.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(values[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(phases, (std::vector<std::string>{"Tick", "posted", "LateTick"}));
}

TEST_F(TaskSchedulerTest, CancellingStopsEveryChildOfAWhenAll) {
    CancellationSource source;
    std::vector<int> log;
    bool cancelledSeen = false;
    auto child = [](TaskScheduler& s, CancellationToken token, std::vector<int>* out, int tag) -> Task<void> {
        while (true) {
            co_await s.NextFrame(token);
            out->push_back(tag);
        }
    };
    auto all = [](Task<void> a, Task<void> b, bool* seen) -> Task<void> {
        try {
            co_await WhenAll(std::move(a), std::move(b));
        } catch (const TaskCancelled&) {
            *seen = true;
        }
    };
    // Both children get tokens from one source. The group itself takes none, so cancellation
    // reaches it through its children.
    scheduler.Start(all(child(scheduler, source.Token(), &log, 1), child(scheduler, source.Token(), &log, 2),
                        &cancelledSeen));
    RunFrames(2);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1, 2}));
    source.Cancel();
    RunFrames(3);
    // The group passes the cancellation on to the awaiting task, which catches it and ends
    // normally. The log stays at 4 entries, so neither child ran past its wait again.
    EXPECT_TRUE(cancelledSeen);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    EXPECT_EQ(scheduler.WaitingCount(), 0u);
}

TEST_F(TaskSchedulerTest, ScaledDelayStartedInAFixedStepCountsFromTheFrameTime) {
    bool done = false;
    Connection fixed = loop.Add(FramePhase::FixedTick, [&] {
        // The frame check restricts the start to frame 3, since a fixed step callback can run in
        // many frames.
        if (clock.FrameCount() == 3 && !done) scheduler.Start(DelayThenSet(scheduler, 0.5f, TimeKind::Scaled, &done));
    });
    RunFrames(2);
    // Started during frame 3; 0.5 s at 60 frames a second is 30 more frames.
    const int frames = FramesUntil(done);
    // The frame that starts the delay is the first one counted, so 30 more make 31. One extra is
    // allowed for float rounding.
    EXPECT_GE(frames, 31);
    EXPECT_LE(frames, 32);
}

TEST(TaskSchedulerLifetime, DestroyingTheSchedulerDestroysWaitingTasks) {
    Clock clock;
    // Held by the coroutine alone after the move below, so the weak pointer tells whether the
    // coroutine's frame still exists.
    auto alive = std::make_shared<int>(1);
    std::weak_ptr<int> watch = alive;
    {
        TaskScheduler scheduler(clock);
        auto holdForever = [](TaskScheduler& s, std::shared_ptr<int> held) -> Task<void> {
            while (true) co_await s.Delay(1000.0f);
            (void)held;
        };
        scheduler.Start(holdForever(scheduler, std::move(alive)));
        // No loop is connected here: Start alone takes the task to its first wait, and the
        // scheduler is then destroyed with the task still waiting.
        EXPECT_EQ(scheduler.WaitingCount(), 1u);
    }
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine::tasks
