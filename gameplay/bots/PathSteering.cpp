/*
 * Drives along a navmesh path corner by corner. Each frame snaps the car to the mesh, renews the
 * path if needed, picks the corner, steers at it and sets the throttle; the order matters because
 * each step reads what the earlier ones stored. The distance to the corner is kept for the next
 * frame, where it decides whether to renew the path.
 */
#include "gameplay/bots/PathSteering.h"

#include <algorithm>

namespace gameplay::bots {

PathSteering::PathSteering(const BotLogicConfig& config, core::utilities::RandomSource& random,
                           const engine::nav::NavMesh& mesh)
    : BotSteering(config, random), mesh_(mesh) {
    path_.corners.reserve(32);
}

engine::Vec3 PathSteering::OnMesh(const engine::Vec3& point) const {
    const auto hit = mesh_.SamplePosition(point, kMeshSearchRadius);
    // With no mesh in the search radius the point is used as it is.
    return hit ? hit->position : point;
}

void PathSteering::SetTargetPosition(const engine::Vec3& position) {
    // The base call ends the wait; the goal is then replaced by its point on the mesh. The path is
    // only marked as due, so several targets set between two frames cost one search.
    BotSteering::SetTargetPosition(position);
    SetTargetPositionOnly(OnMesh(position));
    pathPending_ = true;
}

void PathSteering::RecalculatePath() {
    botPositionOnMesh_ = OnMesh(carPosition_);
    const engine::Vec3 target = OnMesh(TargetPosition());
    if (mesh_.CalculatePath(botPositionOnMesh_, target, path_) != engine::nav::NavPathStatus::Invalid) {
        // Corner 0 is skipped because the path starts there, at the car's own place on the mesh.
        currentCorner_ = 1;
        return;
    }
    // While the path still holds a corner at the current index, the bot goes on with it after a
    // failed search.
    if (currentCorner_ < path_.corners.size()) return;
    // No path: head straight for the target, braking and arriving as on a last corner.
    currentCorner_ = 0;
    // With an empty path UpdateCorner returns early, so the values set here last until a search
    // succeeds.
    currentCornerPosition_ = target;
    isLastCorner_ = true;
}

BotSteeringOutput PathSteering::Tick(const BotCarState& car, float deltaTime) {
    BotSteeringOutput output;
    carPosition_ = car.Position;
    botPositionOnMesh_ = OnMesh(car.Position);
    // The distance is last frame's, as UpdateSteer measures it later; a car thrown far off its
    // corner gets a new path.
    if (pathPending_ || distanceToCorner_ > kRecalculateDistance) RecalculatePath();
    pathPending_ = false;
    UpdateCorner();
    UpdateSteer(car, output);
    UpdateThrottle(car, deltaTime, output);
    return output;
}

void PathSteering::UpdateCorner() {
    const std::size_t count = path_.corners.size();
    if (currentCorner_ >= count) return;
    isLastCorner_ = currentCorner_ + 1 == count;
    currentCornerPosition_ = path_.corners[currentCorner_];
    // At most one corner is passed per frame, and this frame still steers at the old one, read
    // above. The last corner is not passed: UpdateThrottle handles arrival there.
    if (!isLastCorner_ && engine::Distance(botPositionOnMesh_, currentCornerPosition_) <= Config().DistanceTolerance) {
        ++currentCorner_;
    }
}

void PathSteering::UpdateSteer(const BotCarState& car, BotSteeringOutput& output) {
    const steering::Heading heading = steering::HeadingTo(car.Position, car.Forward, car.Up, currentCornerPosition_);
    distanceToCorner_ = heading.Distance;
    moveDirection_ = steering::PathMoveDirection(heading, kRearDotProductThreshold);
    steerInput_ = steering::Steer(heading, moveDirection_, car.MaxTurnAngle, Limits());
    output.Steer = WaitingForTarget() ? 0.0f : steerInput_;
}

void PathSteering::UpdateThrottle(const BotCarState& car, float deltaTime, BotSteeringOutput& output) {
    if (WaitingForTarget()) return;
    // Progress is judged by the distance to the goal, not to the corner, which would jump whenever
    // the corner changes.
    if (Unstuck(engine::Distance(botPositionOnMesh_, TargetPosition()), car.Speed, deltaTime, output)) return;
    if (!isLastCorner_) {
        // Between corners there is no braking: a direction of 1 with MaxGas 0.6 gives 0.6.
        output.Throttle = std::clamp(moveDirection_, Limits().MinGas, Limits().MaxGas);
        return;
    }
    if (distanceToCorner_ < Config().DistanceTolerance) {
        output.Throttle = 0.0f;
        // A path may end short of the goal. The car then stops at its end, but the event is raised
        // only if the goal itself is within tolerance.
        if (engine::Distance(car.Position, TargetPosition()) <= Config().DistanceTolerance) PathCompleted();
        return;
    }
    output.Throttle = steering::PathLastCornerThrottle(distanceToCorner_, car.Speed, car.NormalizedSpeed, steerInput_,
                                                       StopDuration(), moveDirection_, Config(), Limits());
}

}  // namespace gameplay::bots
