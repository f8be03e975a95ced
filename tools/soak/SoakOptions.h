#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/soak/SoakMatch.h"

namespace tools::soak {

struct SoakOptions {
    int matches = 30;  // in all, spread over every scene and pilot
    std::vector<std::string> scenes;  // empty: the scene list file's
    // {"scenes": ["practice_arena", {"scene": "mode_sumo", "safeArea": "SafeZone"}, ...]}
    std::filesystem::path sceneList;
    // Per scene, what the scene list says of it (safe area, craft, threat, falling floor).
    std::map<std::string, SceneHints> hints;
    std::vector<PilotKind> pilots{PilotKind::Random, PilotKind::Idle, PilotKind::Reasonable};
    std::uint64_t firstSeed = 1;
    int jobs = 3;
    double maxMatchSeconds = 600.0;
    unsigned wallLimitSeconds = 900;
    std::filesystem::path workDir;
    std::filesystem::path jsonReport;
    bool timeOutIsFault = false;
    bool keepLogs = false;  // every match's folder and log, not only faulty ones
    bool recordInput = false;
    bool help = false;
};

struct SoakOptionsResult {
    std::optional<SoakOptions> options;
    std::string error;
};

SoakOptionsResult ParseSoakOptions(int argc, const char* const* argv, const std::filesystem::path& defaultSceneList);
std::string SoakUsage();

struct SceneList {
    std::vector<std::string> scenes;
    std::map<std::string, SceneHints> hints;
};
// The scenes of a scene list file; throws std::runtime_error naming the file.
SceneList LoadSceneList(const std::filesystem::path& path);

// `matches` matches dealt round-robin over scenes x pilots (each scene before any scene's
// next pilot), seeds counting up from the first.
std::vector<MatchSpec> PlanMatches(const SoakOptions& options);

}  // namespace tools::soak
