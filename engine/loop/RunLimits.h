#pragma once

#include <cstdint>

namespace engine {

// When a run stops on its own besides a quit request. 0 means no limit.
struct RunLimits {
    std::uint64_t maxFrames = 0;
    double maxSeconds = 0.0;  // unscaled seconds of game time
};

}  // namespace engine
