#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace vehicle {

struct LevelBox {
    std::string Name;
    engine::Vec3 HalfExtents{0.5f, 0.5f, 0.5f};
    engine::Vec3 Position;
    engine::Quat Rotation;
    bool IsStatic = true;
    float Mass = 50.0f;  // kg, dynamic boxes only
    int Layer = 10;  // "Ground"; props use 0 ("Default")
    engine::Color Color = engine::Color::Gray();
};

struct FollowCameraSettings {
    float Distance = 7.0f;   // m behind the car
    float Height = 3.0f;     // m above it
    float Sharpness = 5.0f;  // 1/s: how fast the camera catches up
};

// The drive-test level: boxes (the ground plane, a ramp, a slope, props), a spawn point
// and the follow camera, read from assets/scenes/drive_test.json.
struct DriveTestLevel {
    std::vector<LevelBox> Boxes;
    engine::Vec3 SpawnPosition{0.0f, 0.2f, 0.0f};
    float SpawnYaw = 0.0f;  // degrees
    FollowCameraSettings Camera;

    // Raises std::runtime_error naming the file and field.
    static DriveTestLevel Load(const std::filesystem::path& path);
    static DriveTestLevel FromJson(const nlohmann::json& json, const std::string& source);
    // Only the ground plane: the headless tests drive on it.
    static DriveTestLevel FlatPlane(float halfSize = 300.0f);
    // A flat ground of square tiles with its top at y = 0. Tiles stay small because
    // Bullet's ray test against a box loses centimetres on boxes hundreds of metres wide.
    void AddGround(float halfSize, engine::Color color = {0.42f, 0.5f, 0.38f, 1.0f});
};

}  // namespace vehicle
