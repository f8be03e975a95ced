#pragma once

#include <memory>
#include <string>

#include "core/participants/PlayersModel.h"
#include "core/utilities/RandomSource.h"
#include "engine/events/Connection.h"
#include "engine/fsm/StateMachine.h"
#include "gameplay/bots/BotSteering.h"
#include "modes/sumo/SumoGameModeConfig.h"
#include "modes/sumo/SumoModel.h"

namespace modes::sumo {

// What a Sumo bot decides, frame by frame: between rounds it idles (one time in four
// chasing a random car, never before the first round, else driving to a spot near a random zone point), during a round
// it heads for a random spot in the zone and pushes once there, and in the final shrink it
// holds the zone's centre. It only gives its steering targets, stop durations and throttle
// limits. Rules, first holding wins, from any state skipped when already there:
// 1. any -> "GoToSafeZoneCenter" in InstantDeath; 2. any -> "GoToSafeZone" in a round while
// outside the zone; 3. any -> "Idle" between rounds; 4. "GoToSafeZone" -> "PushTarget" on
// arrival (outside InstantDeath), tried only when no rule of 1 to 3 switched.
class SumoBotBrain {
public:
    static constexpr float kSafeZoneDiameterMultiplier = 1.6f;
    static constexpr int kTargetPositionUpdateFrames = 5;
    static constexpr int kMaxTries = 15;
    static constexpr float kIdlePushChance = 0.25f;
    static constexpr const char* kGoToSafeZone = "GoToSafeZone";
    static constexpr const char* kGoToSafeZoneCenter = "GoToSafeZoneCenter";
    static constexpr const char* kPushTarget = "PushTarget";
    static constexpr const char* kIdle = "Idle";

    // Everything given outlives the brain. `self` is this bot among the participants.
    SumoBotBrain(gameplay::bots::BotSteering& steering, const core::participants::PlayersModel& players,
                 SumoModel& model, const SumoGameModeConfig& config, core::utilities::RandomSource& random,
                 const core::participants::IGameParticipant* self);

    // Enters "Idle" (its first idle choice).
    void Start();
    // One frame after the steering's tick: the rules, the state's action, then the re-aim
    // count and the arrival flag of this frame.
    void Step();

    void ReachedSafeZone() { isInSafeZone_ = true; }
    void QuitSafeZone() { isInSafeZone_ = false; }
    bool IsInSafeZone() const { return isInSafeZone_; }
    const std::string& State() const { return stateMachine_.ActiveStateName(); }
    bool IdlePush() const { return idlePush_; }
    const core::participants::IGameParticipant* TargetPlayer() const { return targetPlayer_.lock().get(); }
    bool CanUpdateTarget() const { return framesSinceLastUpdate_ >= kTargetPositionUpdateFrames; }

private:
    void BuildStateMachine();
    void ChooseIdleBehaviour();
    void GoToSafeZone();
    void GoToRandomSafeZone();
    void GoToSafeZoneCenter();
    void ChooseTarget();
    void TryUpdateTarget();
    void OnReachedTarget();
    void SetTravelTarget(const engine::Vec3& center);

    gameplay::bots::BotSteering& steering_;
    const core::participants::PlayersModel& players_;
    SumoModel& model_;
    const SumoGameModeConfig& config_;
    core::utilities::RandomSource& random_;
    const core::participants::IGameParticipant* self_;
    engine::fsm::StateMachine stateMachine_;
    bool isInSafeZone_ = false;
    bool reachedTarget_ = false;
    bool idlePush_ = false;
    int framesSinceLastUpdate_ = 0;
    // Weak: bots target each other (and a lone bot itself), which must not keep them alive.
    std::weak_ptr<core::participants::IGameParticipant> targetPlayer_;
    engine::Connection reachedConnection_;
    engine::Connection stateConnection_;
};

}  // namespace modes::sumo
