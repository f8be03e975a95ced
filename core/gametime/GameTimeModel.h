#pragma once

#include <memory>

#include "engine/loop/Clock.h"

namespace core::gametime {

// The scene's game clock: GameTime counts only while the clock runs, RealGameTime always.
class GameTimeModel {
public:
    explicit GameTimeModel(std::shared_ptr<engine::Clock> clock) : clock_(std::move(clock)) {}

    float GameTime() const { return gameTime_; }
    void SetGameTime(float seconds) { gameTime_ = seconds; }
    float RealGameTime() const { return realGameTime_; }
    void SetRealGameTime(float seconds) { realGameTime_ = seconds; }
    float TimeScale() const { return clock_->TimeScale(); }
    void SetTimeScale(float scale) { clock_->SetTimeScale(scale); }
    // The frame's scaled seconds times the time scale once more: at 0.25 a sixteenth of the
    // real frame. Game time and quests count this; physics steps use the fixed step.
    float DeltaTime() const { return clock_->DeltaTime() * clock_->TimeScale(); }
    float FixedDeltaTime() const { return clock_->FixedDeltaTime() * clock_->TimeScale(); }
    bool IsRunning() const { return timerInProcess_; }
    void SwitchTimer(bool running) { timerInProcess_ = running; }

    void Tick() {
        realGameTime_ += clock_->UnscaledDeltaTime();
        if (timerInProcess_) gameTime_ += DeltaTime();
    }

private:
    std::shared_ptr<engine::Clock> clock_;
    float gameTime_ = 0.0f;
    float realGameTime_ = 0.0f;
    bool timerInProcess_ = false;
};

}  // namespace core::gametime
