#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/soak/SoakPilot.h"

namespace tools::soak {

enum class MatchOutcome {
    Victory,
    Defeat,
    TimeOut,  // no result within the match's simulated-time limit
    Left,     // the match scene gave way to another scene before a result (a button did it)
    NoStart,  // the game did not start or never reached the match scene
    Crash,    // the match process died (signal or sanitizer abort) before reporting
};

std::string_view OutcomeName(MatchOutcome outcome);

// What the scene list tells a pilot about a scene's mode, beyond what it sees.
struct SceneHints {
    // The scene object whose position and x scale are the safe area's centre and radius;
    // empty when the mode has none.
    std::string safeArea;
    // The object the player flies when it has no car (a craft over the floor), or empty.
    std::string craft;
    // An object to keep away from (a hunter overhead), or empty.
    std::string threat;
    // The floor gives way under a car that stands still: keep moving.
    bool fallingFloor = false;
};

struct MatchSpec {
    std::string scene;
    SceneHints hints;
    PilotKind pilot = PilotKind::Random;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;
    double maxMatchSeconds = 600.0;  // simulated, from the match scene's start
    // Writes the controls the pilot gave, frame by frame, as an input script next to the
    // data folder (input.json), for replaying the match with the game's --input.
    bool recordInput = false;
};

struct MatchRecord {
    MatchOutcome outcome = MatchOutcome::NoStart;
    double matchSeconds = 0.0;  // simulated, from the match scene's start to its result
    double wallSeconds = 0.0;   // the whole run, start-up included
    double simulatedSeconds = 0.0;
    std::string note;           // why it did not start, when it did not
};

// Plays one match in this process: the game starts headless on the scene with the seed, the
// pilot drives through the same input devices a player uses and presses buttons through
// the UI driver; ends at the match's result, a scene change or the time limit.
MatchRecord PlayMatch(const MatchSpec& spec);

}  // namespace tools::soak
