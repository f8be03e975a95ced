#pragma once

#include <functional>
#include <memory>

#include "core/state/DamageSourceType.h"
#include "engine/events/Event.h"
#include "gameplay/car/HealthConfig.h"

namespace gameplay::car {

// Hit points of one car. Death is raised once, on the change from alive to dead; a dead car
// ignores further hits and kills until ResetHealth brings it back. With a clock, each hit
// opens a window of InvulnerabilityTime seconds of that clock in which further hits are
// ignored (one mine pass, one sweep of a bar is one hit, not one per physics contact).
class HealthModel {
public:
    using SourcePtr = std::shared_ptr<const core::state::IDamageSource>;

    explicit HealthModel(HealthConfig config);

    engine::Event<SourcePtr> Death;
    // New health and the change (negative for damage).
    engine::Event<float, float> HealthChanged;

    float Health() const { return health_; }
    bool IsAlive() const { return alive_; }
    bool IsVulnerable() const { return vulnerable_; }
    const HealthConfig& Config() const { return config_; }

    void SetVulnerable(bool vulnerable) { vulnerable_ = vulnerable; }
    // The match's scaled seconds; without it there is no window after a hit.
    void SetClock(std::function<double()> now) { now_ = std::move(now); }
    bool InInvulnerabilityWindow() const;
    // Nothing while dead or invulnerable; health clamps at MinHealth, which kills.
    void TakeDamage(float amount, SourcePtr source);
    // Straight to MinHealth, whatever the vulnerability (falls, finish rules).
    void Kill(SourcePtr source);
    // Back to StartingHealth and alive; the next death raises Death again.
    void ResetHealth();
    // New limits, health back to the starting value.
    void SetConfig(HealthConfig config);

private:
    void Die(SourcePtr source);

    HealthConfig config_;
    float health_;
    bool alive_ = true;
    bool vulnerable_;
    std::function<double()> now_;
    double windowEnd_ = 0.0;
    bool windowOpen_ = false;
};

}  // namespace gameplay::car
