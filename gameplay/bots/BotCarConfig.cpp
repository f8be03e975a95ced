/*
 * Picks the vehicle id a pool car is built with and gathers the faults in its designer data,
 * prefixing each with the caller's field path so a message leads back to one entry of the pool.
 */
#include "gameplay/bots/BotCarConfig.h"

#include <spdlog/spdlog.h>

#include "gameplay/bots/ConfigProblems.h"

namespace gameplay::bots {

// Returns a reference into this config, so it is valid only while the config lives and its strings
// stay unchanged.
const std::string& BotCarConfig::VehicleConfig() const {
    if (!UseAlternativeVehicleConfig) return VehicleConfigId;
    if (AlternativeVehicleConfigId.empty()) {
        spdlog::warn("Bot car '{}' has no alternative vehicle configuration; using its own", VehicleConfigId);
        return VehicleConfigId;
    }
    return AlternativeVehicleConfigId;
}

std::vector<std::string> BotCarConfig::Validate(const std::string& field) const {
    std::vector<std::string> out;
    ConfigProblems problems(out);
    if (VehicleConfigId.empty()) problems.Add("{}._vehicleConfig: must name a vehicle configuration", field);
    problems.CheckNonNegative(field + ".CarAudioConfig.MaxEngineDistance", CarAudioConfig.MaxEngineDistance);
    for (std::string& problem : CarFlipOverConfig.Validate(field + ".CarFlipOverConfig")) out.push_back(std::move(problem));
    return out;
}

}  // namespace gameplay::bots
