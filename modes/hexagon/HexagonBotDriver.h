#pragma once

#include <functional>
#include <optional>

#include "engine/math/Vec3.h"
#include "modes/hexagon/HexagonGameModeConfig.h"

namespace modes::hexagon {

// The Hexagon bot's choices, apart from its car and physics: where to drive next and when
// to jump, from downward ground probes. Kept apart so the probe order can be tested
// against a made-up floor.
class HexagonBotDriver {
public:
    static constexpr float MIN_DEFAULT_OFFSET = -0.15f;
    static constexpr float MAX_DEFAULT_OFFSET = 0.15f;
    // How far ahead a usable direction puts the target.
    static constexpr float TARGET_DISTANCE = 30.0f;

    struct CarFrame {
        engine::Vec3 Position;
        engine::Vec3 Forward;
        engine::Vec3 Right;
        engine::Vec3 Up;
    };
    // A ray from `origin` along `direction` of `length`: true when it meets ground that is
    // not a car.
    using GroundProbe = std::function<bool(const engine::Vec3& origin, const engine::Vec3& direction, float length)>;

    HexagonBotDriver(const HexagonGameModeConfig& config, float defaultOffset)
        : config_(&config), defaultOffset_(defaultOffset) {}

    // r = per-ring distance × (rings − round) − edge offset, kept squared (a negative r
    // acts as its absolute value).
    void OnRoundChanged(int round, int ringCount);
    float AllowedDistanceSquared() const { return allowedDistanceSquared_; }
    float DefaultOffset() const { return defaultOffset_; }

    // The new target, or none when no probe finds ground (the previous target stays).
    std::optional<engine::Vec3> ChooseTarget(const CarFrame& car, const engine::Vec3& centre,
                                             const GroundProbe& probe) const;
    // No ground right ahead: the bot asks for a jump.
    bool WantsJump(const CarFrame& car, const GroundProbe& probe) const;

private:
    bool Probe(const CarFrame& car, const engine::Vec3& direction, const GroundProbe& probe) const;

    const HexagonGameModeConfig* config_;
    float defaultOffset_;
    float allowedDistanceSquared_ = 0.0f;
};

}  // namespace modes::hexagon
