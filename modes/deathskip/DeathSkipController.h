#pragma once

#include <memory>

#include "core/gametime/GameTimeModel.h"
#include "gameplay/match/IMatchEndState.h"
#include "core/state/DamageSourceType.h"
#include "core/timers/OwnedTimer.h"
#include "core/timers/TimerFactory.h"
#include "core/utilities/RandomSource.h"
#include "engine/di/LifecycleInterfaces.h"
#include "modes/deathskip/DeathSkipGameModeConfig.h"
#include "modes/deathskip/DeathSkipModel.h"

namespace modes::deathskip {

// The bar's cycle on one scaled timer: it rests (first InitialDelay), then sweeps along X
// for a drawn time at a drawn speed plus SpeedUpMultiplier per second of match time,
// turning round at either end of MinMaxSkipPosition; the direction carries over rests.
// Its Transform moves each frame (its kinematic body follows). A touch, resting or not,
// damages the car and throws it away from the bar's nearest point; damage counts as Damage.
class DeathSkipController final : public engine::di::IStartable,
                                  public engine::di::ITickable,
                                  public engine::di::IDisposable,
                                  public core::state::IDamageSource,
                                  public gameplay::match::IMatchEndState {
public:
    DeathSkipController(std::shared_ptr<const DeathSkipGameModeConfig> config, std::shared_ptr<DeathSkipModel> model,
                        std::shared_ptr<core::gametime::GameTimeModel> time, core::timers::TimerFactory& timers,
                        core::utilities::RandomSource& random);
    ~DeathSkipController() override { Dispose(); }

    core::state::DamageSourceType Type() const override { return core::state::DamageSourceType::Damage; }

    void Start() override;
    void Tick() override;
    void Dispose() override;
    // Phase, bar position, direction, speed and phase time left.
    void AppendEndState(std::vector<float>& values) const override;

    // The contact rule, as the bar's trigger calls it.
    void OnTriggerEnter(engine::scene::GameObject& other);

    const engine::Vec3& Direction() const { return direction_; }
    float MoveSpeed() const { return moveSpeed_; }
    core::timers::Timer& SwitchTimer() const { return *timer_; }
    // Set by the installer, which owns this controller as a shared source.
    void SetSelf(std::weak_ptr<const core::state::IDamageSource> self) { self_ = std::move(self); }

private:
    void SwitchState();
    void StartMovement();
    void StartCooldown();
    void Move();
    void RestartTimer(float seconds);

    std::shared_ptr<const DeathSkipGameModeConfig> config_;
    std::shared_ptr<DeathSkipModel> model_;
    std::shared_ptr<core::gametime::GameTimeModel> time_;
    core::utilities::RandomSource& random_;
    std::weak_ptr<const core::state::IDamageSource> self_;
    core::timers::OwnedTimer<core::timers::Timer> timer_;
    engine::Connection timerFinished_;
    engine::Connection triggerEnter_;
    engine::Vec3 direction_{-1.0f, 0.0f, 0.0f};
    float moveSpeed_ = 0.0f;
    bool disposed_ = false;
};

}  // namespace modes::deathskip
