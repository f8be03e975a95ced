#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/car/CarDestructionConfig.h"
#include "gameplay/car/HealthConfig.h"

namespace gameplay::car {

// A car's own health override by asset id, under config/health/, and its destruction
// settings (flip-over settings are
// read by the bots' loader from config/flip/). Unknown members keep their defaults; a missing
// file or a value out of range throws std::runtime_error naming the file and field.
class CarPartsConfigLoader {
public:
    explicit CarPartsConfigLoader(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

    // An empty id gives the defaults.
    HealthConfig LoadHealth(const std::string& id) const;

    // Forces from config/destruction/<destructionId> (empty: defaults) and the breakable
    // panels ("BreakablePanels") of config/cars/<carId> (empty: none).
    CarDestructionConfig LoadDestruction(const std::string& destructionId, const std::string& carId) const;

    static HealthConfig ReadHealth(const nlohmann::json& json);
    // Reads the force members of `forces` and the "BreakablePanels" of `car`, then validates.
    static CarDestructionConfig ReadDestruction(const nlohmann::json& forces, const nlohmann::json& car);

private:
    nlohmann::json ReadFile(const std::string& folder, const std::string& id) const;

    std::filesystem::path root_;
};

}  // namespace gameplay::car
