/*
 * Drives the bar between rest and sweep and hits the cars that touch it. One timer paces both
 * phases: each finish swaps the phase and restarts the timer with a newly drawn length. Tick moves
 * the bar only during a sweep, while the trigger handler works in either phase. Velocity and phase
 * are written to the shared model, where the bots read them.
 */
#include "modes/deathskip/DeathSkipController.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "modes/minearena/DamagingHit.h"

namespace modes::deathskip {

DeathSkipController::DeathSkipController(std::shared_ptr<const DeathSkipGameModeConfig> config,
                                         std::shared_ptr<DeathSkipModel> model,
                                         std::shared_ptr<core::gametime::GameTimeModel> time,
                                         core::timers::TimerFactory& timers, core::utilities::RandomSource& random)
    : config_(std::move(config)), model_(std::move(model)), time_(std::move(time)), random_(random) {
    // Drawn once, so the timer's length and its maximum agree for the first rest.
    const float delay = config_->InitialDelay.RandomValue(random_);
    timer_ = timers.Create(delay, true);
    timer_->SetMaxTime(delay);
    timer_->Start();
    timerFinished_ = timer_->TimerFinished.Connect([this] { SwitchState(); });
    triggerEnter_ = model_->View().TriggerEnter.Connect([this](engine::scene::GameObject& other) { OnTriggerEnter(other); });
}

// The first timer finish must find Cooldown: from None, SwitchState does nothing and the timer
// would not be restarted.
void DeathSkipController::Start() { model_->SetState(DeathSkipState::Cooldown); }

void DeathSkipController::AppendEndState(std::vector<float>& values) const {
    values.push_back(static_cast<float>(static_cast<int>(model_->State())));
    const engine::Vec3 p = model_->Position();
    values.push_back(static_cast<float>(p.x)); values.push_back(static_cast<float>(p.z));
    values.push_back(static_cast<float>(direction_.x));
    // The drawn speed alone, without the growth over match time that Move adds.
    values.push_back(static_cast<float>(moveSpeed_));
    values.push_back(static_cast<float>(timer_ ? timer_->RemainingTime() : 0.0f));
}

void DeathSkipController::Dispose() {
    // The destructor calls this too, so a second pass has to stop here.
    if (disposed_) return;
    disposed_ = true;
    timerFinished_.Disconnect();
    triggerEnter_.Disconnect();
    timer_.Reset();
}

void DeathSkipController::SwitchState() {
    switch (model_->State()) {
        case DeathSkipState::Movement: StartCooldown(); break;
        case DeathSkipState::Cooldown: StartMovement(); break;
        case DeathSkipState::None: break;
    }
}

void DeathSkipController::RestartTimer(float seconds) {
    // Phases differ in length, so both the maximum and the current time are replaced before the
    // restart.
    timer_->SetMaxTime(seconds);
    timer_->SetTime(seconds);
    timer_->Restart();
}

void DeathSkipController::StartMovement() {
    // Listeners run inside this call, before the new speed is drawn and while the model's velocity
    // is still zero.
    model_->SetState(DeathSkipState::Movement);
    RestartTimer(config_->SkipMovementTime.RandomValue(random_));
    moveSpeed_ = config_->SkipMovementSpeed.RandomValue(random_);
    spdlog::info("Death skip: the bar sweeps towards {}X at {:.1f} u/s for {:.1f} s", direction_.x > 0.0f ? "+" : "-",
                 moveSpeed_ + (time_ ? time_->GameTime() : 0.0f) * config_->SpeedUpMultiplier, timer_->MaxTime());
}

void DeathSkipController::StartCooldown() {
    // Zeroed before the phase change, so listeners already see a resting bar.
    model_->SetVelocity({});
    model_->SetState(DeathSkipState::Cooldown);
    RestartTimer(config_->SkipMovementCooldown.RandomValue(random_));
}

void DeathSkipController::Tick() { Move(); }

void DeathSkipController::Move() {
    if (model_->State() != DeathSkipState::Movement) return;
    const float gameTime = time_ ? time_->GameTime() : 0.0f;
    // A drawn speed of 8 with a multiplier of 0.1 gives 11 after 30 seconds. The growth follows
    // match time, so it carries on within a sweep and across rests.
    const float speed = moveSpeed_ + gameTime * config_->SpeedUpMultiplier;
    model_->SetVelocity(direction_ * speed);
    engine::scene::Transform& transform = model_->View().GetGameObject().GetTransform();
    const float delta = time_ ? time_->DeltaTime() : 0.0f;
    transform.SetPosition(transform.Position() + model_->Velocity() * delta);
    const float x = transform.Position().x;
    // The position is not clamped, so the bar can pass the limit by part of a frame's travel.
    // Setting the direction outright, not negating it, keeps it heading inwards if it is still
    // past the limit next frame: with Max = 20, both 20.3 and 20.1 give -1.
    if (x >= config_->MinMaxSkipPosition.Max) {
        direction_ = {-1.0f, 0.0f, 0.0f};
    } else if (x <= config_->MinMaxSkipPosition.Min) {
        direction_ = {1.0f, 0.0f, 0.0f};
    }
}

void DeathSkipController::OnTriggerEnter(engine::scene::GameObject& other) {
    const engine::Vec3 car = other.GetTransform().Position();
    const engine::Vec3 closest = model_->View().ClosestPoint(car).value_or(model_->Position());
    // Pushes from the nearest point, not the centre: a car at x = 3 with the nearest point at x =
    // 1 is thrown towards +X.
    const engine::Vec3 direction = minearena::SafeNormalized(car - closest);
    const float strength = config_->SkipKnockbackForce.RandomValue(random_);
    // The lock yields null if SetSelf was not called; the weak pointer keeps the controller from
    // owning itself.
    minearena::HitCar(other, config_->SkipDamage, direction * strength, self_.lock());
}

}  // namespace modes::deathskip
