/*
 * Picks the point a bot's steering drives to. Holder changes and reached targets arrive as events
 * and update the cached role or draw a new roaming point, while Step runs each frame to chase or
 * to watch the distance to the holder. Roaming points go from RoamingCandidate through the navmesh
 * sampler to the steering. Start must be called for the brain to learn who holds the bomb.
 */
#include "modes/hotpotato/HotPotatoBotBrain.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace modes::hotpotato {

HotPotatoBotBrain::HotPotatoBotBrain(gameplay::bots::BotSteering& steering, HotPotatoPlayersModel& players,
                                     const HotPotatoGameModeConfig& config, core::utilities::RandomSource& random,
                                     const core::participants::IGameParticipant* self, PositionSource carPosition,
                                     NavMeshSampler sampleNavMesh)
    : steering_(steering),
      players_(players),
      config_(config),
      random_(random),
      self_(self),
      carPosition_(std::move(carPosition)),
      sampleNavMesh_(std::move(sampleNavMesh)),
      fearDistanceSquared_(config.FearDistance * config.FearDistance),
      targetPlayerChance_(config.PlayerTargetChance) {
    reached_ = steering_.ReachedTarget.Connect([this] {
        // A holder needs no new point on arrival, as Step aims it again each frame.
        if (!isHolder_) ChooseRoamingDestination();
    });
}

void HotPotatoBotBrain::Start() {
    // The current holder is handled directly, because the subscription below only reports later
    // changes.
    OnOwnerChanged(players_.HotPotatoOwner());
    ownerChanged_ = players_.HotPotatoOwnerChanged.Connect(
        [this](const core::participants::PlayersModel::ParticipantPtr& owner) { OnOwnerChanged(owner); });
}

void HotPotatoBotBrain::Dispose() {
    reached_.Disconnect();
    ownerChanged_.Disconnect();
}

void HotPotatoBotBrain::OnOwnerChanged(const core::participants::PlayersModel::ParticipantPtr& owner) {
    isHolder_ = owner && owner.get() == self_;
    if (!isHolder_) {
        isTargetingHuman_ = false;
        ChooseRoamingDestination();
    } else {
        // Drawn once per holder change, so the bot does not waver between targets from frame to
        // frame; with a chance of 0.7, a draw of 0.7 or less picks the human.
        isTargetingHuman_ = random_.Range(0.0f, 1.0f) <= targetPlayerChance_;
    }
}

std::optional<engine::Vec3> HotPotatoBotBrain::HolderPosition() const {
    if (!players_.HotPotatoOwner()) return std::nullopt;
    return players_.GetHotPotatoOwnerPosition();
}

void HotPotatoBotBrain::Step(bool alive) {
    const engine::Vec3 position = carPosition_();
    if (!alive) {
        // Aiming at its own position gives a dead bot nowhere to drive.
        steering_.SetTargetPosition(position);
        return;
    }
    if (isHolder_) {
        const auto& human = players_.Player();
        const engine::scene::GameObject* humanCar = human ? human->EntityView().Get() : nullptr;
        if (isTargetingHuman_ && humanCar) {
            steering_.SetTargetPosition(humanCar->GetTransform().Position());
        } else {
            steering_.SetTargetPosition(players_.GetClosestNeutralPlayerPosition(position));
        }
        return;
    }
    const std::optional<engine::Vec3> holder = HolderPosition();
    if (!holder) {
        // Resetting the flag lets the next holder cause a fresh escape even if it is close from
        // the start.
        isNearTheBomb_ = false;
        return;
    }
    // Squared lengths are compared, so a FearDistance of 10 is tested as 100. The second test
    // reacts to a holder near the destination while the car itself is still far away.
    const bool near = (*holder - position).SqrLength() < fearDistanceSquared_ ||
                      (*holder - steering_.TargetPosition()).SqrLength() < fearDistanceSquared_;
    // The flag limits this to the moment of coming near; otherwise a new point would be drawn in
    // each frame spent close to the holder.
    if (near && !isNearTheBomb_) {
        ChooseRoamingDestination();
        isNearTheBomb_ = true;
    } else if (!near) {
        isNearTheBomb_ = false;
    }
}

engine::Vec3 HotPotatoBotBrain::RoamingCandidate(const std::optional<engine::Vec3>& holder) {
    // Without a MapSize both half extents are zero, which leaves x and z at the map's origin.
    const engine::Vec3 size = config_.MapSize.value_or(engine::Vec3{});
    const float hx = size.x * 0.5f;
    const float hz = size.z * 0.5f;
    engine::Vec3 c{random_.Range(-hx, hx), random_.Range(0.0f, size.y), random_.Range(-hz, hz)};
    if (!holder) return c;
    // Doubles the offset from the holder: with the holder at x = 10, a point at 13 moves to 16.
    if ((c - *holder).SqrLength() <= fearDistanceSquared_) c = c + (c - *holder);
    c.x = std::clamp(c.x, -hx, hx);
    c.z = std::clamp(c.z, -hz, hz);
    // Clamping can push the point back towards the holder. With a half extent of 50, a
    // FearDistance of 10, equal y and z, and the holder at x = 45, a point at 48 moves to 51, is
    // clamped to 50 and then flips to -50.
    if ((c - *holder).SqrLength() <= fearDistanceSquared_) c = {-c.x, c.y, -c.z};
    return c;
}

void HotPotatoBotBrain::ChooseRoamingDestination() {
    const engine::Vec3 candidate = RoamingCandidate(HolderPosition());
    // No mesh point near the candidate: the current target stays.
    if (const std::optional<engine::Vec3> snapped = sampleNavMesh_(candidate, kNavMeshSampleDistance)) {
        steering_.SetTargetPosition(*snapped);
    }
}

}  // namespace modes::hotpotato
