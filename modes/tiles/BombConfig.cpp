/*
 * Reads a bomb shooter's settings from JSON and checks them. FromJson starts from the struct's
 * defaults, overwrites them with what it reads and reports absent sections; Validate works on the
 * filled struct and returns a message for each broken rule, so one failure does not hide the next.
 * Both build field paths from the caller's prefix.
 */
#include "modes/tiles/BombConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace modes::tiles {

using engine::json::FindMember;
using engine::json::Json;
using engine::json::ReadFloat;

std::vector<std::string> BombShooterConfig::Validate(const std::string& prefix) const {
    std::vector<std::string> out;
    // The member has the same name as its type, so the type is written with its namespace.
    const tiles::BombConfig& bomb = BombConfig;
    if (bomb.BombPrefab.empty()) out.push_back(prefix + ".BombConfig.BombPrefab: must name a template");
    // Infinity would pass the comparison alone, so finiteness is tested as well. A fuse of 0 is
    // accepted, while the lifetime below must be above 0.
    if (!(std::isfinite(bomb.TimeBeforeExplosion) && bomb.TimeBeforeExplosion >= 0.0f))
        out.push_back(prefix + ".BombConfig.TimeBeforeExplosion: must be 0 or more");
    if (!(std::isfinite(bomb.BombLifetime) && bomb.BombLifetime > 0.0f))
        out.push_back(prefix + ".BombConfig.BombLifetime: must be more than 0");
    const std::string blastField = prefix + ".BombConfig.ExplosionConfig";
    const gameplay::abilities::ExplosionConfig& blast = bomb.ExplosionConfig;
    for (std::string& problem : blast.Validate(blastField)) out.push_back(std::move(problem));
    // A bomb has nothing to break without breakable layers, and its crater needs a size.
    if (blast.BreakableLayerMask == 0) out.push_back(blastField + ".BreakableLayerMask: must name at least one layer");
    // Written as a negated comparison so that NaN, which fails every ordered comparison, is
    // reported too.
    if (!(blast.ExplosionRadius > 0.0f)) out.push_back(blastField + ".ExplosionRadius: must be more than 0");
    const engine::Vec3& crater = blast.NavMeshDestructionSize;
    // The crater size counts only when the blast breaks the nav mesh; otherwise a zero size
    // passes.
    if (blast.DoesBreakNavMesh && !(crater.x > 0.0f && crater.y > 0.0f && crater.z > 0.0f))
        out.push_back(blastField + ".NavMeshDestructionSize: must be positive on every axis");
    // Equal bounds are accepted and give a fixed reload time. A pair such as 3/2 is reported once,
    // under both names and with both values.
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
    // A BombConfig that is present but not an object is treated like an absent one: it is reported
    // and the nested defaults stay.
    if (const Json* bomb = FindMember(json, "BombConfig"); bomb && bomb->is_object()) {
        c.BombConfig.BombPrefab = engine::json::ReadString(*bomb, "BombPrefab");
        // The member's current value is passed as the fallback, so the defaults are written in the
        // struct alone.
        c.BombConfig.TimeBeforeExplosion = ReadFloat(*bomb, "TimeBeforeExplosion", c.BombConfig.TimeBeforeExplosion);
        c.BombConfig.BombLifetime = ReadFloat(*bomb, "BombLifetime", c.BombConfig.BombLifetime);
        if (const Json* blast = FindMember(*bomb, "ExplosionConfig"); blast && blast->is_object()) {
            // The blast reader gets the same problem list and a longer path, so its messages join
            // the others.
            c.BombConfig.ExplosionConfig = gameplay::abilities::ExplosionConfig::FromJson(
                *blast, prefix + ".BombConfig.ExplosionConfig", layers, problems);
        } else {
            problems.push_back(prefix + ".BombConfig.ExplosionConfig: missing");
        }
    } else {
        problems.push_back(prefix + ".BombConfig: missing");
    }
    c.BombSpawnOffset = gameplay::abilities::ReadVec3(json, "BombSpawnOffset", c.BombSpawnOffset, prefix + ".BombSpawnOffset", problems);
    c.MinReloadTime = ReadFloat(json, "MinReloadTime", c.MinReloadTime);
    c.MaxReloadTime = ReadFloat(json, "MaxReloadTime", c.MaxReloadTime);
    return c;
}

}  // namespace modes::tiles
