#pragma once

#include <cstddef>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavPath.h"
#include "gameplay/bots/BotSteering.h"

namespace gameplay::bots {

// Follows a navmesh path to the target corner by corner: full throttle (limited by the
// throttle limit) towards intermediate corners, braking within speed × StopDuration of
// the last one, reversing only for a corner more than 120 degrees off the heading. The
// path is searched again whenever the current corner is more than 5 m away.
class PathSteering final : public BotSteering {
public:
    static constexpr float kRearDotProductThreshold = -0.5f;
    static constexpr float kRecalculateDistance = 5.0f;
    static constexpr float kMeshSearchRadius = 10.0f;

    // The mesh must outlive the steering.
    PathSteering(const BotLogicConfig& config, core::utilities::RandomSource& random, const engine::nav::NavMesh& mesh);

    // Puts the target on the mesh (when within 10 m of it); the path is searched from the
    // car's position at the start of the next Tick, before anything else.
    void SetTargetPosition(const engine::Vec3& position) override;
    // From the car's position of the last Tick.
    void RecalculatePath();
    BotSteeringOutput Tick(const BotCarState& car, float deltaTime) override;

    const engine::nav::NavPath& Path() const { return path_; }
    std::size_t CurrentCorner() const { return currentCorner_; }

private:
    // The nearest mesh point within 10 m, else the point itself.
    engine::Vec3 OnMesh(const engine::Vec3& point) const;
    void UpdateCorner();
    void UpdateSteer(const BotCarState& car, BotSteeringOutput& output);
    void UpdateThrottle(const BotCarState& car, float deltaTime, BotSteeringOutput& output);

    const engine::nav::NavMesh& mesh_;
    engine::nav::NavPath path_;
    engine::Vec3 carPosition_;
    engine::Vec3 botPositionOnMesh_;
    engine::Vec3 currentCornerPosition_;
    std::size_t currentCorner_ = 0;
    float steerInput_ = 0.0f;
    float moveDirection_ = 1.0f;
    float distanceToCorner_ = 0.0f;
    bool isLastCorner_ = false;
    bool pathPending_ = false;
};

}  // namespace gameplay::bots
