#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRead.h"

namespace gameplay::abilities {

// A car's nitro tank, from config/nitro/<id>.json (the car configuration names the id).
struct NitroConfig {
    // Boosting starts only from a full tank and then runs until empty, whatever the input.
    bool InstantUsage = false;
    // An emptied tank locks until it is full again.
    bool EnableEmptyLock = false;
    float Capacity = 100.0f;
    // Seconds of normal refill the tank lacks at the start.
    float InitialRegenerationTime = 8.0f;
    // Seconds for a normal refill from empty to full.
    float PartialRegenerationTime = 20.0f;
    // Seconds for a locked refill from empty to full.
    float FullRegenerationTime = 20.0f;
    // Seconds of boosting that empty a full tank.
    float FullUsageTime = 5.0f;
    // Velocity change per physics step while boosting, m/s.
    float Acceleration = 0.5f;

    std::vector<std::string> Validate(const std::string& field = "NitroConfig") const;

    // Missing members keep their defaults; wrong types and Validate() findings go to `problems`.
    static NitroConfig FromJson(const engine::json::Json& json, const std::string& field,
                                std::vector<std::string>& problems);
    // config/nitro/<id>.json under `configDirectory`; none when the file is missing or
    // broken (the problem is reported), or when `id` is empty (the car has no nitro).
    static std::optional<NitroConfig> Load(const std::filesystem::path& configDirectory, const std::string& id,
                                           std::vector<std::string>& problems);
};

}  // namespace gameplay::abilities
