#pragma once

#include <optional>

#include "core/utilities/RandomSource.h"
#include "engine/events/Event.h"
#include "engine/math/Vec3.h"
#include "gameplay/bots/BotCarState.h"
#include "gameplay/bots/BotLogicConfig.h"
#include "gameplay/bots/SteeringRules.h"
#include "gameplay/bots/UnstuckManoeuvre.h"

namespace gameplay::bots {

// What the steering writes this frame; an empty value leaves the input model's last one
// (a bot waiting for a target keeps the throttle its arrival set).
struct BotSteeringOutput {
    std::optional<float> Steer;
    std::optional<float> Throttle;
};

// Turns one target point into steer and throttle, frame by frame: the part of a bot's
// input controller that knows nothing of the car object or the input model. A bot waits
// (steer 0) until it is given a target; on arrival it raises ReachedTarget once and
// waits again.
class BotSteering {
public:
    BotSteering(const BotLogicConfig& config, core::utilities::RandomSource& random);
    virtual ~BotSteering() = default;
    BotSteering(const BotSteering&) = delete;
    BotSteering& operator=(const BotSteering&) = delete;

    engine::Event<> ReachedTarget;

    virtual void SetTargetPosition(const engine::Vec3& position);
    const engine::Vec3& TargetPosition() const { return targetPosition_; }
    // Moves the goal without ending a wait.
    void SetTargetPositionOnly(const engine::Vec3& position) { targetPosition_ = position; }
    bool WaitingForTarget() const { return waitingForTarget_; }
    float StopDuration() const { return stopDuration_; }
    void SetStopDuration(float seconds) { stopDuration_ = seconds; }
    void SetMaxAccelerationInput(float value) { limits_.MaxGas = value; }
    const steering::InputLimits& Limits() const { return limits_; }
    const BotLogicConfig& Config() const { return config_; }
    bool IsUnstucking() const { return unstuck_.IsUnstucking(); }

    // One frame; `deltaTime` is the game clock's delta (it times the unstuck manoeuvre).
    virtual BotSteeringOutput Tick(const BotCarState& car, float deltaTime) = 0;

protected:
    void PathCompleted();
    // The unstuck check; true while a manoeuvre writes the output.
    bool Unstuck(float distanceToTarget, float speed, float deltaTime, BotSteeringOutput& output);

private:
    const BotLogicConfig& config_;
    core::utilities::RandomSource& random_;
    steering::InputLimits limits_;
    engine::Vec3 targetPosition_;
    float stopDuration_;
    bool waitingForTarget_ = true;
    UnstuckManoeuvre unstuck_;
};

}  // namespace gameplay::bots
