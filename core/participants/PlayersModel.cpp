/*
 * Tracks who takes part in a match and who is still alive, and announces changes through events.
 * AddPlayer lists a participant and subscribes to its death; the death leads to OnDeath, which
 * takes it off the alive list, and AddResurrectedPlayer can put it back. The events are raised
 * after the lists or the finish counter have changed, so handlers read current numbers.
 */
#include "core/participants/PlayersModel.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"

namespace core::participants {

// Null is ignored. The same participant must not be added twice: both lists would hold it twice
// and its death would be announced twice.
void PlayersModel::AddPlayer(ParticipantPtr participant) {
    if (!participant) return;
    players_.push_back(participant);
    alivePlayers_.push_back(participant);
    if (!player_ && participant->IsBasePlayer()) player_ = participant;
    PlayerAdded(participant, AliveCount());
    // Weak: the participant's own event must not keep it alive.
    std::weak_ptr<IGameParticipant> weak = participant;
    deathConnections_.Add(participant->Death().Connect(
        [this, weak](IGameEntity&, std::shared_ptr<const state::IDamageSource> source) {
            if (ParticipantPtr dead = weak.lock()) OnDeath(dead, std::move(source));
        }));
}

void PlayersModel::AddPlayers(const std::vector<ParticipantPtr>& participants) {
    for (const ParticipantPtr& participant : participants) AddPlayer(participant);
}

// Makes no death connection, because the one from AddPlayer stays in place after a death. The
// participant must therefore have gone through AddPlayer before.
void PlayersModel::AddResurrectedPlayer(const ParticipantPtr& participant) {
    if (!participant) return;
    if (std::find(alivePlayers_.begin(), alivePlayers_.end(), participant) == alivePlayers_.end()) {
        alivePlayers_.push_back(participant);
    }
    PlayerAdded(participant, AliveCount());
}

void PlayersModel::FinishPlayer() {
    ++finishedPlayers_;
    PlayerFinished();
}

engine::Vec3 PlayersModel::GetClosestAlivePlayerPosition(const engine::Vec3& from) const {
    engine::Vec3 closest;
    float closestDistanceSquared = std::numeric_limits<float>::infinity();
    for (const ParticipantPtr& participant : alivePlayers_) {
        const engine::scene::GameObject* car = participant->EntityView().Get();
        if (!car) continue;
        const engine::Vec3 position = car->GetTransform().Position();
        const engine::Vec3 offset = position - from;
        // Squared distances sort the same way as distances, so no square root is needed: an offset
        // of (3, 0, 4) compares as 25.
        const float distanceSquared = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
        if (distanceSquared < closestDistanceSquared) {
            closestDistanceSquared = distanceSquared;
            closest = position;
        }
    }
    return closest;
}

PlayersModel::ParticipantPtr PlayersModel::GetPlayerFromView(const engine::scene::ObjectHandle& view) const {
    for (const ParticipantPtr& participant : players_) {
        if (participant->EntityView() == view) return participant;
    }
    return nullptr;
}

void PlayersModel::OnDeath(const ParticipantPtr& participant, std::shared_ptr<const state::IDamageSource> source) {
    // The argument must not refer to an element of alivePlayers_, since the removal would change
    // it before PlayerDied is raised; the handler in AddPlayer passes its own pointer.
    std::erase(alivePlayers_, participant);
    PlayerDied(participant, AliveCount(), std::move(source));
}

}  // namespace core::participants
