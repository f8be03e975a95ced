/*
 * Does all its work in the constructor: the base class sizes the table, the loop fills every entry
 * with evenly spaced points, and FinishSetup runs last because it checks the reserved entry
 * against the filled ones.
 */
#include "gameplay/match/CircleSpawnPointsProvider.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace gameplay::match {

CircleSpawnPointsProvider::CircleSpawnPointsProvider(const BaseGameModeConfig& config, const CircleSpawningConfig& circle,
                                                     const IBotCountProvider& botCount,
                                                     std::shared_ptr<core::utilities::RandomSource> random,
                                                     SpawnPointRootView* root)
    : BaseSpawnPointsProvider(config, botCount, std::move(random)) {
    // One step per point actually made, so no two points coincide whatever count is used.
    const float step = 360.0f / static_cast<float>(PointCount());
    for (std::size_t i = 0; i < PointCount(); ++i) {
        // Four points give a step of 90 degrees and angles of 0, 90, 180 and 270.
        const float angle = static_cast<float>(i) * step;
        const engine::Quat turn = engine::Quat::AngleAxis(angle, engine::Vec3::Up());
        SpawnPoint point;
        point.Position = circle.CircleCenterPosition + turn * (engine::Vec3::Forward() * circle.SpawningCircleRadius);
        // The offset runs outward along the angle, so a further half turn looks back at the
        // centre.
        point.Rotation = engine::Quat::AngleAxis(angle + 180.0f, engine::Vec3::Up());
        // Without a root only the scene objects are left out; the table is filled either way.
        if (root != nullptr) {
            engine::scene::GameObject& object =
                root->Scene().CreateObject("Spawn Point " + std::to_string(i), &root->GetGameObject());
            object.GetTransform().SetPositionAndRotation(point.Position, point.Rotation);
        }
        SetPoint(i, point);
    }
    FinishSetup();
}

}  // namespace gameplay::match
