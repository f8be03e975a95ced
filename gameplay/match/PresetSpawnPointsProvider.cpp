/*
 * Fills the base provider's point slots with poses taken from the scene. ReadRoot resolves a
 * root's child handles into poses, and the constructor copies such a list in by index, then calls
 * FinishSetup.
 */
#include "gameplay/match/PresetSpawnPointsProvider.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace gameplay::match {

PresetSpawnPointsProvider::PresetSpawnPointsProvider(const BaseGameModeConfig& config, const IBotCountProvider& botCount,
                                                     std::shared_ptr<core::utilities::RandomSource> random,
                                                     const std::vector<SpawnPoint>& scenePoints)
    : BaseSpawnPointsProvider(config, botCount, std::move(random)) {
    // With 8 scene points and a PointCount() of 5, slots 0 to 4 are set; with 3 scene points,
    // slots 3 and 4 are not set here.
    for (std::size_t i = 0; i < scenePoints.size() && i < PointCount(); ++i) SetPoint(i, scenePoints[i]);
    FinishSetup();
}

std::vector<SpawnPoint> PresetSpawnPointsProvider::ReadRoot(const SpawnPointRootView* root) {
    std::vector<SpawnPoint> points;
    if (root == nullptr) return points;
    for (const engine::scene::ObjectHandle& handle : root->SpawnPoints()) {
        // A handle that resolves to null is skipped, so the points after it move down one index.
        if (engine::scene::GameObject* object = handle.Get()) {
            points.push_back({object->GetTransform().Position(), object->GetTransform().Rotation()});
        }
    }
    return points;
}

}  // namespace gameplay::match
