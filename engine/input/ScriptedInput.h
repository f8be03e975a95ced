#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlPath.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine::input {

class InputSystem;

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Input replayed at given frames for headless runs and tests (the game's `--input FILE`).
// File format (frames count from 0, the run's frame counter):
//   { "events": [
//       { "frame": 10, "press": "<Keyboard>/w" },
//       { "frame": 10, "press": "<Keyboard>/space", "frames": 3 },   released 3 frames later
//       { "frame": 40, "release": "<Keyboard>/w" },
//       { "frame": 12, "set": "<Gamepad>/leftStick/x", "value": 0.5 },
//       { "frame": 12, "set": "<Mouse>/delta", "value": [5, 0] },
//       { "frame": 15, "set": "<Touchscreen>/touch0/position", "value": [300, 200] },
//       { "frame": 15, "press": "<Touchscreen>/touch0/press" },
//       { "frame": 20, "tilt": [0.2, -1, 0] },
//       { "frame": 600, "quit": true } ] }
// Each frame, after InputSystem::BeginFrame and before the event pump, Apply(frame) writes
// every step due by then, in file order.
class ScriptedInput {
public:
    enum class StepKind { Press, Release, Set, Tilt, Quit };
    struct Step {
        std::uint64_t frame = 0;
        StepKind kind = StepKind::Press;
        Control control{};
        Vec2 value{};
        Vec3 tilt{};
    };

    ScriptedInput() = default;
    // Errors name the file and the entry ("events[3]: ...").
    static ScriptedInput LoadFile(const std::filesystem::path& path);
    static ScriptedInput FromText(std::string_view text, std::string_view source);
    static ScriptedInput FromJson(const nlohmann::json& json, std::string_view source);

    void Apply(std::uint64_t frame, InputSystem& input);

    bool QuitRequested() const { return quitRequested_; }
    bool Finished() const { return next_ >= steps_.size(); }
    // Frame of the last step, 0 for an empty script.
    std::uint64_t LastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }
    const std::vector<Step>& Steps() const { return steps_; }

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine::input
