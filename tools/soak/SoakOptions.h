#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/soak/SoakMatch.h"

namespace tools::soak {

struct SoakOptions {
    int matches = 30;  // in all, spread over every scene and pilot
    std::vector<std::string> scenes;  // empty: the scene list file's
    std::filesystem::path sceneList;  // {"scenes": ["practice_arena", ...]}
    std::vector<PilotKind> pilots{PilotKind::Random, PilotKind::Idle, PilotKind::Reasonable};
    std::uint64_t firstSeed = 1;
    int jobs = 3;
    double maxMatchSeconds = 600.0;
    unsigned wallLimitSeconds = 900;
    std::filesystem::path workDir;
    std::filesystem::path jsonReport;
    bool timeOutIsFault = false;
    bool keepLogs = false;  // every match's folder and log, not only faulty ones
    bool help = false;
};

struct SoakOptionsResult {
    std::optional<SoakOptions> options;
    std::string error;
};

SoakOptionsResult ParseSoakOptions(int argc, const char* const* argv, const std::filesystem::path& defaultSceneList);
std::string SoakUsage();

// The scene names of a scene list file; throws std::runtime_error naming the file.
std::vector<std::string> LoadSceneList(const std::filesystem::path& path);

// `matches` matches dealt round-robin over scenes x pilots, seeds counting up from the first.
std::vector<MatchSpec> PlanMatches(const SoakOptions& options);

}  // namespace tools::soak
