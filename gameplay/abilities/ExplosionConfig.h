#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRead.h"
#include "engine/math/Vec3.h"
#include "gameplay/abilities/LayerNames.h"

namespace gameplay::abilities {

// One explosion in the world (the tank's shell, a hunter's bomb): what it throws and
// damages, its look, and the crater it may leave in the navigation mesh.
struct ExplosionConfig {
    // Layers searched for bodies to throw or cars to damage.
    std::uint32_t BreakableLayerMask = 0;
    // Template of the effect copied for each explosion; empty where the user brings its own.
    std::string ExplosionTemplate;
    // Scale of the blast effect left where it went off.
    engine::Vec3 ExplosionScale{1.0f, 1.0f, 1.0f};
    // Seconds the explosion stays alive (its effect with it).
    float ExplosionDuration = 1.25f;
    // Search and throw radius, metres.
    float ExplosionRadius = 10.0f;
    // Impulse given to bodies at the centre, falling off to 0 at the radius.
    float ExplosionForce = 20000.0f;
    // Leave an obstacle in the navigation mesh at the centre.
    bool DoesBreakNavMesh = true;
    // Template placed at the centre as the crater's marker; empty for none.
    std::string ObstacleTemplate;
    // The obstacle's box in the navigation mesh, metres (x, y, z).
    engine::Vec3 NavMeshDestructionSize{0.0f, 0.0f, 0.0f};
    bool DoesDamage = false;
    // Damage per car collider in the radius.
    float Damage = 0.0f;

    // Ranges every explosion needs; a user that breaks the navigation mesh checks its size.
    std::vector<std::string> Validate(const std::string& field = "ExplosionConfig") const;
    // `layers` turns the mask's layer names into bits. Missing fields keep their defaults;
    // the owner's Validate covers the ranges.
    static ExplosionConfig FromJson(const engine::json::Json& json, const std::string& field, const LayerLookup& layers,
                                    std::vector<std::string>& problems);
};

}  // namespace gameplay::abilities
