#pragma once

#include "engine/math/Vec3.h"

namespace gameplay::match {

enum class SpawningMode { None = 0, PresetPoints = 1, Circle = 2 };

// Where cars start; the exact class picks the spawn point provider.
class BaseSpawningModeConfig {
public:
    virtual ~BaseSpawningModeConfig() = default;
    virtual SpawningMode Mode() const = 0;

    bool EnablePlayerExclusiveSpawnPoint = false;
    // Index of the point reserved for the player.
    int PlayerSpawnPointIndex = 0;
};

class CircleSpawningConfig : public BaseSpawningModeConfig {
public:
    SpawningMode Mode() const override { return SpawningMode::Circle; }
    engine::Vec3 CircleCenterPosition;
    float SpawningCircleRadius = 15.0f;
};

class PresetPointsSpawningModeConfig : public BaseSpawningModeConfig {
public:
    SpawningMode Mode() const override { return SpawningMode::PresetPoints; }
};

}  // namespace gameplay::match
