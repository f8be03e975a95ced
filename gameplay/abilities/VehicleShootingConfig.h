#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/abilities/ExplosionConfig.h"
#include "gameplay/abilities/LayerNames.h"

namespace gameplay::abilities {

// A tank car's gun, from config/shooting/<id>.json (the car configuration names the id).
struct VehicleShootingConfig {
    // Seconds between two aim rays.
    float RaycastCooldown = 0.05f;
    // Length of the aim ray from the camera, metres.
    float RaycastDistance = 10.0f;
    std::uint32_t RaycastLayerMask = 0;
    // Seconds before the gun can fire again.
    float ShootCooldown = 1.0f;
    std::uint32_t ShootLayerMask = 0;
    ExplosionConfig Explosion;

    std::vector<std::string> Validate(const std::string& field = "VehicleShootingConfig") const;
    static VehicleShootingConfig FromJson(const engine::json::Json& json, const std::string& field,
                                          const LayerLookup& layers, std::vector<std::string>& problems);
    // None when `id` is empty (the car has no gun) or the file is missing or broken (reported).
    static std::optional<VehicleShootingConfig> Load(const std::filesystem::path& configDirectory, const std::string& id,
                                                     const LayerLookup& layers, std::vector<std::string>& problems);
};

}  // namespace gameplay::abilities
