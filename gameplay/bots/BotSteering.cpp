/*
 * Keeps the state that every kind of steering shares: the goal, the flag that says whether one is
 * awaited, and the unstuck manoeuvre that can take over the output.
 */
#include "gameplay/bots/BotSteering.h"

namespace gameplay::bots {

BotSteering::BotSteering(const BotLogicConfig& config, core::utilities::RandomSource& random)
    : config_(config), random_(random), stopDuration_(config.StopDuration) {
    limits_.MaxGas = config.MaxAccelerationInput;
}

void BotSteering::SetTargetPosition(const engine::Vec3& position) {
    targetPosition_ = position;
    waitingForTarget_ = false;
}

void BotSteering::PathCompleted() {
    // Set before the event is raised, so a handler that gives the next target ends the wait; set
    // afterwards, it would undo that.
    waitingForTarget_ = true;
    ReachedTarget();
}

bool BotSteering::Unstuck(float distanceToTarget, float speed, float deltaTime, BotSteeringOutput& output) {
    const UnstuckManoeuvre::Output manoeuvre = unstuck_.Update(distanceToTarget, speed, deltaTime, config_, limits_, random_);
    if (!manoeuvre.Active) return false;
    output.Throttle = manoeuvre.Throttle;
    output.Steer = manoeuvre.Steer;
    return true;
}

}  // namespace gameplay::bots
