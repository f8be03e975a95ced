#pragma once

#include <string>

namespace vehicle {

// Read by the engine sound and the speedometer.
class IEngine {
public:
    virtual ~IEngine() = default;
    virtual float MinRpm() const = 0;
    virtual float MaxRpm() const = 0;
    virtual float Rpm() const = 0;
};

class ITransmission {
public:
    virtual ~ITransmission() = default;
    virtual int CurrentGear() const = 0;
    virtual const std::string& CurrentGearName() const = 0;
};

}  // namespace vehicle
