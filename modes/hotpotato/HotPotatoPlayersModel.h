#pragma once

#include <memory>

#include "core/gameplayevents/QuestEventBus.h"
#include "core/participants/PlayersModel.h"
#include "core/timers/OwnedTimer.h"
#include "core/timers/Timer.h"
#include "core/timers/TimerFactory.h"
#include "core/utilities/RandomSource.h"
#include "modes/hotpotato/HotPotatoGameModeConfig.h"

namespace modes::hotpotato {

// Hot potato's participants: who holds the bomb, who may not take it straight back, and
// the draws of a new holder. Registered as itself and as the scene's PlayersModel.
class HotPotatoPlayersModel final : public core::participants::PlayersModel {
public:
    static constexpr int kMaxSearchTries = 10;

    HotPotatoPlayersModel(const HotPotatoGameModeConfig& config, core::timers::TimerFactory& timers,
                          std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents,
                          core::utilities::RandomSource& random);
    ~HotPotatoPlayersModel() override { Dispose(); }

    // The new holder (null when none could be drawn at the start).
    engine::Event<const ParticipantPtr&> HotPotatoOwnerChanged;

    const ParticipantPtr& HotPotatoOwner() const { return owner_; }
    const ParticipantPtr& ImmuneParticipant() const { return immune_; }

    // Draws a holder: the human (when allowed and alive) with BombToPlayerChance, else up
    // to ten alive draws that are not the holder (nor the human when not allowed); after
    // ten rejected draws the holder stays. False when nobody, or only the human, is alive.
    bool ChooseNewOwner(bool humanAllowed);
    // A pass on contact: refused to a dead or immune car; the giver is then immune for
    // ImmunityAfterTransferTime. The human handing on counts a pass for the quests even
    // when it is refused.
    void TransferHotPotato(const ParticipantPtr& newOwner);
    // The first alive participant driving this car (none: no pass, the quest still counts).
    void TransferHotPotato(const engine::scene::ObjectHandle& carView);
    // The holder's car position; the origin without a holder.
    engine::Vec3 GetHotPotatoOwnerPosition() const;
    // The alive participant other than the holder nearest to the point (3D distance, the
    // earlier one on a tie); the origin when there is none.
    engine::Vec3 GetClosestNeutralPlayerPosition(const engine::Vec3& point) const;

    void Dispose() override;

private:
    void SetOwner(ParticipantPtr owner);

    std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents_;
    core::utilities::RandomSource& random_;
    core::timers::OwnedTimer<core::timers::Timer> immunityTimer_;
    engine::Connection immunityFinished_;
    ParticipantPtr owner_;
    ParticipantPtr immune_;
    float bombToPlayerChance_;
    bool disposed_ = false;
};

}  // namespace modes::hotpotato
