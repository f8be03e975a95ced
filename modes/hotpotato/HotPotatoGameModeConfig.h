#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRead.h"
#include "engine/math/Vec3.h"

namespace modes::hotpotato {

// Hot potato's own settings: the fuse, the marker over the holder, passing and the bots'
// fleeing and chasing.
struct HotPotatoGameModeConfig {
    float BombExplosionTime = 15.0f;  // fuse length, s
    float GlobalTimerTime = 10.0f;    // the HUD timer shows in the fuse's last this many s
    float HotPotatoDamage = 999.0f;
    engine::Vec3 BombIconOffset{0.0f, 1.0f, 0.0f};
    engine::Vec3 BombIconPlayerOffset{0.0f, 1.0f, 0.0f};
    engine::Vec3 BombNormalScale{1.0f, 1.0f, 1.0f};
    engine::Vec3 BombPlayerScale{0.8f, 0.8f, 0.8f};
    float FearDistance = 25.0f;
    // Extent of the area bots roam in, centred on the origin (height from 0 up); no default.
    std::optional<engine::Vec3> MapSize;
    float ImmunityAfterTransferTime = 1.5f;
    float PlayerTargetChance = 0.5f;
    float BombToPlayerChance = 0.25f;

    // MapSize missing or negative, chances outside 0..1, negative times: each names its field.
    std::vector<std::string> Validate() const;
    // Reads the "HotPotato" fields of a mode configuration object; unreadable values keep
    // their defaults and are reported, then the Validate() findings follow.
    static HotPotatoGameModeConfig FromJson(const engine::json::Json& json, std::vector<std::string>& problems);
};

}  // namespace modes::hotpotato
