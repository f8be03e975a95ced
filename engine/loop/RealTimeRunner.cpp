/*
 * Feeds the frame loop with measured time, checking for a quit request and the limits before each
 * frame.
 */
#include "engine/loop/RealTimeRunner.h"

#include <thread>
#include <utility>

namespace engine {

RealTimeRunner::RealTimeRunner(FrameLoop& loop, NowFunction now, SleepFunction sleep)
    : loop_(loop), now_(std::move(now)), sleep_(std::move(sleep)) {
    if (!now_) now_ = [] { return std::chrono::steady_clock::now(); };
    if (!sleep_) sleep_ = [](std::chrono::duration<double> d) { std::this_thread::sleep_for(d); };
}

std::uint64_t RealTimeRunner::Run(const RunLimits& limits) {
    std::uint64_t frames = 0;
    const TimePoint start = now_();
    TimePoint frameStart = start;
    while (!loop_.QuitRequested()) {
        if (limits.maxFrames != 0 && frames >= limits.maxFrames) break;
        const TimePoint now = now_();
        if (limits.maxSeconds > 0.0 && std::chrono::duration<double>(now - start).count() >= limits.maxSeconds) break;
        // Measured from start to start, so time spent sleeping after one frame is part of the next
        // frame's length.
        const double frameSeconds = std::chrono::duration<double>(now - frameStart).count();
        frameStart = now;
        loop_.RunFrame(static_cast<float>(frameSeconds));
        ++frames;
        if (minFrameSeconds_ > 0.0) {
            const double spent = std::chrono::duration<double>(now_() - frameStart).count();
            // Sleeps only for what the frame left over: with a minimum of 4 ms and 1 ms spent, it
            // asks for 3 ms.
            if (spent < minFrameSeconds_) sleep_(std::chrono::duration<double>(minFrameSeconds_ - spent));
        }
    }
    return frames;
}

}  // namespace engine
