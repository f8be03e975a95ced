#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/CarAudioConfig.h"
#include "gameplay/bots/CustomizationConfig.h"
#include "gameplay/bots/FlipOverConfig.h"

namespace gameplay::bots {

// One car of a scene's bot pool. The vehicle, destruction and health settings and the
// name label are asset ids resolved when the bot is built.
struct BotCarConfig {
    std::string VehicleConfigId;
    // The newer settings used when the remote switch "new_car_configs_enabled" is on.
    std::string AlternativeVehicleConfigId;
    core::config::CarAudioConfig CarAudioConfig;
    // Template of the floating name label.
    std::string NameTextTemplate;
    std::string CarDestructionConfigId;
    FlipOverConfig CarFlipOverConfig;
    // None: the car keeps its template's look.
    std::optional<gameplay::bots::CustomizationConfig> CustomizationConfig;
    // Use HealthConfigId instead of the mode's bot health.
    bool OverrideHealth = false;
    std::string HealthConfigId;
    // Not designer data: set from the remote switch at each bot build.
    bool UseAlternativeVehicleConfig = false;

    // The alternative vehicle when the switch is on and one is set, else the car's own; a
    // missing alternative falls back with a warning rather than leaving the car without one.
    const std::string& VehicleConfig() const;

    std::vector<std::string> Validate(const std::string& field) const;
};

}  // namespace gameplay::bots
