/*
 * Turns the mode's JSON into settings and checks them. FromJson starts from the defaults, overlays
 * what it can read and then runs Validate on the result, so reading problems come before range
 * findings in the caller's list. Validate gathers its findings instead of stopping at the first
 * one, and an empty result means the settings can be used.
 */
#include "modes/sumo/SumoGameModeConfig.h"

#include <spdlog/fmt/fmt.h>

#include "gameplay/bots/ConfigProblems.h"

namespace modes::sumo {
namespace {

using gameplay::bots::ConfigProblems;
using MinBound = ConfigProblems::MinBound;
using engine::json::FindMember;
using engine::json::Json;
using engine::json::ReadFloat;

}  // namespace

std::vector<std::string> SumoGameModeConfig::Validate() const {
    std::vector<std::string> out;
    ConfigProblems problems(out);
    // The round controller indexes this list as soon as the first pause ends, so an empty list
    // would be read out of bounds.
    if (RoundConfigs.empty()) problems.Add("SumoGameModeConfig.RoundConfigs: must hold at least 1 round");
    for (std::size_t i = 0; i < RoundConfigs.size(); ++i) {
        // The drawn diameter becomes the zone's scale, so zero is refused here, while a duration
        // may be zero.
        problems.CheckMinMax(fmt::format("SumoGameModeConfig.RoundConfigs[{}].SafeZoneDiameter", i),
                             RoundConfigs[i].SafeZoneDiameter, MinBound::Positive);
        problems.CheckMinMax(fmt::format("SumoGameModeConfig.RoundConfigs[{}].RoundDuration", i),
                             RoundConfigs[i].RoundDuration, MinBound::NonNegative);
    }
    problems.CheckMinMax("SumoGameModeConfig.TimeBetweenRounds", TimeBetweenRounds, MinBound::NonNegative);
    problems.CheckNonNegative("SumoGameModeConfig.InstantDeathRoundDuration", InstantDeathRoundDuration);
    problems.CheckNonNegative("SumoGameModeConfig.TextsDuration", TextsDuration);
    problems.CheckNonNegative("SumoGameModeConfig.NormalStopDuration", NormalStopDuration);
    problems.CheckNonNegative("SumoGameModeConfig.PushStopDuration", PushStopDuration);
    // Negative values down to -1 pass as well.
    problems.CheckRange("SumoGameModeConfig.NormalMaxAcceleration", NormalMaxAcceleration, -1.0f, 1.0f);
    problems.CheckRange("SumoGameModeConfig.PushMaxAcceleration", PushMaxAcceleration, -1.0f, 1.0f);
    return out;
}

SumoGameModeConfig SumoGameModeConfig::FromJson(const Json& json, std::vector<std::string>& problems) {
    SumoGameModeConfig config;
    ConfigProblems reader(problems);
    // A missing or non-array member leaves the list empty, which Validate then reports as having
    // no rounds.
    if (const Json* rounds = FindMember(json, "RoundConfigs"); rounds && rounds->is_array()) {
        for (std::size_t i = 0; i < rounds->size(); ++i) {
            const std::string field = fmt::format("SumoGameModeConfig.RoundConfigs[{}]", i);
            // An entry is added even when its values can't be read, so indices in the messages
            // match the file: the second round is always RoundConfigs[1]. The braces fill
            // SumoRoundConfig by position, so its member order matters.
            config.RoundConfigs.push_back({reader.ReadMinMax((*rounds)[i], "SafeZoneDiameter", field + ".SafeZoneDiameter"),
                                           reader.ReadMinMax((*rounds)[i], "RoundDuration", field + ".RoundDuration")});
        }
    }
    config.TimeBetweenRounds = reader.ReadMinMax(json, "TimeBetweenRounds", "SumoGameModeConfig.TimeBetweenRounds");
    // The field's present value is passed as the fallback, which keeps the defaults in the header
    // alone.
    config.InstantDeathRoundDuration = ReadFloat(json, "InstantDeathRoundDuration", config.InstantDeathRoundDuration);
    config.TextsDuration = ReadFloat(json, "TextsDuration", config.TextsDuration);
    config.NormalStopDuration = ReadFloat(json, "NormalStopDuration", config.NormalStopDuration);
    config.PushStopDuration = ReadFloat(json, "PushStopDuration", config.PushStopDuration);
    config.NormalMaxAcceleration = ReadFloat(json, "NormalMaxAcceleration", config.NormalMaxAcceleration);
    config.PushMaxAcceleration = ReadFloat(json, "PushMaxAcceleration", config.PushMaxAcceleration);
    // Must come after the last read, because it judges the merged values, defaults included.
    for (std::string& problem : config.Validate()) problems.push_back(std::move(problem));
    return config;
}

}  // namespace modes::sumo
