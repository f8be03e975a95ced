/*
 * Lets the base class revive the player, then moves the car onto a chosen tile, turned to the
 * centre and already moving. ChooseTile draws random tiles from the level's rings and tests each
 * with HasStandingTileFurtherIn, which casts a ray down one tile closer to the centre. If the car
 * is not built or no tile is found, the result of the base revive stands.
 */
#include "modes/hexagon/HexagonResurrectionController.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/world/PhysicsScene.h"
#include "gameplay/car/BaseCarView.h"

namespace modes::hexagon {

using engine::Vec3;

HexagonResurrectionController::HexagonResurrectionController(
    std::shared_ptr<gameplay::match::ResurrectionModel> model, std::shared_ptr<core::participants::PlayersModel> players,
    std::shared_ptr<core::state::MatchStateModel> matchState, std::shared_ptr<const HexagonGameModeConfig> config,
    HexagonLevelView& level, engine::world::PhysicsScene* physics, core::utilities::RandomSource& random)
    : BaseResurrectionController(std::move(model), std::move(players), std::move(matchState)),
      config_(std::move(config)),
      level_(&level),
      physics_(physics),
      random_(&random) {}

bool HexagonResurrectionController::HasStandingTileFurtherIn(const HexagonTileView& tile) const {
    // Without physics no candidate passes, and ChooseTile ends at its fallback tile.
    if (physics_ == nullptr) return false;
    const Vec3 p = tile.GetTransform().Position();
    // The direction inwards is taken towards the world origin: a tile at (16, 0, 0) gives a step
    // of (-8, 0, 0), so the ray falls at x = 8.
    Vec3 step = p.Normalized() * -TILE_SIZE;
    // A tile at the centre has no inward direction, so its neighbour in the forward direction is
    // tested instead.
    if (step.Length() < 0.1f) step = Vec3::Forward() * TILE_SIZE;
    const Vec3 origin = p + step + Vec3::Up() * SPAWN_OFFSET;
    // Triggers are ignored because each tile's trigger sits just above its top and could take the
    // hit before the solid collider.
    const auto hit = physics_->Raycast(origin, Vec3::Down(), std::numeric_limits<float>::infinity(),
                                       config_->RespawnGroundLayerMask, engine::world::QueryTriggers::Ignore);
    if (!hit || hit->gameObject == nullptr) return false;
    const auto* below = hit->gameObject->GetComponent<HexagonTileView>();
    // A hit alone is not enough: a touched tile keeps its collider for a while, but IsActive is
    // already false.
    return below != nullptr && below->IsActive();
}

HexagonTileView* HexagonResurrectionController::ChooseTile() {
    const auto& circles = level_->TileCircles();
    const int rings = static_cast<int>(circles.size());
    // The innermost ring first, then outwards, never past the rings the level has.
    for (int i = 1; i < MAX_RING_INDEX && i <= rings; ++i) {
        // Counts from the back of the list: with 6 rings, i runs from 1 to 4 and visits indices 5,
        // 4, 3 and 2.
        const auto& tiles = circles[static_cast<std::size_t>(rings - i)].Tiles;
        if (tiles.empty()) continue;
        for (int attempt = 0; attempt < MAX_TRIES_PER_RING; ++attempt) {
            // Draws may repeat, so a ring can be passed over although one of its tiles would
            // qualify.
            HexagonTileView* tile = tiles[static_cast<std::size_t>(random_->Range(0, static_cast<int>(tiles.size()) - 1))];
            if (tile->IsActive() && HasStandingTileFurtherIn(*tile)) return tile;
        }
    }
    if (rings == 0 || circles.back().Tiles.empty()) return nullptr;
    return circles.back().Tiles.front();
}

void HexagonResurrectionController::ResurrectPlayer() {
    BaseResurrectionController::ResurrectPlayer();
    const auto& player = players_->Player();
    engine::scene::GameObject* car = player ? player->EntityView().Get() : nullptr;
    auto* view = car != nullptr ? car->GetComponent<gameplay::car::BaseCarView>() : nullptr;
    // The car may be missing or not yet built, and then there is no body to warp or push.
    if (view == nullptr || !view->IsBuilt()) return;
    HexagonTileView* tile = ChooseTile();
    if (tile == nullptr) return;
    const Vec3 p = tile->GetTransform().Position();
    const Vec3 look = p.Length() < 0.1f ? Vec3::Forward() : p * -1.0f;
    const engine::Quat rotation = engine::Quat::LookRotation(look, Vec3::Up());
    view->Warp(p + Vec3::Up() * SPAWN_OFFSET, rotation);
    // Uses the forward axis of the new rotation, so the push agrees with the way the car now
    // faces.
    view->World().SetLinearVelocity(view->Body(), rotation.Forward() * config_->StartVelocity);
}

}  // namespace modes::hexagon
