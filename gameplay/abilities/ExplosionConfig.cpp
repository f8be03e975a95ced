#include "gameplay/abilities/ExplosionConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace gameplay::abilities {

std::vector<std::string> ExplosionConfig::Validate(const std::string& field) const {
    std::vector<std::string> out;
    const auto nonNegative = [&](const char* name, float value) {
        if (!(std::isfinite(value) && value >= 0.0f))
            out.push_back(fmt::format("{}.{} = {}: must be a finite number of 0 or more", field, name, value));
    };
    nonNegative("ExplosionDuration", ExplosionDuration);
    nonNegative("ExplosionRadius", ExplosionRadius);
    nonNegative("ExplosionForce", ExplosionForce);
    nonNegative("Damage", Damage);
    for (int axis = 0; axis < 3; ++axis) {
        if (!(std::isfinite(ExplosionScale[axis]) && ExplosionScale[axis] > 0.0f))
            out.push_back(fmt::format("{}.ExplosionScale[{}] = {}: must be above 0", field, axis, ExplosionScale[axis]));
    }
    return out;
}

ExplosionConfig ExplosionConfig::FromJson(const engine::json::Json& json, const std::string& field,
                                          const LayerLookup& layers, std::vector<std::string>& problems) {
    ExplosionConfig config;
    if (!json.is_object()) {
        problems.push_back(fmt::format("{}: must be an object", field));
        return config;
    }
    const auto number = [&](const char* key, float& value) {
        const engine::json::Json* member = engine::json::FindMember(json, key);
        if (member == nullptr) return;
        if (member->is_number()) value = member->get<float>();
        else problems.push_back(fmt::format("{}.{}: must be a number", field, key));
    };
    if (const engine::json::Json* mask = engine::json::FindMember(json, "BreakableLayerMask"))
        config.BreakableLayerMask = ReadLayerMask(*mask, field + ".BreakableLayerMask", layers, problems);
    const auto flag = [&](const char* key, bool& value) {
        const engine::json::Json* member = engine::json::FindMember(json, key);
        if (member == nullptr) return;
        if (member->is_boolean()) value = member->get<bool>();
        else problems.push_back(fmt::format("{}.{}: must be true or false", field, key));
    };
    config.ExplosionTemplate = engine::json::ReadString(json, "ExplosionTemplate");
    config.ExplosionScale = ReadVec3(json, "ExplosionScale", config.ExplosionScale, field + ".ExplosionScale", problems);
    number("ExplosionDuration", config.ExplosionDuration);
    number("ExplosionRadius", config.ExplosionRadius);
    number("ExplosionForce", config.ExplosionForce);
    flag("DoesBreakNavMesh", config.DoesBreakNavMesh);
    config.ObstacleTemplate = engine::json::ReadString(json, "ObstacleTemplate");
    config.NavMeshDestructionSize = ReadVec3(json, "NavMeshDestructionSize", config.NavMeshDestructionSize,
                                             field + ".NavMeshDestructionSize", problems);
    flag("DoesDamage", config.DoesDamage);
    number("Damage", config.Damage);
    return config;
}

}  // namespace gameplay::abilities
