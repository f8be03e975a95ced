#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/utilities/RandomSource.h"
#include "engine/events/Connection.h"
#include "engine/math/Vec3.h"
#include "gameplay/bots/BotSteering.h"
#include "modes/hotpotato/HotPotatoPlayersModel.h"

namespace modes::hotpotato {

// What a Hot potato bot decides. Holding the bomb it chases a car to pass it on (the human,
// drawn with PlayerTargetChance at each holder change, else the nearest other car), re-aimed
// every frame. Without it, it roams to random points of MapSize and picks a new one, away
// from the holder, once each time the holder comes within FearDistance of it or of its
// target. Without a holder it roams without fleeing. A roaming point is snapped to the
// navmesh within 150; with no mesh point there the bot keeps its target.
class HotPotatoBotBrain {
public:
    static constexpr float kNavMeshSampleDistance = 150.0f;
    using PositionSource = std::function<engine::Vec3()>;
    using NavMeshSampler = std::function<std::optional<engine::Vec3>(const engine::Vec3&, float)>;

    // Everything given outlives the brain; `self` is this bot among the participants.
    HotPotatoBotBrain(gameplay::bots::BotSteering& steering, HotPotatoPlayersModel& players,
                      const HotPotatoGameModeConfig& config, core::utilities::RandomSource& random,
                      const core::participants::IGameParticipant* self, PositionSource carPosition,
                      NavMeshSampler sampleNavMesh);

    // The start: react to the holder drawn so far, then follow the changes.
    void Start();
    // One frame after the steering's tick; `alive` is the bot's own health.
    void Step(bool alive);
    void Dispose();

    // A roaming point for a holder at `holder` (none: no fleeing), before the navmesh snap.
    engine::Vec3 RoamingCandidate(const std::optional<engine::Vec3>& holder);

    bool IsHolder() const { return isHolder_; }
    bool IsTargetingHuman() const { return isTargetingHuman_; }
    bool IsNearTheBomb() const { return isNearTheBomb_; }

private:
    void OnOwnerChanged(const core::participants::PlayersModel::ParticipantPtr& owner);
    void ChooseRoamingDestination();
    std::optional<engine::Vec3> HolderPosition() const;

    gameplay::bots::BotSteering& steering_;
    HotPotatoPlayersModel& players_;
    const HotPotatoGameModeConfig& config_;
    core::utilities::RandomSource& random_;
    const core::participants::IGameParticipant* self_;
    PositionSource carPosition_;
    NavMeshSampler sampleNavMesh_;
    float fearDistanceSquared_;
    float targetPlayerChance_;
    bool isHolder_ = false;
    bool isTargetingHuman_ = false;
    bool isNearTheBomb_ = false;
    engine::Connection reached_;
    engine::Connection ownerChanged_;
};

}  // namespace modes::hotpotato
