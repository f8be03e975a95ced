#pragma once

#include <memory>

#include "core/utilities/RandomSource.h"
#include "gameplay/match/BaseResurrectionController.h"
#include "modes/hexagon/HexagonGameModeConfig.h"
#include "modes/hexagon/HexagonLevelView.h"

namespace engine::world {
class PhysicsScene;
}

namespace modes::hexagon {

// Puts the revived player on a standing tile near the centre with standing ground one tile
// further in, facing the centre, and pushes it forward. Only the rings that exist are
// searched; a level without any tile keeps the base revive position.
class HexagonResurrectionController final : public gameplay::match::BaseResurrectionController {
public:
    static constexpr float SPAWN_OFFSET = 3.5f;
    static constexpr float TILE_SIZE = 8.0f;
    static constexpr int MAX_RING_INDEX = 5;
    static constexpr int MAX_TRIES_PER_RING = 5;

    HexagonResurrectionController(std::shared_ptr<gameplay::match::ResurrectionModel> model,
                                  std::shared_ptr<core::participants::PlayersModel> players,
                                  std::shared_ptr<core::state::MatchStateModel> matchState,
                                  std::shared_ptr<const HexagonGameModeConfig> config, HexagonLevelView& level,
                                  engine::world::PhysicsScene* physics, core::utilities::RandomSource& random);

    // The landing tile: a random standing tile of the innermost ring, then of the next rings
    // outwards, with standing ground further in; else the innermost ring's first tile
    // whatever its state; null without tiles.
    HexagonTileView* ChooseTile();

protected:
    void ResurrectPlayer() override;

private:
    bool HasStandingTileFurtherIn(const HexagonTileView& tile) const;

    std::shared_ptr<const HexagonGameModeConfig> config_;
    HexagonLevelView* level_;
    engine::world::PhysicsScene* physics_;
    core::utilities::RandomSource* random_;
};

}  // namespace modes::hexagon
