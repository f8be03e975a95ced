#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"
#include "vehicle/car/AccelerationConfig.h"
#include "vehicle/car/ArcadeEngine.h"
#include "vehicle/car/ArcadeTransmission.h"
#include "vehicle/car/CarTemplate.h"
#include "vehicle/car/HandlingConfig.h"
#include "vehicle/car/RaycastWheelConfig.h"
#include "vehicle/car/TuningRows.h"
#include "vehicle/tables/Database.h"

namespace vehicle {

struct SkidmarkSettings {
    float Width = 0.25f;    // m
    float Lifetime = 4.0f;  // s
};

// Everything that describes one car. Read-only at run time and shared by every car built
// from it; tuning swaps whole records, it never edits these.
struct ArcadeVehicleConfig {
    std::string Id;
    std::string DisplayName;
    std::string Rarity;
    CarTemplate Template;
    float Mass = 60.0f;                                // kg
    engine::Vec3 Gravity{0.0f, -9.81f, 0.0f};          // m/s²
    engine::Vec3 ForceOffset{0.0f, -0.2f, 0.2f};       // m, body frame, from the centre of mass
    std::uint32_t LayerMask = 0;                       // layers the wheel rays hit
    SkidmarkSettings Skidmark;
    HandlingConfig Handling;
    TractionConfig Traction;
    DragConfig Drag;
    ArcadeEngineConfig Engine;
    ArcadeTransmissionConfig Transmission;
    RaycastWheelConfig FrontWheelsConfig = [] { RaycastWheelConfig c; c.IsSteering = true; return c; }();
    RaycastWheelConfig RearWheelsConfig;

    std::shared_ptr<AccelerationTable> Acceleration;
    std::shared_ptr<BrakeTable> Brake;
    std::shared_ptr<FrontRestLengthTable> FrontRestLength;
    std::shared_ptr<RearRestLengthTable> RearRestLength;
    std::shared_ptr<BodyColorTable> BodyColor;
    std::shared_ptr<GlassColorTable> GlassColor;
    std::shared_ptr<WheelTable> Wheel;
    std::vector<std::shared_ptr<VisualTable>> Visuals;
    std::vector<std::shared_ptr<tables::Table>> CustomModifications;
    // Own the databases that group each tuning table with its store table.
    std::vector<std::shared_ptr<tables::Database>> Databases;

    // Every registered table in the tuning string's order.
    std::vector<std::shared_ptr<tables::Table>> AllTables() const;
    // Tables a player unlocks row by row: the wheel table, then the body-part tables.
    std::vector<std::shared_ptr<tables::Table>> UnlockableTables() const;
};

}  // namespace vehicle
