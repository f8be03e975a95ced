#pragma once

#include "gameplay/match/BaseSpawnPointsProvider.h"
#include "gameplay/match/SpawnPointRootView.h"

namespace gameplay::match {

// Points on a circle facing its centre, one per car, created as "Spawn Point {i}" under the
// root when there is one.
class CircleSpawnPointsProvider final : public BaseSpawnPointsProvider {
public:
    CircleSpawnPointsProvider(const BaseGameModeConfig& config, const CircleSpawningConfig& circle,
                              const IBotCountProvider& botCount, std::shared_ptr<core::utilities::RandomSource> random,
                              SpawnPointRootView* root);
};

}  // namespace gameplay::match
