#pragma once

#include "gameplay/match/BaseSpawnPointsProvider.h"
#include "gameplay/match/SpawnPointRootView.h"

namespace gameplay::match {

// The scene's placed points, in order; extra scene points are ignored.
class PresetSpawnPointsProvider final : public BaseSpawnPointsProvider {
public:
    PresetSpawnPointsProvider(const BaseGameModeConfig& config, const IBotCountProvider& botCount,
                              std::shared_ptr<core::utilities::RandomSource> random, const std::vector<SpawnPoint>& scenePoints);
    // Reads the poses of the root's children.
    static std::vector<SpawnPoint> ReadRoot(const SpawnPointRootView* root);
};

}  // namespace gameplay::match
