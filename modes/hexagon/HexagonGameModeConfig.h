#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRead.h"
#include "engine/math/Color.h"
#include "gameplay/abilities/JumpConfig.h"
#include "gameplay/abilities/LayerNames.h"

namespace modes::hexagon {

// Hexagon's own settings (the "Hexagon" member of its mode configuration). Layer masks are
// written as lists of layer names.
struct HexagonGameModeConfig {
    std::uint32_t RespawnGroundLayerMask = 0;  // the tiles, for the revive's landing test
    float RoundDuration = 15.0f;               // seconds; at its end one ring goes
    engine::Color ZoneShrinkColor{1.0f, 0.0f, 1.0f, 1.0f};
    float StartVelocity = 3.0f;  // m/s along the car's forward axis on joining and revive
    std::uint32_t GroundLayerMask = 0;  // the bots' ground rays
    float BotMaxDistanceFromCenterPerCircle = 7.0f;
    float BotOffsetFromMapEdge = 10.0f;
    float GroundCheckRayOffset = 5.0f;
    float DirectionChangeRayOffset = 10.0f;
    float GroundCheckRayLength = 5.0f;
    gameplay::abilities::JumpConfig BotJumpConfig;  // should clear one missing tile

    using LayerLookup = gameplay::abilities::LayerLookup;

    std::vector<std::string> Validate() const;
    // Unreadable values keep their defaults and are reported; Validate() findings follow.
    static HexagonGameModeConfig FromJson(const engine::json::Json& json, const LayerLookup& layers,
                                          std::vector<std::string>& problems);
};

}  // namespace modes::hexagon
