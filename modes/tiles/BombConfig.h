#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRead.h"
#include "engine/math/Vec3.h"
#include "gameplay/abilities/ExplosionConfig.h"
#include "gameplay/abilities/LayerNames.h"

namespace modes::tiles {

// One kind of bomb: its template, fuse, lifetime and blast.
struct BombConfig {
    std::string BombPrefab;            // template of the bomb object (a HunterBombView)
    float TimeBeforeExplosion = 1.5f;  // fuse, seconds from the first contact
    float BombLifetime = 10.0f;        // seconds after the drop an unexploded bomb is given back
    gameplay::abilities::ExplosionConfig ExplosionConfig;
};

// A hunter's bombs and reload.
struct BombShooterConfig {
    tiles::BombConfig BombConfig;
    engine::Vec3 BombSpawnOffset;  // from the drop point
    float MinReloadTime = 1.0f;    // seconds; uniform in Min..Max
    float MaxReloadTime = 2.0f;

    using LayerLookup = gameplay::abilities::LayerLookup;

    std::vector<std::string> Validate(const std::string& prefix) const;
    // Unreadable values keep their defaults and are reported under `prefix`; the caller
    // validates (the mode's Validate covers it).
    static BombShooterConfig FromJson(const engine::json::Json& json, const LayerLookup& layers, const std::string& prefix,
                                      std::vector<std::string>& problems);
};

}  // namespace modes::tiles
