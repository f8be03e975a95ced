/*
 * Answers respawn requests by putting the car on a spawn point. A respawnable participant is
 * subscribed to once, at construction or when it is added. A request then picks the zone for that
 * participant, draws a point and calls Respawn.
 */
#include "gameplay/match/PlayersRespawnController.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace gameplay::match {

using core::participants::IGameParticipant;
using core::participants::IRespawnableGameParticipant;

PlayersRespawnController::PlayersRespawnController(std::shared_ptr<core::participants::PlayersModel> players,
                                                   std::shared_ptr<ISpawnZoneProvider> spawnZones)
    : players_(std::move(players)), spawnZones_(std::move(spawnZones)) {
    playerAdded_ = players_->PlayerAdded.Connect(
        [this](const core::participants::PlayersModel::ParticipantPtr& participant, int) { Subscribe(participant); });
    // Participants added before the connection above raised no event here.
    for (const auto& participant : players_->Players()) Subscribe(participant);
}

void PlayersRespawnController::Subscribe(const core::participants::PlayersModel::ParticipantPtr& participant) {
    auto* respawnable = dynamic_cast<IRespawnableGameParticipant*>(participant.get());
    if (respawnable == nullptr) return;
    // A participant added again keeps its old connection; a second one would respawn it twice per
    // request.
    const bool known = std::any_of(subscriptions_.begin(), subscriptions_.end(),
                                   [&](const Subscription& s) { return s.participant == respawnable; });
    if (known) return;
    subscriptions_.push_back({respawnable, respawnable->OnRespawnRequest().Connect(
                                               [this](IRespawnableGameParticipant& p) { OnRespawnRequest(p); })});
}

void PlayersRespawnController::OnRespawnRequest(IRespawnableGameParticipant& respawnable) {
    // The zone lookup needs the participant interface, reached by a cast across from the
    // respawnable one.
    const auto* participant = dynamic_cast<const IGameParticipant*>(&respawnable);
    if (participant == nullptr || !spawnZones_) return;
    ISpawnZone& zone = spawnZones_->GetSpawnPointProviderForPlayer(*participant);
    const std::optional<SpawnPoint> point = zone.GetRandomSpawnPoint(participant->IsBasePlayer());
    // The request is dropped here and the car is left as it was.
    if (!point) {
        spdlog::error("respawn: no spawn point to put the car on");
        return;
    }
    respawnable.Respawn(point->Position, point->Rotation);
}

void PlayersRespawnController::Dispose() {
    // Disconnected first so that no participant is subscribed while the list is emptied.
    playerAdded_.Disconnect();
    subscriptions_.clear();
}

}  // namespace gameplay::match
