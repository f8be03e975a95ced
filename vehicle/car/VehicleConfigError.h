#pragma once

#include <stdexcept>
#include <string>

namespace vehicle {

// A car configuration that cannot be used; names the car and the field.
class VehicleConfigError : public std::runtime_error {
public:
    VehicleConfigError(std::string car, std::string field, const std::string& message)
        : std::runtime_error("Car " + (car.empty() ? std::string("<unnamed>") : car) + ": " + field + ": " + message),
          car_(std::move(car)),
          field_(std::move(field)) {}
    const std::string& Car() const { return car_; }
    const std::string& Field() const { return field_; }

private:
    std::string car_;
    std::string field_;
};

}  // namespace vehicle
