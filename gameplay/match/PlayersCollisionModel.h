#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/participants/PlayersModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/match/CarCollisionDisableController.h"

namespace gameplay::match {

// One ghost-phase controller per respawnable participant, with the player's respawn
// settings for the player and the bots' for bots. A participant's controller is disposed
// when it dies (ending its phase) and made anew when it comes back.
class PlayersCollisionModel : public engine::di::IDisposable {
public:
    using ParticipantPtr = core::participants::PlayersModel::ParticipantPtr;
    // The ghostable car of a participant, or null once its car is gone.
    using CarLookup = std::function<car::IGhostCar*(const core::participants::IGameParticipant&)>;

    PlayersCollisionModel(std::shared_ptr<BaseGameModeConfig> config, std::shared_ptr<core::participants::PlayersModel> players,
                          CarLookup lookup = {});
    ~PlayersCollisionModel() override { Dispose(); }

    void Tick(float deltaTime);
    // Starts the participant's ghost phase now (the wall race does), when it has a controller.
    void TryDisablePlayerCollision(const core::participants::IGameParticipant& participant);
    // The controller of a participant, or null.
    CarCollisionDisableController* ControllerOf(const core::participants::IGameParticipant& participant) const;
    void Dispose() override;

    // Finds the BaseCarView on the participant's car object.
    static car::IGhostCar* CarViewOf(const core::participants::IGameParticipant& participant);

private:
    struct Entry {
        const core::participants::IGameParticipant* participant;
        std::unique_ptr<CarCollisionDisableController> controller;
    };
    void Add(const ParticipantPtr& participant);
    void Remove(const ParticipantPtr& participant);

    std::shared_ptr<BaseGameModeConfig> config_;
    std::shared_ptr<core::participants::PlayersModel> players_;
    CarLookup lookup_;
    std::vector<Entry> entries_;
    engine::ConnectionList connections_;
};

}  // namespace gameplay::match
