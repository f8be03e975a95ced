#pragma once

#include "engine/math/Vec3.h"
#include "gameplay/bots/FlipOverConfig.h"

namespace gameplay::bots {

// A bot car's self-righting: lying tilted past AngleThreshold and slower than
// VelocityThreshold for over TimeBeforeFlip seconds, it is thrown up by FlipForce and
// rolled back by FlipTorque per degree of tilt.
class FlipRecovery {
public:
    struct Kick {
        bool Flip = false;
        engine::Vec3 Impulse;       // world axes
        engine::Vec3 LocalTorque;   // impulse torque, car axes
    };

    // One frame: `deltaTime` is the engine's scaled frame time; up and forward are the
    // car's axes in the world.
    Kick Update(float speed, const engine::Vec3& carUp, const engine::Vec3& carForward, float deltaTime,
                const FlipOverConfig& config);

    // Degrees between world up and the car's up, negated when the car's forward points
    // against world up × car up.
    static float SignedTilt(const engine::Vec3& carUp, const engine::Vec3& carForward);

    float TurnOverTime() const { return turnOverTime_; }
    void Reset() { turnOverTime_ = 0.0f; }

private:
    float turnOverTime_ = 0.0f;
};

}  // namespace gameplay::bots
