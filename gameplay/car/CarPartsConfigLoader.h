#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/car/HealthConfig.h"

namespace gameplay::car {

// A car's own health override by asset id, under config/health/ (flip-over settings are
// read by the bots' loader from config/flip/). Unknown members keep their defaults; a missing
// file or a value out of range throws std::runtime_error naming the file and field.
class CarPartsConfigLoader {
public:
    explicit CarPartsConfigLoader(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

    // An empty id gives the defaults.
    HealthConfig LoadHealth(const std::string& id) const;

    static HealthConfig ReadHealth(const nlohmann::json& json);

private:
    nlohmann::json ReadFile(const std::string& folder, const std::string& id) const;

    std::filesystem::path root_;
};

}  // namespace gameplay::car
