/*
 * Reads a gun's settings from JSON and gathers every problem found as text instead of stopping at
 * the first. Load opens the file, FromJson fills the fields and then runs Validate on the result.
 * FromJson returns a config even when it reports problems, so its caller has to look at the list;
 * Load does this and gives back a config only when nothing was added.
 */
#include "gameplay/abilities/VehicleShootingConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace gameplay::abilities {

std::vector<std::string> VehicleShootingConfig::Validate(const std::string& field) const {
    std::vector<std::string> out;
    const auto positive = [&](const char* name, float value) {
        // Written as a negated "is valid" test, so NaN and infinity are reported along with zero
        // and negatives.
        if (!(std::isfinite(value) && value > 0.0f))
            out.push_back(fmt::format("{}.{} = {}: must be a finite number above 0", field, name, value));
    };
    positive("RaycastCooldown", RaycastCooldown);
    positive("RaycastDistance", RaycastDistance);
    // Zero is allowed here: the gun is then ready again on the next tick with a positive delta.
    if (!(std::isfinite(ShootCooldown) && ShootCooldown >= 0.0f))
        out.push_back(fmt::format("{}.ShootCooldown = {}: must be a finite number of 0 or more", field, ShootCooldown));
    for (std::string& problem : Explosion.Validate(field + ".ExplosionConfig")) out.push_back(std::move(problem));
    return out;
}

VehicleShootingConfig VehicleShootingConfig::FromJson(const engine::json::Json& json, const std::string& field,
                                                      const LayerLookup& layers, std::vector<std::string>& problems) {
    VehicleShootingConfig config;
    // Anything but an object yields the defaults, with no range check after it.
    if (!RequireObject(json, field, problems)) return config;
    ReadNumber(json, "RaycastCooldown", config.RaycastCooldown, field, problems);
    ReadNumber(json, "RaycastDistance", config.RaycastDistance, field, problems);
    ReadNumber(json, "ShootCooldown", config.ShootCooldown, field, problems);
    // An absent mask stays 0, which selects no layer, and is not reported.
    if (const engine::json::Json* mask = engine::json::FindMember(json, "RaycastLayerMask"))
        config.RaycastLayerMask = ReadLayerMask(*mask, field + ".RaycastLayerMask", layers, problems);
    if (const engine::json::Json* mask = engine::json::FindMember(json, "ShootLayerMask"))
        config.ShootLayerMask = ReadLayerMask(*mask, field + ".ShootLayerMask", layers, problems);
    if (const engine::json::Json* explosion = engine::json::FindMember(json, "ExplosionConfig"))
        config.Explosion = ExplosionConfig::FromJson(*explosion, field + ".ExplosionConfig", layers, problems);
    // Checked after reading, so defaults that were kept pass through the same limits as values
    // from the file.
    for (std::string& problem : config.Validate(field)) problems.push_back(std::move(problem));
    return config;
}

std::optional<VehicleShootingConfig> VehicleShootingConfig::Load(const std::filesystem::path& configDirectory,
                                                                 const std::string& id, const LayerLookup& layers,
                                                                 std::vector<std::string>& problems) {
    // An empty id is a valid "no gun" and adds no problem, unlike a file that fails to read.
    if (id.empty()) return std::nullopt;
    const engine::json::ParseResult file = engine::json::ReadFile(configDirectory / "shooting" / (id + ".json"));
    if (!file.Ok()) {
        problems.push_back(file.error);
        return std::nullopt;
    }
    // The list may already hold entries from other configs, so the count is compared rather than
    // tested for empty: 2 before and 3 after means this file failed, 2 and 2 means it loaded.
    const std::size_t before = problems.size();
    VehicleShootingConfig config = FromJson(file.value, id, layers, problems);
    if (problems.size() != before) return std::nullopt;
    return config;
}

}  // namespace gameplay::abilities
