#pragma once

#include "vehicle/car/IEngine.h"

namespace vehicle {

struct ArcadeEngineConfig {
    float Inertia = 5000.0f;       // rpm/s while rising
    float Gravity = 5000.0f;       // rpm/s while falling
    float MinRpm = 1200.0f;
    float MaxRpm = 7000.0f;
    float MaxStableRpm = 6700.0f;  // above it the rpm flutters up to MaxRpm
    float JitterInertia = 5.0f;    // flutter phase per second
};

// Engine speed for sound and gauges only; it does not drive the car.
class ArcadeEngine final : public IEngine {
public:
    float MinRpm() const override { return config_.MinRpm; }
    float MaxRpm() const override { return config_.MaxRpm; }
    float Rpm() const override { return rpm_; }

    const ArcadeEngineConfig& Config() const { return config_; }
    void SetConfig(const ArcadeEngineConfig& config) { config_ = config; }

    // `isGrounded` is the car's flag of the previous step.
    void Update(int currentGear, float gearProgress, float throttle, bool isGrounded, float deltaTime);

private:
    float TargetRpm(int currentGear, float gearProgress, float throttle, bool isGrounded) const;

    ArcadeEngineConfig config_;
    float rpm_ = 0.0f;
    float jitterTimer_ = 0.0f;
};

}  // namespace vehicle
