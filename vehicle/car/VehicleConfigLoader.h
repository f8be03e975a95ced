#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "vehicle/car/ArcadeVehicleConfig.h"
#include "vehicle/car/VehicleConfigError.h"

namespace vehicle {

// Reads car configurations from designer JSON and validates them. Every fault raises
// VehicleConfigError naming the car and the field; nothing is repaired or generated.
class VehicleConfigLoader {
public:
    static std::shared_ptr<ArcadeVehicleConfig> FromJson(const nlohmann::json& json);
    static std::shared_ptr<ArcadeVehicleConfig> LoadFile(const std::filesystem::path& path);
    // Checks a configuration made in code or read from a file.
    static void Validate(const ArcadeVehicleConfig& config);
    // Loads the car's model (when it names one) from under `assetsRoot` and checks that
    // every node the views bind to exists; LoadFile does this for each car file.
    static void ValidateModel(const ArcadeVehicleConfig& config, const std::filesystem::path& assetsRoot);
    // Centre of mass of the template's solid colliders, by volume, body frame.
    static engine::Vec3 EstimateCenterOfMass(const CarTemplate& carTemplate);
};

// Every car of a folder by id. A file that fails is logged and left out, so one bad car
// never stops the game.
class VehicleCatalog {
public:
    static VehicleCatalog LoadDirectory(const std::filesystem::path& folder);
    void Add(std::shared_ptr<const ArcadeVehicleConfig> config);
    std::shared_ptr<const ArcadeVehicleConfig> Find(const std::string& id) const;
    std::vector<std::string> Ids() const;
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::map<std::string, std::shared_ptr<const ArcadeVehicleConfig>> cars_;
    std::vector<std::string> errors_;
};

}  // namespace vehicle
