#pragma once

namespace gameplay::bots {

// A bot count for every match of the run in place of each mode's own (a launch option for
// benchmarks and headless checks).
struct BotCountOverride {
    int Count = 0;
};

}  // namespace gameplay::bots
