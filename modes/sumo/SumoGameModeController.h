#pragma once

#include <memory>

#include "core/timers/OwnedTimer.h"
#include "core/timers/Timer.h"
#include "core/timers/TimerFactory.h"
#include "core/utilities/RandomSource.h"
#include "engine/di/LifecycleInterfaces.h"
#include "modes/sumo/SumoGameModeConfig.h"
#include "modes/sumo/SumoModel.h"

#include "modes/sumo/ISumoHudView.h"

namespace modes::sumo {

// The round cycle: a drawn pause, then each round places the zone on a point with a drawn
// size and runs a drawn time; after the last round the final shrink lasts until the match
// ends. One timer on scaled game time drives it, so nothing moves while the match is frozen.
// The HUD's round bar follows the timer.
class SumoGameModeController final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    SumoGameModeController(std::shared_ptr<const SumoGameModeConfig> config, std::shared_ptr<SumoModel> model,
                           core::timers::TimerFactory& timers, core::utilities::RandomSource& random,
                           std::shared_ptr<ISumoHudView> hud = nullptr);

    void Initialize() override;
    void Dispose() override;

    // 0 at the start of a phase, 1 at its end (the HUD's round bar).
    float RoundProgress() const { return progress_; }
    core::timers::Timer& RoundTimer() { return *timer_; }

private:
    void OnTimerFinished();
    void OnTimerTick(float remaining);
    void StartRound();
    void StartBetweenRounds();
    void StartInstantDeath();
    void RestartTimer(float seconds);

    std::shared_ptr<const SumoGameModeConfig> config_;
    std::shared_ptr<SumoModel> model_;
    std::shared_ptr<ISumoHudView> hud_;
    core::utilities::RandomSource& random_;
    core::timers::OwnedTimer<core::timers::Timer> timer_;
    engine::Connection finished_;
    engine::Connection ticked_;
    float progress_ = 0.0f;
};

}  // namespace modes::sumo
