/*
 * Reads the mode's settings from JSON and checks them. FromJson starts from the struct's defaults,
 * replaces what it can read and then runs Validate on the result. Problems are collected in a list
 * instead of stopping at the first, and a config is returned along with them, so the caller must
 * look at the list before using it.
 */
#include "modes/hotpotato/HotPotatoGameModeConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace modes::hotpotato {
namespace {

using engine::json::FindMember;
using engine::json::Json;
using engine::json::ReadFloat;

// An absent key and a malformed value both return nothing, but only the malformed one is reported:
// [1, 2] adds a problem, a missing key does not.
std::optional<engine::Vec3> ReadVector(const Json& object, std::string_view key, const std::string& field,
                                       std::vector<std::string>& problems) {
    const Json* value = FindMember(object, key);
    if (value == nullptr) return std::nullopt;
    // The size is tested before the elements, so a short array is never indexed past its end.
    if (!value->is_array() || value->size() != 3 || !(*value)[0].is_number() || !(*value)[1].is_number() ||
        !(*value)[2].is_number()) {
        problems.push_back(field + ": must be [x, y, z]");
        return std::nullopt;
    }
    return engine::Vec3{(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
}

void CheckNonNegative(std::vector<std::string>& out, const char* field, float value) {
    // Zero passes; -0.5, infinity and NaN are reported.
    if (!(std::isfinite(value) && value >= 0.0f)) {
        out.push_back(fmt::format("HotPotatoGameModeConfig.{} = {}: must be a finite number of 0 or more", field, value));
    }
}

void CheckChance(std::vector<std::string>& out, const char* field, float value) {
    // Written as a negated range so that NaN, which fails both comparisons, is reported as well.
    if (!(value >= 0.0f && value <= 1.0f)) {
        out.push_back(fmt::format("HotPotatoGameModeConfig.{} = {}: must be in [0, 1]", field, value));
    }
}

}  // namespace

std::vector<std::string> HotPotatoGameModeConfig::Validate() const {
    std::vector<std::string> out;
    if (!MapSize) {
        // This branch also guards the later ones, which dereference MapSize. An extent of zero is
        // accepted.
        out.push_back("HotPotatoGameModeConfig.MapSize: missing; the roaming area [x, y, z] has no default");
    } else if (!(std::isfinite(MapSize->x) && std::isfinite(MapSize->y) && std::isfinite(MapSize->z)) || MapSize->x < 0.0f ||
               MapSize->y < 0.0f || MapSize->z < 0.0f) {
        out.push_back(fmt::format("HotPotatoGameModeConfig.MapSize = [{}, {}, {}]: must be finite and not negative",
                                  MapSize->x, MapSize->y, MapSize->z));
    }
    CheckNonNegative(out, "BombExplosionTime", BombExplosionTime);
    CheckNonNegative(out, "GlobalTimerTime", GlobalTimerTime);
    CheckNonNegative(out, "HotPotatoDamage", HotPotatoDamage);
    CheckNonNegative(out, "FearDistance", FearDistance);
    CheckNonNegative(out, "ImmunityAfterTransferTime", ImmunityAfterTransferTime);
    CheckChance(out, "PlayerTargetChance", PlayerTargetChance);
    CheckChance(out, "BombToPlayerChance", BombToPlayerChance);
    return out;
}

HotPotatoGameModeConfig HotPotatoGameModeConfig::FromJson(const Json& json, std::vector<std::string>& problems) {
    HotPotatoGameModeConfig c;
    const std::string prefix = "HotPotatoGameModeConfig.";
    // The field's own default is passed as the fallback, so the defaults are written only in the
    // struct.
    c.BombExplosionTime = ReadFloat(json, "BombExplosionTime", c.BombExplosionTime);
    c.GlobalTimerTime = ReadFloat(json, "GlobalTimerTime", c.GlobalTimerTime);
    c.HotPotatoDamage = ReadFloat(json, "HotPotatoDamage", c.HotPotatoDamage);
    c.BombIconOffset = ReadVector(json, "BombIconOffset", prefix + "BombIconOffset", problems).value_or(c.BombIconOffset);
    c.BombIconPlayerOffset =
        ReadVector(json, "BombIconPlayerOffset", prefix + "BombIconPlayerOffset", problems).value_or(c.BombIconPlayerOffset);
    c.BombNormalScale = ReadVector(json, "BombNormalScale", prefix + "BombNormalScale", problems).value_or(c.BombNormalScale);
    c.BombPlayerScale = ReadVector(json, "BombPlayerScale", prefix + "BombPlayerScale", problems).value_or(c.BombPlayerScale);
    c.FearDistance = ReadFloat(json, "FearDistance", c.FearDistance);
    // Has no value_or, unlike the other vectors: an absent or malformed MapSize stays empty for
    // Validate to find. A malformed one therefore adds two problems, its format and then the
    // missing area.
    c.MapSize = ReadVector(json, "MapSize", prefix + "MapSize", problems);
    c.ImmunityAfterTransferTime = ReadFloat(json, "ImmunityAfterTransferTime", c.ImmunityAfterTransferTime);
    c.PlayerTargetChance = ReadFloat(json, "PlayerTargetChance", c.PlayerTargetChance);
    c.BombToPlayerChance = ReadFloat(json, "BombToPlayerChance", c.BombToPlayerChance);
    // Comes after the last field is set, because it judges the finished config, kept defaults
    // included.
    for (std::string& problem : c.Validate()) problems.push_back(std::move(problem));
    return c;
}

}  // namespace modes::hotpotato
