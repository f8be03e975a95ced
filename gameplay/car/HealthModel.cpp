/*
 * Keeps a car's health and raises its events. TakeDamage and Kill both end in Die, while
 * ResetHealth makes the car alive again and closes the hit window.
 */
#include "gameplay/car/HealthModel.h"

#include <algorithm>

namespace gameplay::car {

HealthModel::HealthModel(HealthConfig config)
    : config_(config), health_(config.StartingHealth), vulnerable_(config.IsVulnerableOnStart) {}

bool HealthModel::InInvulnerabilityWindow() const { return windowOpen_ && now_ && now_() < windowEnd_; }

void HealthModel::TakeDamage(float amount, SourcePtr source) {
    // Written as a negated comparison so that NaN is refused along with zero and negative amounts.
    if (!alive_ || !vulnerable_ || !(amount > 0.0f) || InInvulnerabilityWindow()) return;
    if (now_ && config_.InvulnerabilityTime > 0.0f) {
        windowOpen_ = true;
        windowEnd_ = now_() + config_.InvulnerabilityTime;
    }
    const float before = health_;
    health_ = std::clamp(health_ - amount, config_.MinHealth, config_.MaxHealth);
    // Reports the change after clamping: a hit of 25 on 10 health with a minimum of 0 gives -10.
    HealthChanged(health_, health_ - before);
    if (health_ <= config_.MinHealth) Die(std::move(source));
}

void HealthModel::Kill(SourcePtr source) {
    if (!alive_) return;
    const float before = health_;
    health_ = config_.MinHealth;
    HealthChanged(health_, health_ - before);
    Die(std::move(source));
}

void HealthModel::ResetHealth() {
    const float before = health_;
    health_ = config_.StartingHealth;
    alive_ = true;
    windowOpen_ = false;
    HealthChanged(health_, health_ - before);
}

void HealthModel::SetConfig(HealthConfig config) {
    config_ = config;
    vulnerable_ = config_.IsVulnerableOnStart;
    ResetHealth();
}

void HealthModel::Die(SourcePtr source) {
    // Cleared before the event, so a listener that calls Kill or TakeDamage cannot raise Death
    // again.
    alive_ = false;
    Death(std::move(source));
}

}  // namespace gameplay::car
