#pragma once

#include <memory>
#include <vector>

#include "core/participants/PlayersModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/match/ISpawnZone.h"

namespace gameplay::match {

// Serves every respawn request of a participant with a random point of its zone (the
// player's reserved point for the player). A participant announced again after a revive
// stays subscribed once, so one request always gives one respawn.
class PlayersRespawnController : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    PlayersRespawnController(std::shared_ptr<core::participants::PlayersModel> players,
                             std::shared_ptr<ISpawnZoneProvider> spawnZones);
    ~PlayersRespawnController() override { Dispose(); }

    void Initialize() override {}
    void Dispose() override;

private:
    struct Subscription {
        const core::participants::IRespawnableGameParticipant* participant;
        engine::Connection connection;
    };
    void Subscribe(const core::participants::PlayersModel::ParticipantPtr& participant);
    void OnRespawnRequest(core::participants::IRespawnableGameParticipant& respawnable);

    std::shared_ptr<core::participants::PlayersModel> players_;
    std::shared_ptr<ISpawnZoneProvider> spawnZones_;
    engine::Connection playerAdded_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace gameplay::match
