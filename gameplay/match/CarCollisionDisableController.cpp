/*
 * Runs a timed phase on one car: a respawn event starts it, Tick advances the clock and repaints
 * the body, and EndPhase puts the saved colour and layer back. The car is looked up again at each
 * use instead of being kept, so every step allows for a null result. The phase moves on only while
 * the owner calls Tick.
 */
#include "gameplay/match/CarCollisionDisableController.h"

#include <cmath>

namespace gameplay::match {

namespace {
constexpr float kPi = 3.14159265358979f;

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

CarCollisionDisableController::CarCollisionDisableController(const RespawnConfig& config,
                                                             core::participants::IRespawnableGameParticipant& participant,
                                                             CarLookup car)
    : config_(config), car_(std::move(car)) {
    respawned_ = participant.OnRespawned().Connect([this](core::participants::IRespawnableGameParticipant&) {
        TryDisableCarCollision();
    });
}

CarCollisionDisableController::~CarCollisionDisableController() { Dispose(); }

engine::Color CarCollisionDisableController::BlinkColor(const RespawnConfig& config, float seconds) {
    const float leg = config.DisableCollisionAnimationDuration;
    // With a leg of 0.5 s, 0.625 s is 1.25 legs: t is 0.25, flipped to 0.75 because leg 1 is odd,
    // and eased to about 0.85 of the way to the second colour.
    const float legs = seconds / leg;
    const float whole = std::floor(legs);
    float t = legs - whole;
    if (static_cast<long long>(whole) % 2 == 1) t = 1.0f - t;
    const float eased = 0.5f - 0.5f * std::cos(kPi * t);
    return Mix(config.DisableCollisionAnimationColor1, config.DisableCollisionAnimationColor2, eased);
}

void CarCollisionDisableController::TryDisableCarCollision() {
    if (!config_.DisableCollisionOnRespawn) return;
    // A running phase ends first, so the new one starts from the real colour and layer.
    if (running_) EndPhase();
    car::IGhostCar* car = car_();
    if (car == nullptr) return;
    // Both values must be read before the setters below overwrite them, since EndPhase restores
    // from them.
    initialColor_ = car->BodyColor();
    initialLayer_ = car->Layer();
    car->SetLayer(config_.DisableCollisionLayer);
    car->SetBodyColor(config_.DisableCollisionAnimationColor1);
    elapsed_ = 0.0f;
    running_ = true;
}

void CarCollisionDisableController::Tick(float deltaTime) {
    if (!running_) return;
    elapsed_ += deltaTime;
    // Tested before painting, so the last frame leaves the restored colour and not another blink
    // colour.
    if (elapsed_ >= config_.DisableCollisionDuration) {
        EndPhase();
        return;
    }
    if (car::IGhostCar* car = car_()) car->SetBodyColor(BlinkColor(config_, elapsed_));
}

void CarCollisionDisableController::EndPhase() {
    running_ = false;
    if (car::IGhostCar* car = car_()) {
        car->SetBodyColor(initialColor_);
        car->SetLayer(initialLayer_);
    }
}

// A second call finds no running phase, so an explicit Dispose followed by the destructor restores
// the car just once.
void CarCollisionDisableController::Dispose() {
    if (running_) EndPhase();
    respawned_.Disconnect();
}

}  // namespace gameplay::match
