#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine::input {
class InputSystem;
}

namespace tools::soak {

// What a pilot sees of the match each frame: its own car, the other cars alive, and a
// ground probe to tell where the arena ends.
struct PilotView {
    bool hasCar = false;
    engine::Vec3 position{};
    engine::Vec3 forward{0.0f, 0.0f, 1.0f};  // flattened onto the ground plane
    engine::Vec3 right{1.0f, 0.0f, 0.0f};
    float speed = 0.0f;  // m/s, from the last move seen (frames without a physics step keep it)
    // The player flies a craft over the floor instead of driving: position is the craft's,
    // and the stick moves it along the world's x (steer) and z (throttle) axes.
    bool flying = false;
    std::vector<engine::Vec3> opponents;
    std::vector<engine::Vec3> opponentVelocities;  // m/s, in the order of opponents
    // Something to keep away from (a hunter overhead), when the scene names one.
    std::optional<engine::Vec3> threat;
    // The floor gives way under a car that stands still.
    bool fallingFloor = false;
    // The area the mode keeps cars safe in (a shrinking zone), when its scene names one:
    // centre and radius on the ground, m.
    std::optional<engine::Vec3> safeCentre;
    float safeRadius = 0.0f;
    // What damages on touch (mines, a sweeping bar): the point of each nearest to the car,
    // and how fast the thing moves, m/s.
    struct Hazard {
        engine::Vec3 closest{};
        engine::Vec3 velocity{};
        bool compact = true;  // small all round (a mine), not a long bar: it can be driven round
    };
    std::vector<Hazard> hazards;
    // Where the bomb marker floats, while it shows.
    std::optional<engine::Vec3> bomb;
    // Ground that is safe now while the mode names it (the tiles of the named colour).
    std::vector<engine::Vec3> safeSpots;
    // True when there is ground at most 2 m below the point (a ray down from above it).
    std::function<bool(const engine::Vec3&)> groundAt;
    // Names of buttons that are visible and can be pressed now, by canvas path.
    std::vector<std::string> pressableButtons;
    double seconds = 0.0;  // unscaled seconds since the match scene started
};

// What a pilot does this frame: the car's controls (each -1..1 or 0/1) and at most one
// button to press.
struct PilotControls {
    float throttle = 0.0f;
    float steer = 0.0f;
    bool handbrake = false;
    bool jump = false;
    bool boost = false;
    bool shoot = false;
    bool pause = false;  // held: a press toggles the pause
    std::optional<std::string> pressButton;
};

// One way of playing a match; fed every frame while the match scene is up.
class SoakPilot {
public:
    virtual ~SoakPilot() = default;
    virtual PilotControls Decide(const PilotView& view, double deltaSeconds) = 0;
};

enum class PilotKind { Random, Idle, Reasonable };

std::string_view PilotName(PilotKind kind);
std::optional<PilotKind> ParsePilotKind(std::string_view name);
std::unique_ptr<SoakPilot> MakePilot(PilotKind kind, std::uint64_t seed);

}  // namespace tools::soak
