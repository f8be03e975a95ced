/*
 * Checks countdown timers driven by frames. A factory puts new timers in a queue of the shared
 * model, and the controller's tick first settles that queue and the pending removals, then
 * advances the running timers. Handlers may therefore create or release timers while a tick is
 * running, and the lists change on a later tick. Handles own the timers, and releasing one marks
 * its timer for removal. The TimerLong tests cover a variant that counts down in whole seconds and
 * keeps the fraction aside.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/timers/TimerController.h"
#include "core/timers/TimerFactory.h"
#include "core/timers/TimerModel.h"
#include "engine/loop/Clock.h"

namespace core::timers {
namespace {

class TimerServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::Clock> clock = std::make_shared<engine::Clock>();
    std::shared_ptr<TimerModel> model = std::make_shared<TimerModel>();
    // The factory and the controller share one model, which is how a timer made by the first is
    // ticked by the second. Both are initialized from members declared above them, so the order of
    // these lines matters.
    TimerFactory factory{model};
    TimerController controller{model, clock};

    // One frame of `seconds` real time through the clock, then the timer tick.
    void Frame(float seconds) {
        // The clock has to take in the new frame before the tick, which reads its time from there.
        clock->BeginFrame(seconds);
        controller.Tick();
    }
};

TEST_F(TimerServiceTest, NewTimerIsIdleAndQueuedUntilTheNextTick) {
    TimerHandle timer = factory.Create(1.5f, true);
    EXPECT_FALSE(timer->InProgress());
    EXPECT_FLOAT_EQ(timer->RemainingTime(), 1.5f);
    EXPECT_FLOAT_EQ(timer->MaxTime(), 1.5f);
    EXPECT_EQ(model->TimersToAdd().size(), 1u);
    EXPECT_TRUE(model->Timers().empty());
    Frame(0.05f);
    EXPECT_EQ(model->Timers().size(), 1u);
    EXPECT_TRUE(model->TimersToAdd().empty());
    // The timer has joined the running list but was not started, so the frame takes nothing from
    // it.
    EXPECT_FLOAT_EQ(timer->RemainingTime(), 1.5f);
}

TEST_F(TimerServiceTest, CountsDownRaisesTickAndFinishesWithoutClamping) {
    TimerHandle timer = factory.Create(0.15f, false);
    std::vector<float> ticks;
    int finished = 0;
    engine::Connection onTick = timer->TimerTick.Connect([&](float remaining) { ticks.push_back(remaining); });
    engine::Connection onFinish = timer->TimerFinished.Connect([&] { ++finished; });
    timer->Start();
    Frame(0.1f);
    Frame(0.1f);
    Frame(0.1f);
    // 0.15 goes to 0.05 and then to -0.05, where it finishes. The third frame adds no tick because
    // the timer is no longer in progress.
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0], 0.05f, 1e-5f);
    EXPECT_NEAR(ticks[1], -0.05f, 1e-5f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->InProgress());
    // The overshoot is kept and not cut to 0, so readers of the remaining time must expect small
    // negative values.
    EXPECT_NEAR(timer->RemainingTime(), -0.05f, 1e-5f);
}

TEST_F(TimerServiceTest, UnscaledTimerCountsAtTimeScaleZeroAndScaledDoesNot) {
    // The second argument chooses the time: false counts real time, true counts game time.
    TimerHandle unscaled = factory.Create(1.5f, false);
    TimerHandle scaled = factory.Create(1.5f, true);
    unscaled->Start();
    scaled->Start();
    clock->SetTimeScale(0.0f);
    // 10 frames of 0.1 take 1.0 from the real-time timer and leave 0.5. The next 10 bring the
    // total to 2.0, past its 1.5, while the other never moves.
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_NEAR(unscaled->RemainingTime(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(scaled->RemainingTime(), 1.5f);
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_FALSE(unscaled->InProgress());
    EXPECT_TRUE(scaled->InProgress());
}

TEST_F(TimerServiceTest, StartAfterRunningOutFinishesAgainAtOnceRestartBeginsFromMax) {
    TimerHandle timer = factory.Create(0.1f, true);
    int finished = 0;
    engine::Connection onFinish = timer->TimerFinished.Connect([&] { ++finished; });
    timer->Start();
    Frame(0.1f);
    // The first frame lands right at zero and the second goes clearly past it, so exactly one
    // finish is expected whichever of them triggers it.
    Frame(0.1f);
    ASSERT_EQ(finished, 1);
    // Start does not refill the time. The remaining time is already used up, so the next short
    // frame finishes the timer again.
    timer->Start();
    Frame(0.01f);
    EXPECT_EQ(finished, 2);
    // Restart goes back to the full 0.1, so a frame of 0.05 leaves about half and the timer keeps
    // running.
    timer->Restart();
    EXPECT_FLOAT_EQ(timer->RemainingTime(), 0.1f);
    Frame(0.05f);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(timer->InProgress());
}

TEST_F(TimerServiceTest, TimerCreatedInAFinishedHandlerIsFirstTickedNextFrame) {
    TimerHandle first = factory.Create(0.05f, true);
    TimerHandle second;
    int secondTicks = 0;
    engine::Connection secondTick;
    engine::Connection onFinish = first->TimerFinished.Connect([&] {
        // Creating a timer here puts it in the queue, so the list being ticked is not changed
        // under the running loop. Even though it is started at once, its first tick comes with the
        // next frame.
        second = factory.Create(1.0f, true);
        second->Start();
        secondTick = second->TimerTick.Connect([&](float) { ++secondTicks; });
    });
    first->Start();
    Frame(0.02f);
    Frame(0.1f);  // first finishes, second is queued
    ASSERT_TRUE(second);
    EXPECT_EQ(secondTicks, 0);
    EXPECT_EQ(model->TimersToAdd().size(), 1u);
    Frame(0.02f);
    EXPECT_EQ(secondTicks, 1);
}

TEST_F(TimerServiceTest, TimerCreatedAndDisposedInOneFrameIsNeverTicked) {
    TimerHandle timer = factory.Create(1.0f, true);
    int ticks = 0;
    engine::Connection onTick = timer->TimerTick.Connect([&](float) { ++ticks; });
    timer->Start();
    // The timer is still in the queue and already marked for removal. The next tick must settle
    // both before advancing timers, or this one would get a tick after its disposal.
    timer->Dispose();
    EXPECT_EQ(model->TimersToRemove().size(), 1u);
    Frame(0.02f);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(model->Timers().empty());
    EXPECT_TRUE(model->TimersToAdd().empty());
    EXPECT_TRUE(model->TimersToRemove().empty());
}

TEST_F(TimerServiceTest, DisposeRaisesTheEventButKeepsTheTimerRunningUntilRemoved) {
    TimerHandle keep = factory.Create(1.0f, true);
    TimerHandle doomed = factory.Create(1.0f, true);
    Frame(0.02f);
    Timer* raised = nullptr;
    engine::Connection onDisposed = doomed->TimerDisposed.Connect([&](Timer& t) { raised = &t; });
    doomed->Start();
    // Dispose raises its event at once but does not stop the timer: it stays in progress and in
    // the list until the next frame. InProgress therefore does not tell whether a timer was
    // disposed.
    doomed->Dispose();
    EXPECT_EQ(raised, doomed.Get());
    EXPECT_TRUE(doomed->InProgress());
    EXPECT_EQ(model->Timers().size(), 2u);
    Frame(0.02f);
    ASSERT_EQ(model->Timers().size(), 1u);
    // Comparing the pointer makes sure that the right one of two equal timers was removed.
    EXPECT_EQ(model->Timers()[0].get(), keep.Get());
}

TEST_F(TimerServiceTest, DestroyedOwnerIsNeverCalledBack) {
    // The handlers capture this, so a call after destruction would use a dead object. Members are
    // destroyed in reverse order, which drops the connections before the timer's handle is
    // released.
    struct Owner {
        explicit Owner(TimerFactory& factory, int& calls) : calls_(calls), timer(factory.Create(0.05f, true)) {
            connections += timer->TimerTick.Connect([this](float) { ++calls_; });
            connections += timer->TimerFinished.Connect([this] { ++calls_; });
            timer->Start();
        }
        int& calls_;
        TimerHandle timer;
        engine::ConnectionList connections;
    };
    int calls = 0;
    auto owner = std::make_unique<Owner>(factory, calls);
    // Kept to identify the removal entry once the handle is gone; it is only compared and not
    // dereferenced.
    Timer* raw = owner->timer.Get();
    Frame(0.02f);
    Frame(0.01f);
    // 0.02 and 0.01 leave about 0.02 of the 0.05, so both calls are ticks and none is the finish.
    EXPECT_EQ(calls, 2);
    owner.reset();
    EXPECT_EQ(model->TimersToRemove().size(), 1u);
    EXPECT_EQ(model->TimersToRemove()[0], raw);
    // Long enough to finish the timer, so a connection still in place would show up as more calls.
    Frame(0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(model->Timers().empty());
}

TEST_F(TimerServiceTest, OwnerResettingItsTimerInsideAHandlerStopsLaterCallbacks) {
    TimerHandle timer = factory.Create(0.05f, true);
    int ticks = 0;
    int finishes = 0;
    engine::Connection onTick = timer->TimerTick.Connect([&](float) {
        ++ticks;
        // The timer is released from inside its own event. It must stay valid until that call
        // returns, which is why removal waits for a later tick.
        timer.Reset();
    });
    engine::Connection onFinish = timer->TimerFinished.Connect([&] { ++finishes; });
    timer->Start();
    Frame(0.02f);
    // About 0.03 was left, so this frame would have finished the timer had it still been running.
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(model->Timers().empty());
}

TEST(TimerService, TimerOutlivingTheModelCanStillBeReleased) {
    TimerHandle timer;
    {
        auto model = std::make_shared<TimerModel>();
        TimerFactory factory(model);
        timer = factory.Create(1.0f, true);
        // One tick moves the timer from the queue to the running list, so it was really in use
        // before the block's controller, factory and model go away.
        TimerController(model, std::make_shared<engine::Clock>()).Tick(FrameTime{0.1f, 0.1f});
    }
    int disposed = 0;
    engine::Connection onDisposed = timer->TimerDisposed.Connect([&](Timer&) { ++disposed; });
    // The event is still raised, and releasing the handle must cope with there being no model left
    // to take the removal.
    timer->Dispose();
    EXPECT_EQ(disposed, 1);
    EXPECT_NO_THROW(timer.Reset());
}

TEST(TimerLong, ThreeSecondsAtSixtyFramesReportsTwoAfterOverOneSecondAndFinishesAtZero) {
    auto model = std::make_shared<TimerModel>();
    TimerFactory factory(model);
    TimerController controller(model, std::make_shared<engine::Clock>());
    TimerLongHandle timer = factory.CreateLong(3, false);
    std::vector<std::int64_t> longTicks;
    std::vector<float> ticks;
    int finished = 0;
    engine::ConnectionList connections;
    connections += timer->TimerTickLong.Connect([&](std::int64_t s) { longTicks.push_back(s); });
    connections += timer->TimerTick.Connect([&](float s) { ticks.push_back(s); });
    connections += timer->TimerFinished.Connect([&] { ++finished; });
    timer->Start();
    // Scaled and real time are equal here, and the timer was created with false, so it counts the
    // second value.
    const FrameTime frame{1.0f / 60.0f, 1.0f / 60.0f};
    controller.Tick(frame);
    int frames = 1;
    // The frame limit ends the loop if no tick ever comes, so a failure shows as a failed check
    // and not as a hang.
    while (longTicks.empty() && frames < 200) {
        controller.Tick(frame);
        ++frames;
    }
    ASSERT_EQ(longTicks.size(), 1u);
    EXPECT_EQ(longTicks[0], 2);
    // The float event of this timer also comes once per whole second and carries whole values.
    EXPECT_FLOAT_EQ(ticks[0], 2.0f);
    // A second is taken off once more than 1.0 has built up. 60 steps of 1/60 land very near that,
    // and rounding decides the exact frame.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 62);
    for (int i = 0; i < 200 && finished == 0; ++i) controller.Tick(frame);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timer->RemainingTimeLong(), 0);
    // The countdown ends exactly at 0, unlike the plain timer, which keeps its overshoot.
    EXPECT_EQ(longTicks, (std::vector<std::int64_t>{2, 1, 0}));
}

TEST(TimerLong, LongFrameDropsWholeSecondsAtOnceAndKeepsTheRest) {
    TimerLong timer(10, true);
    timer.Start();
    timer.Tick(FrameTime{2.5f, 2.5f});
    // One frame of 2.5 takes two whole seconds, 10 to 8, and the 0.5 left over waits in
    // TimeDifference for later frames.
    EXPECT_EQ(timer.RemainingTimeLong(), 8);
    EXPECT_FLOAT_EQ(timer.RemainingTime(), 8.0f);
    EXPECT_FLOAT_EQ(timer.TimeDifference(), 0.5f);
}

TEST(TimerLong, ExactlyOneSecondWaitsForTheNextFrame) {
    TimerLong timer(5, true);
    int ticks = 0;
    engine::Connection onTick = timer.TimerTickLong.Connect([&](std::int64_t) { ++ticks; });
    timer.Start();
    timer.Tick(FrameTime{1.0f, 1.0f});
    // The limit must be exceeded and not just reached, so exactly 1.0 changes nothing. Another
    // 0.25 makes 1.25, which takes one second and leaves 4.
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(timer.RemainingTimeLong(), 5);
    timer.Tick(FrameTime{0.25f, 0.25f});
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer.RemainingTimeLong(), 4);
}

TEST(TimerLong, RestartResetsWholeSecondsButKeepsTheAccumulator) {
    TimerLong timer(5, false);
    timer.Start();
    // The scaled part is 0 and the timer counts real time, so 2.75 takes two seconds, 5 to 3, and
    // keeps 0.75.
    timer.Tick(FrameTime{0.0f, 2.75f});
    ASSERT_EQ(timer.RemainingTimeLong(), 3);
    timer.Restart();
    EXPECT_EQ(timer.RemainingTimeLong(), 5);
    EXPECT_FLOAT_EQ(timer.RemainingTime(), 5.0f);
    // The kept 0.75 means the first second after a restart passes after a little more than 0.25,
    // so a restarted timer can end early by up to a second.
    EXPECT_FLOAT_EQ(timer.TimeDifference(), 0.75f);
    // The new time may be longer than the 5 seconds the timer was created with.
    timer.SetTime(std::int64_t{7});
    EXPECT_FLOAT_EQ(timer.RemainingTime(), 7.0f);
}

}  // namespace
}  // namespace core::timers
