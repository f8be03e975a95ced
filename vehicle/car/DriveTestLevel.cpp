/*
 * Turns level JSON into a list of boxes, a spawn pose and camera settings. Load opens and parses
 * the file, then FromJson checks the fields and fills in defaults. Listed boxes come first and
 * generated ground tiles are appended after them, as ordinary static boxes. FlatPlane skips JSON
 * and builds the ground alone.
 */
#include "vehicle/car/DriveTestLevel.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace vehicle {
namespace {

using nlohmann::json;

// Accepts exactly three numbers; a shorter or longer list, or a string among them, raises an error
// naming the source and field.
engine::Vec3 ReadVector(const json& v, const std::string& field, const std::string& source) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw std::runtime_error(source + ": " + field + " must be [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

}  // namespace

DriveTestLevel DriveTestLevel::FromJson(const json& root, const std::string& source) {
    DriveTestLevel level;
    // The root must be an object, but Boxes may be left out, which gives a level without listed
    // boxes.
    if (!root.is_object() || (root.contains("Boxes") && !root.at("Boxes").is_array()))
        throw std::runtime_error(source + ": Boxes must be a list");
    // A static empty array lets the reference below bind to either list without copying the JSON.
    static const json kNone = json::array();
    const json& boxes = root.contains("Boxes") ? root.at("Boxes") : kNone;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const json& b = boxes[i];
        const std::string field = "Boxes[" + std::to_string(i) + "].";
        LevelBox box;
        // Unnamed boxes are named by their index, so the third one becomes "box2".
        box.Name = b.value("Name", "box" + std::to_string(i));
        if (!b.contains("HalfExtents") || !b.contains("Position"))
            throw std::runtime_error(source + ": " + field + "HalfExtents and Position are required");
        box.HalfExtents = ReadVector(b.at("HalfExtents"), field + "HalfExtents", source);
        box.Position = ReadVector(b.at("Position"), field + "Position", source);
        if (b.contains("Rotation")) box.Rotation = engine::Quat::Euler(ReadVector(b.at("Rotation"), field + "Rotation", source));
        box.IsStatic = b.value("Static", true);
        box.Mass = b.value("Mass", box.Mass);
        // The default layer depends on Static, so that has to be read first: a dynamic box with no
        // Layer gets 0, a static one 10.
        box.Layer = b.value("Layer", box.IsStatic ? 10 : 0);  // "Ground" or "Default"
        if (b.contains("Color")) {
            const engine::Vec3 c = ReadVector(b.at("Color"), field + "Color", source);
            box.Color = {c.x, c.y, c.z, 1.0f};
        }
        // Mass is checked for dynamic boxes only. The negated comparison also rejects NaN, which
        // "Mass <= 0" would let through.
        if (!box.IsStatic && !(box.Mass > 0.0f)) throw std::runtime_error(source + ": " + field + "Mass must be above 0");
        level.Boxes.push_back(box);
    }
    if (root.contains("Ground")) {
        const json& g = root.at("Ground");
        // A Ground block without HalfSize falls back to 0 and is rejected below; leaving out the
        // whole block simply adds no ground.
        const float half = g.value("HalfSize", 0.0f);
        if (!(half > 0.0f) || !std::isfinite(half))
            throw std::runtime_error(source + ": Ground.HalfSize must be above 0 and finite");
        engine::Color color{0.42f, 0.5f, 0.38f, 1.0f};
        if (g.contains("Color")) {
            const engine::Vec3 c = ReadVector(g.at("Color"), "Ground.Color", source);
            color = {c.x, c.y, c.z, 1.0f};
        }
        level.AddGround(half, color);
    }
    if (root.contains("Spawn")) {
        const json& s = root.at("Spawn");
        if (s.contains("Position")) level.SpawnPosition = ReadVector(s.at("Position"), "Spawn.Position", source);
        level.SpawnYaw = s.value("Yaw", 0.0f);
    }
    if (root.contains("Camera")) {
        const json& c = root.at("Camera");
        // Passing the current value as the default keeps the built-in setting for each field the
        // block omits.
        level.Camera.Distance = c.value("Distance", level.Camera.Distance);
        level.Camera.Height = c.value("Height", level.Camera.Height);
        level.Camera.Sharpness = c.value("Sharpness", level.Camera.Sharpness);
    }
    return level;
}

DriveTestLevel DriveTestLevel::Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot be opened");
    json root;
    try {
        // Parse errors are rethrown as std::runtime_error with the path in front. FromJson is
        // called outside the try, so its own messages pass through unchanged.
        root = json::parse(in);
    } catch (const json::exception& error) {
        throw std::runtime_error(path.string() + ": not valid JSON: " + error.what());
    }
    return FromJson(root, path.string());
}

// The default half size of 300 gives 300 / 50 = 6 tiles a side, 36 in all.
DriveTestLevel DriveTestLevel::FlatPlane(float halfSize) {
    DriveTestLevel level;
    level.AddGround(halfSize);
    return level;
}

void DriveTestLevel::AddGround(float halfSize, engine::Color color) {
    constexpr float kMaxTileHalf = 50.0f;
    // Past 64 tiles a side the tiles grow instead, so a huge ground stays a bounded box count.
    constexpr float kMaxTilesPerSide = 64.0f;
    // Rounding up keeps a tile's half width at 50 m or less until the cap is reached, at a half
    // size of 3200. Clamping happens before the cast, so a huge size can't overflow the int. A
    // half size of 120 gives ceil(2.4) = 3 tiles a side, each with a half width of 40.
    const int perSide = static_cast<int>(std::clamp(std::ceil(halfSize / kMaxTileHalf), 1.0f, kMaxTilesPerSide));
    const float tileHalf = halfSize / static_cast<float>(perSide);
    for (int ix = 0; ix < perSide; ++ix) {
        for (int iz = 0; iz < perSide; ++iz) {
            LevelBox tile;
            tile.Name = "ground_" + std::to_string(ix) + "_" + std::to_string(iz);
            // A half height of 0.5 with the centre at -0.5 puts the top face at y = 0.
            tile.HalfExtents = {tileHalf, 0.5f, tileHalf};
            // Centres start one half width in from the edge and advance by a full tile: for a half
            // size of 120 they are -80, 0 and 80, so the tiles meet without gaps or overlap.
            tile.Position = {-halfSize + tileHalf * (2.0f * static_cast<float>(ix) + 1.0f), -0.5f,
                             -halfSize + tileHalf * (2.0f * static_cast<float>(iz) + 1.0f)};
            tile.Layer = 10;
            tile.Color = color;
            Boxes.push_back(tile);
        }
    }
}

}  // namespace vehicle
