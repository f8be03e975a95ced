#pragma once

#include <string>
#include <vector>

#include "vehicle/car/IEngine.h"

namespace vehicle {

struct Gear {
    float MaxSpeed = 0.0f;  // m/s, top forward speed of the gear
    std::string Name;
};

struct ArcadeTransmissionConfig {
    // Index 0 is reverse. Never empty (validated at load).
    std::vector<Gear> Gears = {{0.0f, "R"},        {11.111112f, "1"}, {22.222223f, "2"}, {33.333336f, "3"},
                               {50.0f, "4"},       {77.77778f, "5"},  {105.55556f, "6"}};
};

// Chooses a gear from the signed forward speed, at most one shift per step.
class ArcadeTransmission final : public ITransmission {
public:
    int CurrentGear() const override { return currentGear_; }
    const std::string& CurrentGearName() const override { return currentGearName_; }
    float GearProgress() const { return gearProgress_; }
    float MinSpeed() const { return minSpeed_; }
    void SetMinSpeed(float minSpeed) { minSpeed_ = minSpeed; }
    const ArcadeTransmissionConfig& Config() const { return config_; }
    void SetConfig(const ArcadeTransmissionConfig& config);

    void Update(float forwardSpeed);

private:
    ArcadeTransmissionConfig config_;
    int currentGear_ = 0;
    std::string currentGearName_;
    float gearProgress_ = 0.0f;
    float minSpeed_ = -10.0f;
};

}  // namespace vehicle
