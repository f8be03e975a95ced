#include "modes/sumo/SumoGameModeConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace modes::sumo {
namespace {

using engine::json::FindMember;
using engine::json::Json;
using engine::json::ReadFloat;

void CheckRange(std::vector<std::string>& out, const std::string& field, const core::utilities::MinMaxFloat& range,
                bool positive) {
    const bool finite = std::isfinite(range.Min) && std::isfinite(range.Max);
    if (!finite || range.Min > range.Max || range.Min < 0.0f || (positive && !(range.Min > 0.0f))) {
        out.push_back(fmt::format("{} = [{}, {}]: must be finite with {} <= Min <= Max", field, range.Min, range.Max,
                                  positive ? "0 <" : "0"));
    }
}

void CheckNonNegative(std::vector<std::string>& out, const std::string& field, float value) {
    if (!(std::isfinite(value) && value >= 0.0f)) out.push_back(fmt::format("{} = {}: must be a finite number of 0 or more", field, value));
}

core::utilities::MinMaxFloat ReadRange(const Json& object, std::string_view key, const std::string& field,
                                       std::vector<std::string>& problems) {
    const Json* value = FindMember(object, key);
    if (!value) return {};
    if (value->is_number()) return core::utilities::MinMaxFloat(value->get<float>());
    if (value->is_object()) return {ReadFloat(*value, "Min"), ReadFloat(*value, "Max")};
    problems.push_back(field + ": must be a number or {\"Min\", \"Max\"}");
    return {};
}

}  // namespace

std::vector<std::string> SumoGameModeConfig::Validate() const {
    std::vector<std::string> out;
    if (RoundConfigs.empty()) out.push_back("SumoGameModeConfig.RoundConfigs: must hold at least 1 round");
    for (std::size_t i = 0; i < RoundConfigs.size(); ++i) {
        CheckRange(out, fmt::format("SumoGameModeConfig.RoundConfigs[{}].SafeZoneDiameter", i),
                   RoundConfigs[i].SafeZoneDiameter, true);
        CheckRange(out, fmt::format("SumoGameModeConfig.RoundConfigs[{}].RoundDuration", i), RoundConfigs[i].RoundDuration,
                   false);
    }
    CheckRange(out, "SumoGameModeConfig.TimeBetweenRounds", TimeBetweenRounds, false);
    CheckNonNegative(out, "SumoGameModeConfig.InstantDeathRoundDuration", InstantDeathRoundDuration);
    CheckNonNegative(out, "SumoGameModeConfig.TextsDuration", TextsDuration);
    CheckNonNegative(out, "SumoGameModeConfig.NormalStopDuration", NormalStopDuration);
    CheckNonNegative(out, "SumoGameModeConfig.PushStopDuration", PushStopDuration);
    for (const auto& [field, value] : {std::pair{"NormalMaxAcceleration", NormalMaxAcceleration},
                                       std::pair{"PushMaxAcceleration", PushMaxAcceleration}}) {
        if (!(std::isfinite(value) && value >= -1.0f && value <= 1.0f)) {
            out.push_back(fmt::format("SumoGameModeConfig.{} = {}: must be in [-1, 1]", field, value));
        }
    }
    return out;
}

SumoGameModeConfig SumoGameModeConfig::FromJson(const Json& json, std::vector<std::string>& problems) {
    SumoGameModeConfig config;
    if (const Json* rounds = FindMember(json, "RoundConfigs"); rounds && rounds->is_array()) {
        for (std::size_t i = 0; i < rounds->size(); ++i) {
            const std::string field = fmt::format("SumoGameModeConfig.RoundConfigs[{}]", i);
            config.RoundConfigs.push_back({ReadRange((*rounds)[i], "SafeZoneDiameter", field + ".SafeZoneDiameter", problems),
                                           ReadRange((*rounds)[i], "RoundDuration", field + ".RoundDuration", problems)});
        }
    }
    config.TimeBetweenRounds = ReadRange(json, "TimeBetweenRounds", "SumoGameModeConfig.TimeBetweenRounds", problems);
    config.InstantDeathRoundDuration = ReadFloat(json, "InstantDeathRoundDuration", config.InstantDeathRoundDuration);
    config.TextsDuration = ReadFloat(json, "TextsDuration", config.TextsDuration);
    config.NormalStopDuration = ReadFloat(json, "NormalStopDuration", config.NormalStopDuration);
    config.PushStopDuration = ReadFloat(json, "PushStopDuration", config.PushStopDuration);
    config.NormalMaxAcceleration = ReadFloat(json, "NormalMaxAcceleration", config.NormalMaxAcceleration);
    config.PushMaxAcceleration = ReadFloat(json, "PushMaxAcceleration", config.PushMaxAcceleration);
    for (std::string& problem : config.Validate()) problems.push_back(std::move(problem));
    return config;
}

}  // namespace modes::sumo
