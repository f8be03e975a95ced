#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/utilities/Direction.h"
#include "engine/math/Vec3.h"

namespace gameplay::car {

// One body panel that can come off. Designer data in the car's own config file.
struct BreakablePanelConfig {
    // Front, Rear, Left or Right: hits on that side wear it off.
    core::utilities::Direction Side = core::utilities::Direction::Front;
    // Share of the car's MaxHealth in damage on its side that knocks it off.
    float HealthShare = 0.25f;
    // Where it sits on the hull and its size, in the car's frame.
    engine::Vec3 LocalPosition;
    engine::Vec3 HalfExtents{0.4f, 0.05f, 0.3f};
    float Mass = 10.0f;

    void Validate(const std::string& field) const {
        using core::utilities::Direction;
        if (Side != Direction::Front && Side != Direction::Rear && Side != Direction::Left && Side != Direction::Right)
            throw std::invalid_argument(field + ".Side must be Front, Rear, Left or Right");
        if (!(HealthShare > 0.0f && HealthShare <= 1.0f)) throw std::invalid_argument(field + ".HealthShare must lie in (0, 1]");
        if (!(HalfExtents.x > 0.0f && HalfExtents.y > 0.0f && HalfExtents.z > 0.0f))
            throw std::invalid_argument(field + ".HalfExtents must be positive");
        if (!(Mass > 0.0f)) throw std::invalid_argument(field + ".Mass must be > 0");
    }
};

// How a car bursts: forces from config/destruction/, panels from the car's config.
struct CarDestructionConfig {
    // Collision impulse above which panels of the hit side may break.
    float PartBreakForce = 7000.0f;
    float PartDestructionChance = 0.5f;
    // Upward impulse and random-axis torque on a destroyed hull.
    float ExplosionForce = 20000.0f;
    float ExplosionTorque = 100000.0f;
    // Impulse on each flying panel.
    float PartExplosionForce = 10.0f;
    // Seconds until loose panels (after the last break) and the wreck are hidden.
    float CarHideTime = 3.0f;
    // The blast of a dying car on bodies around it (impulse at its centre, falling to 0 at the radius).
    float BlastRadius = 8.0f;
    float BlastForce = 3000.0f;
    int DestructionParticles = 40;
    std::vector<BreakablePanelConfig> Panels;

    void Validate() const {
        auto nonNegative = [](float value, const char* name) {
            if (!(value >= 0.0f)) throw std::invalid_argument(std::string("CarDestructionConfig.") + name + " must be >= 0");
        };
        nonNegative(PartBreakForce, "PartBreakForce");
        nonNegative(ExplosionForce, "ExplosionForce");
        nonNegative(ExplosionTorque, "ExplosionTorque");
        nonNegative(PartExplosionForce, "PartExplosionForce");
        nonNegative(CarHideTime, "CarHideTime");
        nonNegative(BlastRadius, "BlastRadius");
        nonNegative(BlastForce, "BlastForce");
        if (!(PartDestructionChance >= 0.0f && PartDestructionChance <= 1.0f))
            throw std::invalid_argument("CarDestructionConfig.PartDestructionChance must lie in [0, 1]");
        if (DestructionParticles < 0 || DestructionParticles > 1000)
            throw std::invalid_argument("CarDestructionConfig.DestructionParticles must lie in [0, 1000]");
        for (std::size_t i = 0; i < Panels.size(); ++i) Panels[i].Validate("BreakablePanels[" + std::to_string(i) + "]");
    }
};

}  // namespace gameplay::car
