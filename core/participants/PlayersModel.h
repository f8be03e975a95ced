#pragma once

#include <memory>
#include <vector>

#include "core/participants/IGameParticipant.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/math/Vec3.h"

namespace core::participants {

// The participants of one match scene: every one ever added, and those alive now.
class PlayersModel : public engine::di::IDisposable {
public:
    using ParticipantPtr = std::shared_ptr<IGameParticipant>;

    PlayersModel() = default;
    PlayersModel(const PlayersModel&) = delete;
    PlayersModel& operator=(const PlayersModel&) = delete;
    ~PlayersModel() override { Dispose(); }

    // The participant, the alive count after its removal, and what killed it.
    engine::Event<const ParticipantPtr&, int, std::shared_ptr<const state::IDamageSource>> PlayerDied;
    // The participant (added or revived) and the alive count.
    engine::Event<const ParticipantPtr&, int> PlayerAdded;
    engine::Event<> PlayerFinished;

    const std::vector<ParticipantPtr>& Players() const { return players_; }
    const std::vector<ParticipantPtr>& AlivePlayers() const { return alivePlayers_; }
    // The player's car: the first added participant that is one; null before.
    const ParticipantPtr& Player() const { return player_; }
    int FinishedPlayers() const { return finishedPlayers_; }
    int AliveCount() const { return static_cast<int>(alivePlayers_.size()); }

    virtual void AddPlayer(ParticipantPtr participant);
    void AddPlayers(const std::vector<ParticipantPtr>& participants);
    // Back among the living (once), and PlayerAdded in any case.
    void AddResurrectedPlayer(const ParticipantPtr& participant);
    void FinishPlayer();

    // Position of the alive participant nearest to `from` (the earlier one on a tie); the
    // origin when nobody is alive or no alive car object is left.
    engine::Vec3 GetClosestAlivePlayerPosition(const engine::Vec3& from) const;
    // The first participant whose car object is `view`, or null.
    ParticipantPtr GetPlayerFromView(const engine::scene::ObjectHandle& view) const;

    void Dispose() override { deathConnections_.Clear(); }

protected:
    virtual void OnDeath(const ParticipantPtr& participant, std::shared_ptr<const state::IDamageSource> source);

private:
    std::vector<ParticipantPtr> players_;
    std::vector<ParticipantPtr> alivePlayers_;
    ParticipantPtr player_;
    int finishedPlayers_ = 0;
    engine::ConnectionList deathConnections_;
};

}  // namespace core::participants
