#pragma once

#include <memory>
#include <optional>

#include "core/utilities/RandomSource.h"
#include "engine/math/Vec3.h"
#include "engine/nav/NavMesh.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/match/BaseResurrectionController.h"

namespace gameplay::match {

// The revive of open levels with a navmesh: the car comes back upright on the mesh near
// where it died, clear of the mesh's edge, with no respawn (so no ghost phase). When no
// such spot is found it stays where it is, unless it lies below the fall height, where it
// would only fall again: then it takes the default road to a player spawn point.
class NavMeshResurrectionController final : public BaseResurrectionController {
public:
    static constexpr int MAX_TRIES = 20;
    static constexpr float SAFE_AREA = 4.0f;
    static constexpr float SEARCH_RADIUS = 60.0f;

    NavMeshResurrectionController(std::shared_ptr<ResurrectionModel> model,
                                  std::shared_ptr<core::participants::PlayersModel> players,
                                  std::shared_ptr<core::state::MatchStateModel> matchState,
                                  std::shared_ptr<const engine::nav::NavMesh> navMesh,
                                  std::shared_ptr<core::utilities::RandomSource> random,
                                  std::shared_ptr<const BaseGameModeConfig> gameMode);

    // A point on the mesh within `radius` of `centre` (on its height) whose closest edge is
    // at least `minEdgeDistance` away; none after MAX_TRIES draws.
    static std::optional<engine::Vec3> FindSafeSpawnPosition(const engine::nav::NavMesh& mesh,
                                                             core::utilities::RandomSource& random,
                                                             const engine::Vec3& centre, float radius,
                                                             float minEdgeDistance);

protected:
    void ResurrectPlayer() override;

private:
    std::shared_ptr<const engine::nav::NavMesh> navMesh_;
    std::shared_ptr<core::utilities::RandomSource> random_;
    std::shared_ptr<const BaseGameModeConfig> gameMode_;
};

}  // namespace gameplay::match
