/*
 * Reads an explosion's settings from JSON and checks their ranges, as two separate steps. FromJson
 * starts from a default config and overwrites the members it finds, adding a problem for a
 * malformed number, flag, vector or mask. It does not call Validate, so a config can load without
 * problems and still hold a negative radius until its owner validates it.
 */
#include "gameplay/abilities/ExplosionConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace gameplay::abilities {

std::vector<std::string> ExplosionConfig::Validate(const std::string& field) const {
    std::vector<std::string> out;
    const auto nonNegative = [&](const char* name, float value) {
        // The test is written as "not good" with isfinite, so NaN and infinity are reported along
        // with negatives. Zero passes: an explosion may have no radius, force or duration.
        if (!(std::isfinite(value) && value >= 0.0f))
            out.push_back(fmt::format("{}.{} = {}: must be a finite number of 0 or more", field, name, value));
    };
    nonNegative("ExplosionDuration", ExplosionDuration);
    nonNegative("ExplosionRadius", ExplosionRadius);
    nonNegative("ExplosionForce", ExplosionForce);
    nonNegative("Damage", Damage);
    for (int axis = 0; axis < 3; ++axis) {
        // Here zero fails as well, and each axis is reported on its own: a scale of (1, 0, 1)
        // gives one problem, for ExplosionScale[1].
        if (!(std::isfinite(ExplosionScale[axis]) && ExplosionScale[axis] > 0.0f))
            out.push_back(fmt::format("{}.ExplosionScale[{}] = {}: must be above 0", field, axis, ExplosionScale[axis]));
    }
    return out;
}

ExplosionConfig ExplosionConfig::FromJson(const engine::json::Json& json, const std::string& field,
                                          const LayerLookup& layers, std::vector<std::string>& problems) {
    ExplosionConfig config;
    // Stopping here gives one problem for a non-object instead of one per field, and the caller
    // still gets a usable default config.
    if (!RequireObject(json, field, problems)) return config;
    if (const engine::json::Json* mask = engine::json::FindMember(json, "BreakableLayerMask"))
        config.BreakableLayerMask = ReadLayerMask(*mask, field + ".BreakableLayerMask", layers, problems);
    config.ExplosionTemplate = engine::json::ReadString(json, "ExplosionTemplate");
    // The default goes in as the fallback, so a missing or malformed vector leaves it unchanged.
    config.ExplosionScale = ReadVec3(json, "ExplosionScale", config.ExplosionScale, field + ".ExplosionScale", problems);
    ReadNumber(json, "ExplosionDuration", config.ExplosionDuration, field, problems);
    ReadNumber(json, "ExplosionRadius", config.ExplosionRadius, field, problems);
    ReadNumber(json, "ExplosionForce", config.ExplosionForce, field, problems);
    ReadFlag(json, "DoesBreakNavMesh", config.DoesBreakNavMesh, field, problems);
    config.ObstacleTemplate = engine::json::ReadString(json, "ObstacleTemplate");
    config.NavMeshDestructionSize = ReadVec3(json, "NavMeshDestructionSize", config.NavMeshDestructionSize,
                                             field + ".NavMeshDestructionSize", problems);
    ReadFlag(json, "DoesDamage", config.DoesDamage, field, problems);
    ReadNumber(json, "Damage", config.Damage, field, problems);
    return config;
}

}  // namespace gameplay::abilities
