/*
 * Chooses where a Sumo bot drives. A state machine picks the state from the round's phase, the
 * inside-zone flag and the arrival flag; entering a state gives the steering a target, and while
 * pushing or chasing, the target car's position is refreshed at intervals. The steering reports
 * arrival by event, and the next step uses that flag and clears it.
 */
#include "modes/sumo/SumoBotBrain.h"

#include "engine/scene/GameObject.h"
#include "modes/sumo/SumoLevelView.h"

namespace modes::sumo {
namespace {

bool CarPosition(const core::participants::IGameParticipant& participant, engine::Vec3& position) {
    const engine::scene::GameObject* car = participant.EntityView().Get();
    if (!car) return false;
    position = car->GetTransform().Position();
    return true;
}

}  // namespace

SumoBotBrain::SumoBotBrain(gameplay::bots::BotSteering& steering, const core::participants::PlayersModel& players,
                           SumoModel& model, const SumoGameModeConfig& config, core::utilities::RandomSource& random,
                           const core::participants::IGameParticipant* self)
    : steering_(steering), players_(players), model_(model), config_(config), random_(random), self_(self) {
    reachedConnection_ = steering_.ReachedTarget.Connect([this] { OnReachedTarget(); });
    stateConnection_ = model_.StateChanged.Connect([this](SumoRoundState state) {
        // The zone is hidden between rounds without exit notifications.
        if (state == SumoRoundState::BetweenRounds) isInSafeZone_ = false;
    });
    BuildStateMachine();
}

void SumoBotBrain::BuildStateMachine() {
    // The push choice is made once on entry; the per-step action only follows it.
    stateMachine_.AddState(kIdle, [this] { ChooseIdleBehaviour(); }, [this] {
        if (idlePush_) TryUpdateTarget();
    });
    stateMachine_.AddState(kGoToSafeZone, [this] { GoToSafeZone(); });
    stateMachine_.AddState(kGoToSafeZoneCenter, [this] { GoToSafeZoneCenter(); });
    stateMachine_.AddState(kPushTarget, [this] { ChooseTarget(); }, [this] { TryUpdateTarget(); });
    stateMachine_.SetStartState(kIdle);
    stateMachine_.AddTransitionFromAny(kGoToSafeZoneCenter,
                                       [this] { return model_.RoundState() == SumoRoundState::InstantDeath; });
    stateMachine_.AddTransitionFromAny(kGoToSafeZone, [this] {
        return model_.RoundState() == SumoRoundState::InProgress && !isInSafeZone_;
    });
    stateMachine_.AddTransitionFromAny(kIdle, [this] { return model_.RoundState() == SumoRoundState::BetweenRounds; });
    stateMachine_.AddTransition(kGoToSafeZone, kPushTarget, [this] {
        return model_.RoundState() != SumoRoundState::InstantDeath && reachedTarget_;
    });
}

void SumoBotBrain::Start() { stateMachine_.Init(); }

// The arrival flag is cleared after the state machine has seen it, so an old arrival can't cause a
// later switch. The count stops at 5: a re-aim at step 10 resets it to 0, the same step makes it
// 1, and the next re-aim can come at step 15.
void SumoBotBrain::Step() {
    stateMachine_.Step();
    if (framesSinceLastUpdate_ < kTargetPositionUpdateFrames) ++framesSinceLastUpdate_;
    reachedTarget_ = false;
}

void SumoBotBrain::ChooseIdleBehaviour() {
    // Before the first round nobody is chased: the cars are still waiting for it.
    idlePush_ = random_.Range(0.0f, 1.0f) < kIdlePushChance && model_.CurrentRound() >= 0;
    if (idlePush_) {
        ChooseTarget();
    } else {
        GoToRandomSafeZone();
    }
}

void SumoBotBrain::SetTravelTarget(const engine::Vec3& center) {
    steering_.SetStopDuration(config_.NormalStopDuration);
    steering_.SetMaxAccelerationInput(config_.NormalMaxAcceleration);
    // A random offset keeps bots from all heading to one point; it is horizontal, so the target
    // keeps the given centre's height.
    const engine::Vec2 u = random_.InsideUnitCircle();
    const float s = model_.SafeZoneDiameter() * kSafeZoneDiameterMultiplier;
    steering_.SetTargetPosition(center + engine::Vec3{u.x * s, 0.0f, u.y * s});
}

void SumoBotBrain::GoToSafeZone() { SetTravelTarget(model_.SafeZoneCenter()); }

void SumoBotBrain::GoToRandomSafeZone() {
    const auto& points = model_.Level().SafeZonePoints;
    if (points.empty()) return;  // refused at load
    SetTravelTarget(points[static_cast<std::size_t>(random_.Range(0, static_cast<int>(points.size()) - 1))].Position);
}

void SumoBotBrain::GoToSafeZoneCenter() {
    steering_.SetStopDuration(config_.NormalStopDuration);
    steering_.SetMaxAccelerationInput(config_.NormalMaxAcceleration);
    steering_.SetTargetPosition(model_.SafeZoneCenter());
}

void SumoBotBrain::ChooseTarget() {
    const auto& alive = players_.AlivePlayers();
    if (alive.empty()) return;
    std::shared_ptr<core::participants::IGameParticipant> chosen;
    // A draw of the bot itself is repeated, up to 15 draws; with two alive, the odds of ending on
    // itself are 1 in 32768. Alone, it ends on itself.
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        chosen = alive[static_cast<std::size_t>(random_.Range(0, static_cast<int>(alive.size()) - 1))];
        if (chosen.get() != self_) break;
    }
    targetPlayer_ = chosen;
    steering_.SetStopDuration(config_.PushStopDuration);
    steering_.SetMaxAccelerationInput(config_.PushMaxAcceleration);
    engine::Vec3 position;
    // Without a car the steering keeps its earlier target; the participant stays chosen, so a
    // later refresh can still aim at it.
    if (CarPosition(*chosen, position)) steering_.SetTargetPosition(position);
}

// Does nothing if the target is gone, has no car or was re-aimed too recently; the count resets
// only on a real re-aim.
void SumoBotBrain::TryUpdateTarget() {
    engine::Vec3 position;
    const std::shared_ptr<core::participants::IGameParticipant> target = targetPlayer_.lock();
    if (!target || !CanUpdateTarget() || !CarPosition(*target, position)) return;
    steering_.SetTargetPosition(position);
    framesSinceLastUpdate_ = 0;
}

// Arrival while pushing picks a car anew. An idle chase doesn't, and keeps following the same one.
void SumoBotBrain::OnReachedTarget() {
    reachedTarget_ = true;
    if (stateMachine_.IsInState(kPushTarget)) ChooseTarget();
}

}  // namespace modes::sumo
