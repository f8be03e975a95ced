/*
 * Measures the heading to the goal each frame, then lets the first case that applies set the
 * throttle: waiting, unstuck manoeuvre, arrival, or normal driving.
 */
#include "gameplay/bots/LineSteering.h"

namespace gameplay::bots {

BotSteeringOutput LineSteering::Tick(const BotCarState& car, float deltaTime) {
    BotSteeringOutput output;
    const steering::Heading heading = steering::HeadingTo(car.Position, car.Forward, car.Up, TargetPosition());
    distanceToTarget_ = heading.Distance;
    moveDirection_ = steering::LineMoveDirection(heading);
    steerInput_ = steering::Steer(heading, moveDirection_, car.MaxTurnAngle, Limits());
    output.Steer = WaitingForTarget() ? 0.0f : steerInput_;

    if (WaitingForTarget()) return output;
    // Checked before arrival, so the target cannot be reached while a manoeuvre is writing the
    // output.
    if (Unstuck(distanceToTarget_, car.Speed, deltaTime, output)) return output;
    if (distanceToTarget_ < Config().DistanceTolerance) {
        // Waiting frames write no throttle, so this zero has to be sent now for the car to keep
        // it.
        output.Throttle = 0.0f;
        PathCompleted();
        return output;
    }
    const float throttle = steering::LineThrottle(distanceToTarget_, car.Speed, StopDuration(), moveDirection_, Limits());
    output.Throttle = steering::TurnSlowDown(throttle, steerInput_, car.NormalizedSpeed, Config());
    return output;
}

}  // namespace gameplay::bots
