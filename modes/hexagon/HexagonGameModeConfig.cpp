/*
 * Reads the mode's settings from JSON and checks them. FromJson starts from the defaults,
 * overwrites what the JSON provides, then runs Validate on the finished result, so defaults are
 * checked as well as read values. Neither method stops at the first problem: both gather messages
 * that name the field, and the caller decides whether to go on.
 */
#include "modes/hexagon/HexagonGameModeConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace modes::hexagon {

using engine::json::FindMember;
using engine::json::Json;
using engine::json::ReadFloat;

using gameplay::abilities::ReadLayerMask;

// An empty result means the settings passed. Ranges differ by field: a StartVelocity of 0 is
// accepted, but a RoundDuration or GroundCheckRayLength of 0 is refused, since a round or a ray
// needs some length.
std::vector<std::string> HexagonGameModeConfig::Validate() const {
    std::vector<std::string> out;
    const auto nonNegative = [&out](const char* field, float value) {
        if (!(std::isfinite(value) && value >= 0.0f)) {
            out.push_back(fmt::format("HexagonGameModeConfig.{} = {}: must be a finite number of 0 or more", field, value));
        }
    };
    if (!(std::isfinite(RoundDuration) && RoundDuration > 0.0f)) {
        out.push_back(fmt::format("HexagonGameModeConfig.RoundDuration = {}: must be more than 0", RoundDuration));
    }
    nonNegative("StartVelocity", StartVelocity);
    nonNegative("BotMaxDistanceFromCenterPerCircle", BotMaxDistanceFromCenterPerCircle);
    nonNegative("GroundCheckRayOffset", GroundCheckRayOffset);
    nonNegative("DirectionChangeRayOffset", DirectionChangeRayOffset);
    if (!(std::isfinite(GroundCheckRayLength) && GroundCheckRayLength > 0.0f)) {
        out.push_back(fmt::format("HexagonGameModeConfig.GroundCheckRayLength = {}: must be more than 0", GroundCheckRayLength));
    }
    // Unlike the other distances this one may be negative, which widens the bots' allowed distance
    // instead of narrowing it.
    if (!std::isfinite(BotOffsetFromMapEdge)) out.push_back("HexagonGameModeConfig.BotOffsetFromMapEdge: must be finite");
    // A mask of 0 selects no layer, so the bots' rays would have nothing to hit.
    if (GroundLayerMask == 0) out.push_back("HexagonGameModeConfig.GroundLayerMask: must name at least one layer");
    if (RespawnGroundLayerMask == 0) out.push_back("HexagonGameModeConfig.RespawnGroundLayerMask: must name at least one layer");
    for (std::string& problem : BotJumpConfig.Validate("HexagonGameModeConfig.BotJumpConfig")) out.push_back(std::move(problem));
    return out;
}

// The settings are returned even when problems were found, so the caller must look at problems
// before using them. New messages are added after those already in the list.
HexagonGameModeConfig HexagonGameModeConfig::FromJson(const Json& json, const LayerLookup& layers,
                                                      std::vector<std::string>& problems) {
    HexagonGameModeConfig c;
    c.RespawnGroundLayerMask =
        ReadLayerMask(json, "RespawnGroundLayerMask", "HexagonGameModeConfig.RespawnGroundLayerMask", layers, problems);
    c.GroundLayerMask = ReadLayerMask(json, "GroundLayerMask", "HexagonGameModeConfig.GroundLayerMask", layers, problems);
    c.RoundDuration = ReadFloat(json, "RoundDuration", c.RoundDuration);
    if (const Json* color = FindMember(json, "ZoneShrinkColor")) {
        if (color->is_array() && color->size() >= 3) {
            // Alpha is optional: [1, 0, 1] becomes 1, 0, 1 with alpha 1. Elements after the fourth
            // are ignored.
            c.ZoneShrinkColor = {(*color)[0].get<float>(), (*color)[1].get<float>(), (*color)[2].get<float>(),
                                 color->size() > 3 ? (*color)[3].get<float>() : 1.0f};
        } else {
            problems.push_back("HexagonGameModeConfig.ZoneShrinkColor: must be [r, g, b] or [r, g, b, a]");
        }
    }
    c.StartVelocity = ReadFloat(json, "StartVelocity", c.StartVelocity);
    c.BotMaxDistanceFromCenterPerCircle =
        ReadFloat(json, "BotMaxDistanceFromCenterPerCircle", c.BotMaxDistanceFromCenterPerCircle);
    c.BotOffsetFromMapEdge = ReadFloat(json, "BotOffsetFromMapEdge", c.BotOffsetFromMapEdge);
    c.GroundCheckRayOffset = ReadFloat(json, "GroundCheckRayOffset", c.GroundCheckRayOffset);
    c.DirectionChangeRayOffset = ReadFloat(json, "DirectionChangeRayOffset", c.DirectionChangeRayOffset);
    c.GroundCheckRayLength = ReadFloat(json, "GroundCheckRayLength", c.GroundCheckRayLength);
    // An absent member keeps the default jump settings, which Validate still checks below.
    if (const Json* jump = FindMember(json, "BotJumpConfig")) {
        c.BotJumpConfig = gameplay::abilities::JumpConfig::FromJson(*jump, "HexagonGameModeConfig.BotJumpConfig", problems);
    }
    for (std::string& problem : c.Validate()) problems.push_back(std::move(problem));
    return c;
}

}  // namespace modes::hexagon
