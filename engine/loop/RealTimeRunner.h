#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/RunLimits.h"

namespace engine {

// Runs frames on measured real time until a quit request or a limit. Each frame's length
// is the time since the previous frame began (the Clock clamps stalls). Pacing comes from
// the renderer's vsync; `minFrameSeconds` optionally sleeps off the rest of a short frame
// (e.g. 1/240 s when vsync is off). The time source and sleep are replaceable for tests.
class RealTimeRunner {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using NowFunction = std::function<TimePoint()>;
    using SleepFunction = std::function<void(std::chrono::duration<double>)>;

    explicit RealTimeRunner(FrameLoop& loop, NowFunction now = {}, SleepFunction sleep = {});

    void SetMinFrameSeconds(double seconds) { minFrameSeconds_ = seconds > 0.0 ? seconds : 0.0; }

    // Returns the number of frames run. The first frame counts as 0 s long.
    std::uint64_t Run(const RunLimits& limits);

private:
    FrameLoop& loop_;
    NowFunction now_;
    SleepFunction sleep_;
    double minFrameSeconds_ = 0.0;
};

}  // namespace engine
