/*
 * Brings a dead player back on the navmesh near where the car lies. ResurrectPlayer checks for a
 * participant and a car it can handle, asks FindSafeSpawnPosition for a spot, revives the
 * participant, warps the car and registers the revival. When one of the two is missing, or the
 * search fails below the fall height, the base class does the revive instead.
 */
#include "gameplay/match/NavMeshResurrectionController.h"

#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCarView.h"
#include "gameplay/match/IResurrectable.h"

namespace gameplay::match {

namespace {

constexpr float kSampleDistance = 50.0f;
// Kept small so that a pushed point is not snapped to a distant part of the mesh.
constexpr float kPushedSampleDistance = 0.5f;
constexpr float kPushedEdgeShare = 0.8f;
constexpr float kMinDirectionLength = 0.00001f;

}  // namespace

NavMeshResurrectionController::NavMeshResurrectionController(
    std::shared_ptr<ResurrectionModel> model, std::shared_ptr<core::participants::PlayersModel> players,
    std::shared_ptr<core::state::MatchStateModel> matchState, std::shared_ptr<const engine::nav::NavMesh> navMesh,
    std::shared_ptr<core::utilities::RandomSource> random, std::shared_ptr<const BaseGameModeConfig> gameMode)
    : BaseResurrectionController(std::move(model), std::move(players), std::move(matchState)),
      navMesh_(std::move(navMesh)),
      random_(std::move(random)),
      gameMode_(std::move(gameMode)) {}

std::optional<engine::Vec3> NavMeshResurrectionController::FindSafeSpawnPosition(const engine::nav::NavMesh& mesh,
                                                                                 core::utilities::RandomSource& random,
                                                                                 const engine::Vec3& centre,
                                                                                 float radius, float minEdgeDistance) {
    for (int attempt = 0; attempt < MAX_TRIES; ++attempt) {
        const engine::Vec2 disc = random.InsideUnitCircle();
        const engine::Vec3 point{centre.x + disc.x * radius, centre.y, centre.z + disc.y * radius};
        // The drawn point keeps the centre's height, so the wide reach lets it find mesh on ground
        // that lies higher or lower.
        const std::optional<engine::nav::NavHit> sample = mesh.SamplePosition(point, kSampleDistance);
        if (!sample) continue;
        const std::optional<engine::nav::NavEdgeHit> edge = mesh.FindDistanceToEdge(sample->position);
        if (!edge) continue;
        if (edge->distance >= minEdgeDistance) return sample->position;
        // Too near the edge: push the point inward, away from the edge, and look again.
        const engine::Vec3 away = sample->position - edge->position;
        const float length = away.Length();
        // A sample lying on the edge gives no direction; the length test avoids dividing by zero
        // or nearly zero.
        const engine::Vec3 direction = length > kMinDirectionLength ? away * (1.0f / length) : engine::Vec3{};
        // With the edge at x = 10, the sample at x = 11 and a minimum of 4, the point moves to x =
        // 14.
        const engine::Vec3 pushed = edge->position + direction * minEdgeDistance;
        const std::optional<engine::nav::NavHit> again = mesh.SamplePosition(pushed, kPushedSampleDistance);
        if (!again) continue;
        const std::optional<engine::nav::NavEdgeHit> againEdge = mesh.FindDistanceToEdge(again->position);
        // Moving away from one edge can bring another near: in a strip 6 wide, 4 from one side is
        // 2 from the other, under the 3.2 (0.8 × 4) required, so the try fails.
        if (againEdge && againEdge->distance >= kPushedEdgeShare * minEdgeDistance) return again->position;
    }
    return std::nullopt;
}

void NavMeshResurrectionController::ResurrectPlayer() {
    const auto& player = players_->Player();
    auto* resurrectable = dynamic_cast<IResurrectable*>(player.get());
    engine::scene::GameObject* object = player ? player->EntityView().Get() : nullptr;
    auto* car = object != nullptr ? object->GetComponent<car::BaseCarView>() : nullptr;
    // A null player ends up here too, since the casts and lookups above then give null.
    if (resurrectable == nullptr || car == nullptr) {
        BaseResurrectionController::ResurrectPlayer();
        return;
    }
    const engine::Vec3 centre = object->GetTransform().Position();
    std::optional<engine::Vec3> spot;
    // Without a mesh or a random source the search is skipped, which counts as finding no spot.
    if (navMesh_ && random_) spot = FindSafeSpawnPosition(*navMesh_, *random_, centre, SEARCH_RADIUS, SAFE_AREA);
    if (!spot && gameMode_ && centre.y < gameMode_->MinFallHeight) {
        // Where it fell it would only fall again: a player spawn point instead.
        BaseResurrectionController::ResurrectPlayer();
        return;
    }
    resurrectable->Resurrect();
    // Upright, facing the world's forward axis, on the spot found; else where it is.
    if (spot) car->Warp(*spot, engine::Quat{});
    else car->Warp(centre, object->GetTransform().Rotation());
    players_->AddResurrectedPlayer(player);
}

}  // namespace gameplay::match
