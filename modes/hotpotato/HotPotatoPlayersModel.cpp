/*
 * Keeps the bomb's holder and the one participant who may not take it back yet. The holder changes
 * by a random draw in ChooseNewOwner or by a pass in TransferHotPotato, and both end in SetOwner,
 * which tells the listeners. Only a pass grants immunity, and the end of the immunity timer clears
 * it.
 */
#include "modes/hotpotato/HotPotatoPlayersModel.h"

#include "engine/scene/GameObject.h"

namespace modes::hotpotato {
namespace {

// Leaves position untouched on failure; GetHotPotatoOwnerPosition relies on this to return its
// initial vector.
bool CarPosition(const core::participants::IGameParticipant& participant, engine::Vec3& position) {
    const engine::scene::GameObject* car = participant.EntityView().Get();
    if (car == nullptr) return false;
    position = car->GetTransform().Position();
    return true;
}

}  // namespace

HotPotatoPlayersModel::HotPotatoPlayersModel(const HotPotatoGameModeConfig& config, core::timers::TimerFactory& timers,
                                             std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents,
                                             core::utilities::RandomSource& random)
    : questEvents_(std::move(questEvents)), random_(random), bombToPlayerChance_(config.BombToPlayerChance) {
    immunityTimer_ = timers.Create(config.ImmunityAfterTransferTime, true);
    immunityFinished_ = immunityTimer_->TimerFinished.Connect([this] { immune_.reset(); });
}

void HotPotatoPlayersModel::Dispose() {
    PlayersModel::Dispose();
    if (disposed_) return;
    disposed_ = true;
    immunityFinished_.Disconnect();
    immunityTimer_.Reset();
}

bool HotPotatoPlayersModel::ChooseNewOwner(bool humanAllowed) {
    const auto& alive = AlivePlayers();
    if (alive.empty()) return false;
    // A lone bot does not stop the draw: it takes the bomb or keeps it.
    if (alive.size() == 1 && alive.front()->IsBasePlayer()) return false;
    // Stands if every attempt below is rejected; SetOwner then announces the same holder again.
    ParticipantPtr chosen = owner_;
    // A dead human is never drawn: the marker would float over a wreck.
    if (humanAllowed && Player() && Player()->IsAlive() && random_.Range(0.0f, 1.0f) <= bombToPlayerChance_) {
        chosen = Player();
    } else {
        // Bounded because there may be no valid candidate. With two alive who may both hold, a
        // uniform draw hits the current holder ten times in a row about once in 1024.
        for (int attempt = 0; attempt < kMaxSearchTries; ++attempt) {
            const ParticipantPtr& draw = alive[static_cast<std::size_t>(random_.Range(0, static_cast<int>(alive.size()) - 1))];
            if (draw == owner_ || (!humanAllowed && draw->IsBasePlayer())) continue;
            chosen = draw;
            break;
        }
    }
    SetOwner(std::move(chosen));
    return true;
}

void HotPotatoPlayersModel::TransferHotPotato(const ParticipantPtr& newOwner) {
    // Counted before the checks: a refused pass counts too.
    if (owner_ && owner_->IsBasePlayer() && !(newOwner && newOwner->IsBasePlayer()) && questEvents_) {
        questEvents_->PlayerPassedTheBomb();
    }
    if (!newOwner) return;
    if (!newOwner->IsAlive() || newOwner == immune_ || newOwner == owner_) return;
    // Must precede SetOwner, while owner_ is still the giver. Only one participant is immune at a
    // time: if A passes to B and B soon to C, B becomes immune and A can be given the bomb again.
    immune_ = owner_;
    immunityTimer_->SetTime(immunityTimer_->MaxTime());
    immunityTimer_->Restart();
    SetOwner(newOwner);
}

void HotPotatoPlayersModel::TransferHotPotato(const engine::scene::ObjectHandle& carView) {
    ParticipantPtr found;
    for (const ParticipantPtr& participant : AlivePlayers()) {
        if (participant->EntityView() == carView) {
            found = participant;
            break;
        }
    }
    TransferHotPotato(found);
}

engine::Vec3 HotPotatoPlayersModel::GetHotPotatoOwnerPosition() const {
    engine::Vec3 position;
    if (owner_) CarPosition(*owner_, position);
    return position;
}

engine::Vec3 HotPotatoPlayersModel::GetClosestNeutralPlayerPosition(const engine::Vec3& point) const {
    engine::Vec3 best;
    float bestDistance = 0.0f;
    bool found = false;
    for (const ParticipantPtr& participant : AlivePlayers()) {
        engine::Vec3 position;
        if (participant == owner_ || !CarPosition(*participant, position)) continue;
        // Squared distances order the same way as real ones: 3 and 4 away compare as 9 and 16.
        const float distance = (position - point).SqrLength();
        if (!found || distance < bestDistance) {
            best = position;
            bestDistance = distance;
            found = true;
        }
    }
    return best;
}

void HotPotatoPlayersModel::SetOwner(ParticipantPtr owner) {
    owner_ = std::move(owner);
    // Raised after the assignment, so a listener that asks the model sees the new holder.
    HotPotatoOwnerChanged(owner_);
}

}  // namespace modes::hotpotato
