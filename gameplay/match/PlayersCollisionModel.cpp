/*
 * Keeps a list of collision controllers in step with the living participants. PlayersModel events
 * add and remove entries, Tick advances the controllers, and TryDisablePlayerCollision reaches one
 * by its participant. Participants are told apart by address, and an entry owns its controller but
 * not the participant.
 */
#include "gameplay/match/PlayersCollisionModel.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCarView.h"

namespace gameplay::match {

car::IGhostCar* PlayersCollisionModel::CarViewOf(const core::participants::IGameParticipant& participant) {
    engine::scene::GameObject* object = participant.EntityView().Get();
    if (object == nullptr) return nullptr;
    car::BaseCarView* view = object->GetComponent<car::BaseCarView>();
    // A view that is not yet built counts as no car.
    return view != nullptr && view->IsBuilt() ? view : nullptr;
}

PlayersCollisionModel::PlayersCollisionModel(std::shared_ptr<BaseGameModeConfig> config,
                                             std::shared_ptr<core::participants::PlayersModel> players, CarLookup lookup)
    : config_(std::move(config)), players_(std::move(players)), lookup_(lookup ? std::move(lookup) : CarLookup(&CarViewOf)) {
    connections_ += players_->PlayerAdded.Connect([this](const ParticipantPtr& participant, int) { Add(participant); });
    connections_ += players_->PlayerDied.Connect(
        [this](const ParticipantPtr& participant, int, std::shared_ptr<const core::state::IDamageSource>) {
            Remove(participant);
        });
    // Those already alive were added before the connection above, so they are taken in by hand.
    for (const ParticipantPtr& participant : players_->AlivePlayers()) Add(participant);
}

void PlayersCollisionModel::Add(const ParticipantPtr& participant) {
    auto* respawnable = dynamic_cast<core::participants::IRespawnableGameParticipant*>(participant.get());
    // A participant met twice keeps its first controller and the phase it is in.
    if (respawnable == nullptr || ControllerOf(*participant) != nullptr) return;
    const RespawnConfig& config = participant->IsBasePlayer() ? config_->PlayerRespawnConfig : config_->BotsRespawnConfig;
    // The car is looked up at each call instead of being held, so a replaced or destroyed car
    // leaves no stale pointer. The participant itself is a bare address, so its entry must go
    // before it does.
    const core::participants::IGameParticipant* raw = participant.get();
    entries_.push_back({raw, std::make_unique<CarCollisionDisableController>(config, *respawnable,
                                                                              [this, raw] { return lookup_(*raw); })});
}

void PlayersCollisionModel::Remove(const ParticipantPtr& participant) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& entry) { return entry.participant == participant.get(); });
    if (it == entries_.end()) return;
    it->controller->Dispose();
    entries_.erase(it);
}

void PlayersCollisionModel::Tick(float deltaTime) {
    // Adding or removing a participant from within a controller's Tick would invalidate this loop.
    for (Entry& entry : entries_) entry.controller->Tick(deltaTime);
}

void PlayersCollisionModel::TryDisablePlayerCollision(const core::participants::IGameParticipant& participant) {
    if (CarCollisionDisableController* controller = ControllerOf(participant)) controller->TryDisableCarCollision();
}

CarCollisionDisableController* PlayersCollisionModel::ControllerOf(
    const core::participants::IGameParticipant& participant) const {
    for (const Entry& entry : entries_) {
        if (entry.participant == &participant) return entry.controller.get();
    }
    return nullptr;
}

void PlayersCollisionModel::Dispose() {
    // Events are cut first so that no entry is added during the teardown; a second call, as from
    // the destructor, finds nothing left to do.
    connections_.Clear();
    for (Entry& entry : entries_) entry.controller->Dispose();
    entries_.clear();
}

}  // namespace gameplay::match
