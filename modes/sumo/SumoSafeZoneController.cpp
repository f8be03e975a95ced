/*
 * Keeps a list of the cars inside the zone from its trigger events, and kills by that list when
 * the round phase changes. Enter and exit keep the list current, a phase change reads it, and the
 * pause then empties it. Tick only advances the final shrink, which the InstantDeath phase starts.
 */
#include "modes/sumo/SumoSafeZoneController.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/world/Collider.h"
#include "gameplay/car/DamageTakerView.h"
#include "modes/sumo/SafeZoneView.h"

namespace modes::sumo {
namespace {

// The object that touched the trigger can be a child of the car, so the search goes up through its
// parents.
gameplay::car::DamageTakerView* DamageTakerOf(engine::scene::GameObject& object) {
    return object.GetComponentInParent<gameplay::car::DamageTakerView>();
}

}  // namespace

SumoSafeZoneController::SumoSafeZoneController(std::shared_ptr<const SumoGameModeConfig> config,
                                               std::shared_ptr<SumoModel> model,
                                               std::shared_ptr<core::participants::PlayersModel> players,
                                               std::shared_ptr<engine::Clock> clock,
                                               std::shared_ptr<gameplay::markers::OffScreenMarkersModel> markers)
    : config_(std::move(config)),
      model_(std::move(model)),
      players_(std::move(players)),
      clock_(std::move(clock)),
      source_(std::make_shared<core::state::TypedDamageSource>(core::state::DamageSourceType::Damage)) {
    inside_.reserve(16);
    if (markers) markers->AddTarget(model_->SafeZone().GetGameObject(), model_->SafeZone().ArrowTexture);
    enterConnection_ = model_->SafeZone().TriggerEnter.Connect([this](engine::scene::GameObject& o) { OnEnter(o); });
    exitConnection_ = model_->SafeZone().TriggerExit.Connect([this](engine::scene::GameObject& o) { OnExit(o); });
    stateConnection_ = model_->StateChanged.Connect([this](SumoRoundState state) { OnRoundStateChanged(state); });
}

// The model's starting phase raises no event, so the zone has to be hidden here.
void SumoSafeZoneController::Initialize() { SetZoneVisible(false); }

void SumoSafeZoneController::Dispose() {
    stateConnection_.Disconnect();
    enterConnection_.Disconnect();
    exitConnection_.Disconnect();
}

bool SumoSafeZoneController::IsInside(const gameplay::car::DamageTakerView& car) const {
    return std::find(inside_.begin(), inside_.end(), &car) != inside_.end();
}

void SumoSafeZoneController::SetZoneVisible(bool visible) { model_->SafeZone().GetGameObject().SetActive(visible); }

void SumoSafeZoneController::OnEnter(engine::scene::GameObject& object) {
    gameplay::car::DamageTakerView* car = DamageTakerOf(object);
    // A repeated enter adds nothing, so the single erase in OnExit removes the car completely.
    if (car && !IsInside(*car)) inside_.push_back(car);
}

void SumoSafeZoneController::OnExit(engine::scene::GameObject& object) {
    gameplay::car::DamageTakerView* car = DamageTakerOf(object);
    if (!car || !IsInside(*car)) return;
    inside_.erase(std::find(inside_.begin(), inside_.end(), car));
    // Leaving in another phase only takes the car off the list; it matters at the next KillPlayers
    // if the car has not come back.
    if (model_->RoundState() == SumoRoundState::InstantDeath) car->Kill(source_);
}

void SumoSafeZoneController::OnRoundStateChanged(SumoRoundState state) {
    switch (state) {
        case SumoRoundState::BetweenRounds:
            // Must run before the list is cleared: KillPlayers spares the cars on it, so an empty
            // list would doom the survivors too.
            KillPlayers();
            inside_.clear();
            SetZoneVisible(false);
            break;
        case SumoRoundState::InstantDeath:
            KillPlayers();
            shrinking_ = true;
            // The shrink starts from the zone's present scale. One axis is enough, as Tick writes
            // the same value to all three.
            shrinkFrom_ = model_->SafeZone().GetGameObject().GetTransform().LocalScale().x;
            shrinkSeconds_ = 0.0f;
            SetZoneVisible(true);
            break;
        default: SetZoneVisible(true); break;
    }
}

void SumoSafeZoneController::KillPlayers() {
    for (const auto& participant : players_->Players()) {
        if (!participant->IsAlive()) continue;
        engine::scene::GameObject* car = participant->EntityView().Get();
        // A living participant with no car object, or with no damage taker on it, is passed over.
        gameplay::car::DamageTakerView* taker = car ? car->GetComponent<gameplay::car::DamageTakerView>() : nullptr;
        if (taker && !IsInside(*taker)) taker->Kill(source_);
    }
}

void SumoSafeZoneController::Tick() {
    if (!shrinking_) return;
    shrinkSeconds_ += clock_ ? clock_->DeltaTime() : 0.0f;
    const float duration = config_->InstantDeathRoundDuration;
    // Share of the shrink done, capped at 1 so a long frame cannot overshoot. A duration of 0 or
    // less finishes on the first tick and avoids the division.
    const float t = duration > 0.0f ? std::min(shrinkSeconds_ / duration, 1.0f) : 1.0f;
    // From scale 4 over 10 seconds, 5 seconds in gives t = 0.5 and a scale of 4 + (0.25 - 4) * 0.5
    // = 2.125.
    const float scale = shrinkFrom_ + (kSafeZoneEndScale - shrinkFrom_) * t;
    model_->SafeZone().GetGameObject().GetTransform().SetLocalScale({scale, scale, scale});
    if (t >= 1.0f) shrinking_ = false;
}

}  // namespace modes::sumo
