#pragma once

#include <spdlog/spdlog.h>

namespace fuzz {

// The readers log what they refuse; at fuzzing speed that would be all the run does.
inline void QuietLogs() {
    static const bool quiet = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
}

}  // namespace fuzz
