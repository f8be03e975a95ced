/*
 * Runs the base revival, then moves the player's car to a pose computed from the zone object's
 * current transform. The pose comes from a static function that reads only that transform, so it
 * needs no controller state.
 */
#include "modes/sumo/SumoResurrectionController.h"

#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCarView.h"
#include "modes/sumo/SafeZoneView.h"

namespace modes::sumo {

SumoResurrectionController::SumoResurrectionController(std::shared_ptr<gameplay::match::ResurrectionModel> model,
                                                       std::shared_ptr<core::state::MatchStateModel> matchState,
                                                       std::shared_ptr<core::participants::PlayersModel> players,
                                                       std::shared_ptr<SumoModel> sumo)
    : BaseResurrectionController(std::move(model), std::move(players), std::move(matchState)), sumo_(std::move(sumo)) {}

void SumoResurrectionController::RevivePose(const engine::scene::Transform& zone, engine::Vec3& position,
                                            engine::Quat& rotation) {
    const engine::Quat zoneRotation = zone.Rotation();
    const engine::Vec3 forward = zoneRotation * engine::Vec3::Forward();
    const engine::Vec3 up = zoneRotation * engine::Vec3::Up();
    // Levels are built with the zone lying forward-up; a zone standing up-up (its disc in
    // its own x-z plane) gets the same placement along its up axis.
    if (engine::Dot(forward, engine::Vec3::Up()) > 0.7f) {
        // With the zone's centre at height 2 and its forward pointing straight up, the car is
        // placed at height 2.5.
        position = zone.Position() + forward * kOffsetY;
        // The zone's up axis is close to level here, so it serves as the car's heading while the
        // zone's forward becomes the car's up.
        rotation = engine::Quat::LookRotation(up, forward);
    } else {
        position = zone.Position() + up * kOffsetY;
        rotation = engine::Quat::LookRotation(forward, up);
    }
}

void SumoResurrectionController::ResurrectPlayer() {
    BaseResurrectionController::ResurrectPlayer();
    const auto& player = players_->Player();
    engine::scene::GameObject* car = player ? player->EntityView().Get() : nullptr;
    auto* view = car != nullptr ? car->GetComponent<gameplay::car::BaseCarView>() : nullptr;
    // The player, its entity or its view can be absent, and the view may not be built yet. The
    // base revival has already run by now, so only the move is skipped.
    if (view == nullptr || !view->IsBuilt()) return;
    engine::Vec3 position;
    engine::Quat rotation;
    RevivePose(sumo_->SafeZone().GetGameObject().GetTransform(), position, rotation);
    view->Warp(position, rotation);
}

}  // namespace modes::sumo
