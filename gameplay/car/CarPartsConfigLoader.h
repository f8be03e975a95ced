#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/car/FlipOverConfig.h"
#include "gameplay/car/HealthConfig.h"

namespace gameplay::car {

// A car's own gameplay data by asset id: flip-over settings under config/flipover/ and
// health overrides under config/health/. Unknown members keep their defaults; a missing
// file or a value out of range throws std::runtime_error naming the file and field.
class CarPartsConfigLoader {
public:
    explicit CarPartsConfigLoader(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

    // An empty id gives the defaults.
    FlipOverConfig LoadFlipOver(const std::string& id) const;
    HealthConfig LoadHealth(const std::string& id) const;

    static FlipOverConfig ReadFlipOver(const nlohmann::json& json);
    static HealthConfig ReadHealth(const nlohmann::json& json);

private:
    nlohmann::json ReadFile(const std::string& folder, const std::string& id) const;

    std::filesystem::path root_;
};

}  // namespace gameplay::car
