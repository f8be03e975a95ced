#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the player or a script asked for on the command line.
struct LaunchOptions {
    bool headless = false;
    std::optional<std::uint64_t> frames;  // stop after this many frames
    std::optional<double> seconds;        // stop after this much game-loop time
    std::string scene;                    // start this scene instead of the boot scene
    std::string dataDir;                  // save store and logs; empty: the user's data folder
    std::optional<std::uint64_t> seed;    // fixed random source
    std::string inputScript;              // scripted input replayed by frame
    std::string screenshot;               // PNG of the last frame
    std::string car;                      // car id for the drive test scene
    std::optional<int> bots;              // bots in a match in place of the mode's count
    bool help = false;
};

struct ParseResult {
    std::optional<LaunchOptions> options;
    std::string error;  // one line, set when options is empty
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
std::string UsageText(const std::string& program);

}  // namespace app
