#include "modes/tiles/BombConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace modes::tiles {

using engine::json::FindMember;
using engine::json::Json;
using engine::json::ReadFloat;

engine::Vec3 ReadVec3(const Json& object, std::string_view key, const engine::Vec3& fallback, const std::string& field,
                      std::vector<std::string>& problems) {
    const Json* value = FindMember(object, key);
    if (value == nullptr) return fallback;
    if (!value->is_array() || value->size() != 3 || !(*value)[0].is_number() || !(*value)[1].is_number() ||
        !(*value)[2].is_number()) {
        problems.push_back(field + ": must be [x, y, z]");
        return fallback;
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
}

std::uint32_t ReadLayerNames(const Json& object, std::string_view key, const std::string& field,
                             const BombShooterConfig::LayerLookup& layers, std::vector<std::string>& problems) {
    const Json* value = FindMember(object, key);
    if (value == nullptr) return 0;
    if (!value->is_array()) {
        problems.push_back(field + ": must be a list of layer names");
        return 0;
    }
    std::uint32_t mask = 0;
    for (const Json& name : *value) {
        const int layer = name.is_string() && layers ? layers(name.get<std::string>()) : -1;
        if (layer < 0 || layer > 31) {
            problems.push_back(fmt::format("{}: no layer named {}", field, name.dump()));
            continue;
        }
        mask |= 1u << layer;
    }
    return mask;
}

std::vector<std::string> BombShooterConfig::Validate(const std::string& prefix) const {
    std::vector<std::string> out;
    const tiles::BombConfig& bomb = BombConfig;
    if (bomb.BombPrefab.empty()) out.push_back(prefix + ".BombConfig.BombPrefab: must name a template");
    if (!(std::isfinite(bomb.TimeBeforeExplosion) && bomb.TimeBeforeExplosion >= 0.0f))
        out.push_back(prefix + ".BombConfig.TimeBeforeExplosion: must be 0 or more");
    if (!(std::isfinite(bomb.BombLifetime) && bomb.BombLifetime > 0.0f))
        out.push_back(prefix + ".BombConfig.BombLifetime: must be more than 0");
    for (std::string& problem : bomb.ExplosionConfig.Validate(prefix + ".BombConfig.ExplosionConfig"))
        out.push_back(std::move(problem));
    if (!(std::isfinite(MinReloadTime) && std::isfinite(MaxReloadTime) && MinReloadTime >= 0.0f &&
          MinReloadTime <= MaxReloadTime)) {
        out.push_back(fmt::format("{}.MinReloadTime/MaxReloadTime = {}/{}: must be finite with 0 <= Min <= Max", prefix,
                                  MinReloadTime, MaxReloadTime));
    }
    return out;
}

BombShooterConfig BombShooterConfig::FromJson(const Json& json, const LayerLookup& layers, const std::string& prefix,
                                              std::vector<std::string>& problems) {
    BombShooterConfig c;
    if (const Json* bomb = FindMember(json, "BombConfig"); bomb && bomb->is_object()) {
        c.BombConfig.BombPrefab = engine::json::ReadString(*bomb, "BombPrefab");
        c.BombConfig.TimeBeforeExplosion = ReadFloat(*bomb, "TimeBeforeExplosion", c.BombConfig.TimeBeforeExplosion);
        c.BombConfig.BombLifetime = ReadFloat(*bomb, "BombLifetime", c.BombConfig.BombLifetime);
        if (const Json* blast = FindMember(*bomb, "ExplosionConfig"); blast && blast->is_object()) {
            gameplay::car::ExplosionConfig& e = c.BombConfig.ExplosionConfig;
            const std::string field = prefix + ".BombConfig.ExplosionConfig";
            e.BreakableLayerMask = ReadLayerNames(*blast, "BreakableLayerMask", field + ".BreakableLayerMask", layers, problems);
            e.ExplosionRadius = ReadFloat(*blast, "ExplosionRadius", e.ExplosionRadius);
            e.ExplosionForce = ReadFloat(*blast, "ExplosionForce", e.ExplosionForce);
            e.ExplosionDuration = ReadFloat(*blast, "ExplosionDuration", e.ExplosionDuration);
            e.DoesBreakNavMesh = engine::json::ReadBool(*blast, "DoesBreakNavMesh", e.DoesBreakNavMesh);
            e.ObstacleTemplate = engine::json::ReadString(*blast, "ObstacleTemplate");
            e.NavMeshDestructionSize =
                ReadVec3(*blast, "NavMeshDestructionSize", e.NavMeshDestructionSize, field + ".NavMeshDestructionSize", problems);
        } else {
            problems.push_back(prefix + ".BombConfig.ExplosionConfig: missing");
        }
    } else {
        problems.push_back(prefix + ".BombConfig: missing");
    }
    c.BombSpawnOffset = ReadVec3(json, "BombSpawnOffset", c.BombSpawnOffset, prefix + ".BombSpawnOffset", problems);
    c.MinReloadTime = ReadFloat(json, "MinReloadTime", c.MinReloadTime);
    c.MaxReloadTime = ReadFloat(json, "MaxReloadTime", c.MaxReloadTime);
    return c;
}

}  // namespace modes::tiles
