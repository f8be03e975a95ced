/*
 * Steers a bot around its own position and decides when it should jump the bar. Arrivals and phase
 * changes of the bar pick a new wander point, while a repeating timer runs the proximity check.
 * Car state is pulled through a callback at each decision, so nothing about the car is kept
 * between calls.
 */
#include "modes/deathskip/DeathSkipBotBrain.h"

#include <algorithm>

#include "modes/minearena/DamagingHit.h"

namespace modes::deathskip {

DeathSkipBotBrain::DeathSkipBotBrain(gameplay::bots::BotSteering& steering, DeathSkipModel& skip,
                                     const DeathSkipGameModeConfig& config, core::timers::TimerFactory& timers,
                                     core::utilities::RandomSource& random, CarSource car, JumpTrigger jump)
    : steering_(steering), skip_(skip), config_(config), random_(random), car_(std::move(car)), jump_(std::move(jump)) {
    proximityTimer_ = timers.Create(config_.SkipProximityCheckInterval, true);
    proximityTimer_->Start();
    proximity_ = proximityTimer_->TimerFinished.Connect([this] {
        // Restarting from its own finish event is what makes the check repeat.
        proximityTimer_->Restart();
        CheckSkipProximity();
    });
    // No target is set during construction; the first one comes with an arrival, a phase change or
    // a direct call.
    reached_ = steering_.ReachedTarget.Connect([this] { SetIdleTarget(); });
    stateUpdated_ = skip_.StateUpdated.Connect([this](DeathSkipState) { SetIdleTarget(); });
}

void DeathSkipBotBrain::Dispose() {
    // The handlers capture this, so they are cut before the timer goes. The destructor calls
    // Dispose again after an explicit one.
    proximity_.Disconnect();
    reached_.Disconnect();
    stateUpdated_.Disconnect();
    proximityTimer_.Reset();
}

void DeathSkipBotBrain::SetIdleTarget() {
    const engine::Vec2 u = random_.InsideUnitCircle();
    const engine::Vec3 p = car_().position;
    const float lo = config_.MinMaxBotIdlePosition.Min;
    const float hi = config_.MinMaxBotIdlePosition.Max;
    // The circle's y drives Z. With x = 8, u.x = 0.5, an offset of 10 and hi = 10, the raw 13 is
    // clamped to 10. The clamp needs lo <= hi, which Validate checks.
    steering_.SetTargetPosition({std::clamp(p.x + u.x * config_.IdlePointOffset, lo, hi), p.y,
                                 std::clamp(p.z + u.y * config_.IdlePointOffset, lo, hi)});
}

bool DeathSkipBotBrain::CheckSkipProximity() {
    const Car car = car_();
    const engine::Vec3 closest = skip_.View().ClosestPoint(car.position).value_or(skip_.Position());
    const float d = (closest - car.position).Length();
    // A bar at 10 and a car at 5 units/s with 1 second give a reach of 15: a gap of 12 goes on, a
    // gap of 15 does not.
    const float reach = (skip_.Velocity().Length() + car.velocity.Length()) * config_.JumpDistanceSeconds;
    if (!(d < reach)) return false;
    const engine::Vec3 h = minearena::SafeNormalized(skip_.Velocity());
    // Which side of the hazard the car is on, measured from the hazard's nearest point: from
    // its centre, a car near the end of a long bar would seem to stand beside its path.
    engine::Vec3 side = car.position - closest;
    side.y = 0.0f;
    // With the car level on the nearest point the offset has no direction, so the bar's centre
    // serves instead.
    if (side.Length() < 0.00001f) side = car.position - skip_.Position();
    const engine::Vec3 b = minearena::SafeNormalized(side);
    // Between unit vectors, 0.1 means the car lies within about 84 degrees of the bar's heading;
    // beside or behind it no jump is asked for.
    if (engine::Dot(h, b) <= 0.1f) return false;
    jump_();
    return true;
}

}  // namespace modes::deathskip
