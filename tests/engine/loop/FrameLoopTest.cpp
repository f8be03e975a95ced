/*
 * Checks the frame loop, which runs registered handlers phase by phase, and the two runners that
 * drive it. The loop advances a shared Clock, repeats the fixed-step phases as often as the
 * elapsed time calls for, and keeps the leftover time. HeadlessRunner feeds it frames of constant
 * length, while RealTimeRunner measures them through a time source and a sleep function passed in
 * by the caller. A handler stays registered only as long as its Connection lives.
 */
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/RealTimeRunner.h"

namespace engine {
namespace {

TEST(FrameLoop, RunsPhasesInFrameOrderWithFixedStepsInTheMiddle) {
    Clock clock;
    FrameLoop loop(clock);
    std::vector<std::string> order;
    // Holds the connections for the whole test; without it each handler would be dropped as soon
    // as it was added.
    ConnectionList connections;
    for (std::size_t i = 0; i < kFramePhaseCount; ++i) {
        const auto phase = static_cast<FramePhase>(i);
        connections += loop.Add(phase, [&order, phase] { order.emplace_back(FramePhaseName(phase)); });
    }
    loop.RunFrame(0.04f);
    const std::vector<std::string> fixed = {"FixedTick", "ForceFlush", "PhysicsStep", "ContactDispatch",
                                            "PostFixedTick"};
    // 0.04 s is two steps of 0.02 s, so the five fixed phases appear twice as a complete block,
    // not phase by phase.
    std::vector<std::string> expected = {"PollInput", "SceneLoad", "Timers"};
    expected.insert(expected.end(), fixed.begin(), fixed.end());
    expected.insert(expected.end(), fixed.begin(), fixed.end());
    for (const char* name : {"Tick", "PostTick", "Tasks", "LateTick", "PostLateTick", "Cleanup", "Tweens", "Render"})
        expected.emplace_back(name);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(loop.LastFixedSteps(), 2);
}

TEST(FrameLoop, ClockReadsFixedDeltaInsideFixedStepsAndFrameDeltaOutside) {
    Clock clock;
    FrameLoop loop(clock);
    std::vector<float> fixedDeltas;
    float tickDelta = -1.0f;
    double fixedTimeAtLastStep = 0.0;
    Connection a = loop.Add(FramePhase::FixedTick, [&] {
        fixedDeltas.push_back(clock.DeltaTime());
        EXPECT_TRUE(clock.InFixedStep());
    });
    Connection b = loop.Add(FramePhase::PostFixedTick, [&] { fixedTimeAtLastStep = clock.FixedTime(); });
    Connection c = loop.Add(FramePhase::Tick, [&] {
        tickDelta = clock.DeltaTime();
        EXPECT_FALSE(clock.InFixedStep());
    });
    loop.RunFrame(0.05f);
    EXPECT_EQ(fixedDeltas, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_FLOAT_EQ(tickDelta, 0.05f);
    // Fixed time moves on after a step's last phase: the second PostFixedTick still reads 0.02,
    // and 0.04 shows once the frame is over. The remaining 0.01 s of the 0.05 s frame stays in the
    // accumulator.
    EXPECT_NEAR(clock.FixedTime(), 0.04, 1e-6);
    EXPECT_NEAR(fixedTimeAtLastStep, 0.02, 1e-6);
    EXPECT_NEAR(loop.Accumulator(), 0.01f, 1e-6f);
}

TEST(FrameLoop, AThrowingHandlerDoesNotStopTheOthersOrLaterFrames) {
    Clock clock;
    FrameLoop loop(clock);
    int before = 0;
    int after = 0;
    int render = 0;
    Connection a = loop.Add(FramePhase::Tick, [&] { ++before; });
    Connection b = loop.Add(FramePhase::Tick, [] { throw std::runtime_error("broken listener"); });
    // An int is not a std::exception and has no message, so the log can say only "unknown
    // exception".
    Connection c = loop.Add(FramePhase::Tick, [] { throw 42; });
    Connection d = loop.Add(FramePhase::Tick, [&] { ++after; });
    Connection e = loop.Add(FramePhase::Render, [&] { ++render; });
    std::ostringstream logText;
    // The sink writes into the local logText, so the earlier default logger must be put back
    // before this test ends, or later logging would reach a destroyed stream.
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("loop-test", std::make_shared<spdlog::sinks::ostream_sink_mt>(logText)));
    loop.RunFrame(0.016f);
    loop.RunFrame(0.016f);
    spdlog::set_default_logger(previous);
    EXPECT_NE(logText.str().find("Frame phase Tick: a handler failed: broken listener"), std::string::npos);
    EXPECT_NE(logText.str().find("unknown exception"), std::string::npos);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(render, 2);
}

TEST(FrameLoop, DroppedConnectionIsNeverCalledAgain) {
    Clock clock;
    FrameLoop loop(clock);
    int calls = 0;
    {
        // The connection dies with this block, so only the first of the two frames reaches the
        // handler.
        Connection c = loop.Add(FramePhase::LateTick, [&] { ++calls; });
        loop.RunFrame(0.016f);
    }
    loop.RunFrame(0.016f);
    EXPECT_EQ(calls, 1);
}

TEST(HeadlessRunner, StopsAtFrameLimitSecondsLimitOrQuit) {
    Clock clock;
    FrameLoop loop(clock);
    HeadlessRunner runner(loop);
    EXPECT_EQ(runner.Run({.maxFrames = 10}), 10u);
    // Two seconds at 60 frames per second is 120 frames. The limit applies to this run alone,
    // although the clock already stands at ten frames.
    EXPECT_EQ(runner.Run({.maxSeconds = 2.0}), 120u);
    EXPECT_NEAR(clock.UnscaledTime(), 130.0 / 60.0, 1e-4);

    Connection quit = loop.Add(FramePhase::Tick, [&] {
        // The frame count goes on across runs: 130 frames are done, so the next run covers 131 to
        // 135 and returns 5, which includes the frame that asked to quit.
        if (clock.FrameCount() == 135) loop.RequestQuit();
    });
    EXPECT_EQ(runner.Run({}), 5u);
    EXPECT_TRUE(loop.QuitRequested());
}

TEST(RealTimeRunner, FrameLengthIsMeasuredTimeBetweenFrames) {
    Clock clock;
    FrameLoop loop(clock);
    // Time moves only when a handler or the sleep function adds to it, so the test never waits and
    // the results are repeatable.
    auto now = std::chrono::steady_clock::time_point{};
    std::vector<float> deltas;
    std::vector<double> sleeps;
    Connection tick = loop.Add(FramePhase::Tick, [&] {
        deltas.push_back(clock.UnscaledDeltaTime());
        now += std::chrono::milliseconds(5);
    });
    RealTimeRunner runner(
        loop, [&] { return now; },
        [&](std::chrono::duration<double> d) {
            sleeps.push_back(d.count());
            now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(d);
        });
    // Each tick uses 5 ms, so the runner sleeps the other 5 ms to fill the 10 ms minimum. The
    // first delta is 0 because there is no earlier frame to measure from, and the third frame is
    // followed by a sleep as well.
    runner.SetMinFrameSeconds(0.01);
    EXPECT_EQ(runner.Run({.maxFrames = 3}), 3u);
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_FLOAT_EQ(deltas[0], 0.0f);
    EXPECT_NEAR(deltas[1], 0.01f, 1e-5f);
    EXPECT_NEAR(deltas[2], 0.01f, 1e-5f);
    ASSERT_EQ(sleeps.size(), 3u);
    EXPECT_NEAR(sleeps[0], 0.005, 1e-6);
}

}  // namespace
}  // namespace engine
