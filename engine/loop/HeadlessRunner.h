#pragma once

#include <cstdint>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/RunLimits.h"

namespace engine {

// Runs frames of exactly 1/60 s of simulated time as fast as the machine allows, until a
// quit request or a limit. The same inputs give the same run.
class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessRunner(FrameLoop& loop) : loop_(loop) {}

    // Returns the number of frames run.
    std::uint64_t Run(const RunLimits& limits);

private:
    FrameLoop& loop_;
};

}  // namespace engine
