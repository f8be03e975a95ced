/*
 * Runs the match's phases from one timer: a pause, a round, another pause and so on, then the
 * final shrink. Each expiry reaches OnTimerFinished, which picks the next phase from the round
 * state held in the model, and that phase restarts the timer. Ticks only update the progress value
 * and the HUD bar. Nothing moves until Initialize starts the timer.
 */
#include "modes/sumo/SumoGameModeController.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "modes/sumo/SafeZonePointChooser.h"
#include "modes/sumo/SafeZoneView.h"
#include "modes/sumo/SumoLevelView.h"

namespace modes::sumo {

SumoGameModeController::SumoGameModeController(std::shared_ptr<const SumoGameModeConfig> config,
                                               std::shared_ptr<SumoModel> model, core::timers::TimerFactory& timers,
                                               core::utilities::RandomSource& random,
                                               std::shared_ptr<ISumoHudView> hud)
    : config_(std::move(config)), model_(std::move(model)), hud_(std::move(hud)), random_(random) {
    timer_ = timers.Create(config_->TimeBetweenRounds.RandomValue(random_), true);
    // The maximum is taken from the timer instead of a second random draw, so progress is measured
    // against the pause really drawn.
    timer_->SetMaxTime(timer_->RemainingTime());
    finished_ = timer_->TimerFinished.Connect([this] { OnTimerFinished(); });
    ticked_ = timer_->TimerTick.Connect([this](float remaining) { OnTimerTick(remaining); });
}

void SumoGameModeController::Initialize() { timer_->Start(); }

// The handlers capture this, so they are disconnected before the timer is let go.
void SumoGameModeController::Dispose() {
    finished_.Disconnect();
    ticked_.Disconnect();
    timer_.Reset();
}

void SumoGameModeController::OnTimerFinished() {
    switch (model_->RoundState()) {
        case SumoRoundState::InProgress:
            // With three rounds, indices 0 and 1 lead to a pause; index 2 is not below 2 and leads
            // to the final shrink.
            if (model_->CurrentRound() < static_cast<int>(config_->RoundConfigs.size()) - 1) {
                StartBetweenRounds();
            } else {
                StartInstantDeath();
            }
            break;
        case SumoRoundState::BetweenRounds: StartRound(); break;
        default: break;
    }
}

void SumoGameModeController::OnTimerTick(float remaining) {
    const float max = timer_->MaxTime();
    // Remaining time runs down from max to 0, so 5 s left of 20 gives (5 - 20) / (0 - 20) = 0.75.
    // A zero-length phase reports 0 instead of dividing by zero.
    progress_ = max == 0.0f ? 0.0f : std::clamp((remaining - max) / (0.0f - max), 0.0f, 1.0f);
    if (hud_) hud_->SetProgress(progress_);
}

// Time and maximum change together; a stale maximum would skew the progress of the new phase.
void SumoGameModeController::RestartTimer(float seconds) {
    timer_->SetTime(seconds);
    timer_->SetMaxTime(seconds);
    timer_->Start();
}

void SumoGameModeController::StartRound() {
    // Advanced first, because the settings lookup and the point choice below both use the new
    // index. The model's index must therefore stand at -1 before the first round.
    model_->SetCurrentRound(model_->CurrentRound() + 1);
    const SumoRoundConfig& round = config_->RoundConfigs[static_cast<std::size_t>(model_->CurrentRound())];
    const std::size_t point =
        SafeZonePointChooser::Choose(model_->Level(), model_->LastSafeZonePoint(), model_->CurrentRound(), random_);
    model_->SetLastSafeZonePoint(point);
    const SafeZonePoint& place = model_->Level().SafeZonePoints[point];
    engine::scene::Transform& zone = model_->SafeZone().GetGameObject().GetTransform();
    zone.SetPositionAndRotation(place.Position, place.Rotation);
    const float d = round.SafeZoneDiameter.RandomValue(random_);
    // The model stores half of the drawn value: a draw of 30 scales the zone to 30 and stores 15.
    model_->SetSafeZoneDiameter(d * 0.5f);
    zone.SetLocalScale({d, d, d});
    RestartTimer(round.RoundDuration.RandomValue(random_));
    spdlog::info("Sumo round {} starts: zone point {}, scale {:.2f}, {:.1f} s", model_->CurrentRound() + 1, point, d,
                 timer_->MaxTime());
    // Set last, so whoever reacts to the state finds the zone placed, its size stored and the
    // timer running for this round.
    model_->SetRoundState(SumoRoundState::InProgress);
}

void SumoGameModeController::StartBetweenRounds() {
    model_->SetRoundState(SumoRoundState::BetweenRounds);
    RestartTimer(config_->TimeBetweenRounds.RandomValue(random_));
}

// The timer is not restarted, so the cycle ends here; this class only announces the shrink through
// the model's state.
void SumoGameModeController::StartInstantDeath() {
    spdlog::info("Sumo final shrink starts");
    model_->SetRoundState(SumoRoundState::InstantDeath);
}

}  // namespace modes::sumo
