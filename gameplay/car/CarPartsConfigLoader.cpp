/*
 * Turns the JSON assets under config/ into validated health and destruction settings. LoadHealth
 * and LoadDestruction open files by asset id and pass the parsed JSON to ReadHealth and
 * ReadDestruction, which start from a default-built config, overwrite the members present and
 * validate last. A std::invalid_argument or JSON exception from that step is rethrown as
 * std::runtime_error with the asset ids in front. ReadFile's own runtime_error already names its
 * file and passes those handlers unchanged.
 */
#include "gameplay/car/CarPartsConfigLoader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace gameplay::car {

namespace {

template <typename T>
void Read(const nlohmann::json& json, const char* key, T& into) {
    // An absent key keeps the default, but a key that is present with null or text for a number
    // makes get throw.
    if (json.contains(key)) into = json.at(key).get<T>();
}

bool PlainId(const std::string& id) {
    // all_of is true for an empty string, hence the separate test. The cast matters because
    // isalnum is undefined for negative char values. Dots and slashes fail, so "../x" is refused.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

core::utilities::Direction ReadSide(const std::string& side, const std::string& field) {
    using core::utilities::Direction;
    // The match is exact and case-sensitive: "front" throws.
    if (side == "Front") return Direction::Front;
    if (side == "Rear") return Direction::Rear;
    if (side == "Left") return Direction::Left;
    if (side == "Right") return Direction::Right;
    throw std::invalid_argument(field + ".Side must be Front, Rear, Left or Right, not '" + side + "'");
}

void ReadVec3(const nlohmann::json& json, const char* key, engine::Vec3& into) {
    if (!json.contains(key)) return;
    const auto& value = json.at(key);
    if (!value.is_array() || value.size() != 3) throw std::invalid_argument(std::string(key) + " must be [x, y, z]");
    into = engine::Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

}  // namespace

CarDestructionConfig CarPartsConfigLoader::ReadDestruction(const nlohmann::json& forces, const nlohmann::json& car) {
    CarDestructionConfig config;
    // Anything but an object, such as null or a list, leaves the forces at their defaults.
    if (forces.is_object()) {
        Read(forces, "PartBreakForce", config.PartBreakForce);
        Read(forces, "PartDestructionChance", config.PartDestructionChance);
        Read(forces, "ExplosionForce", config.ExplosionForce);
        Read(forces, "ExplosionTorque", config.ExplosionTorque);
        Read(forces, "PartExplosionForce", config.PartExplosionForce);
        Read(forces, "CarHideTime", config.CarHideTime);
        Read(forces, "BlastRadius", config.BlastRadius);
        Read(forces, "BlastForce", config.BlastForce);
        Read(forces, "DestructionParticles", config.DestructionParticles);
    }
    if (car.is_object() && car.contains("BreakablePanels")) {
        const auto& panels = car.at("BreakablePanels");
        if (!panels.is_array()) throw std::invalid_argument("BreakablePanels must be a list");
        for (std::size_t i = 0; i < panels.size(); ++i) {
            // Names the entry in errors by its zero-based index: a bad side on the second panel
            // reports "BreakablePanels[1].Side".
            const std::string field = "BreakablePanels[" + std::to_string(i) + "]";
            BreakablePanelConfig panel;
            // A missing Side counts as Front; an entry that is not an object makes value() throw.
            panel.Side = ReadSide(panels[i].value("Side", std::string("Front")), field);
            Read(panels[i], "HealthShare", panel.HealthShare);
            Read(panels[i], "Mass", panel.Mass);
            ReadVec3(panels[i], "LocalPosition", panel.LocalPosition);
            ReadVec3(panels[i], "HalfExtents", panel.HalfExtents);
            config.Panels.push_back(panel);
        }
    }
    // Runs once the forces and panels are both in, so the check sees the finished config.
    config.Validate();
    return config;
}

CarDestructionConfig CarPartsConfigLoader::LoadDestruction(const std::string& destructionId, const std::string& carId) const {
    try {
        // An empty id must not reach ReadFile, which would reject it; the empty object stands for
        // "no overrides".
        const nlohmann::json forces = destructionId.empty() ? nlohmann::json::object() : ReadFile("destruction", destructionId);
        const nlohmann::json car = carId.empty() ? nlohmann::json::object() : ReadFile("cars", carId);
        return ReadDestruction(forces, car);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error("destruction/" + destructionId + " of " + carId + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("destruction/" + destructionId + " of " + carId + ": " + e.what());
    }
}

HealthConfig CarPartsConfigLoader::ReadHealth(const nlohmann::json& json) {
    HealthConfig config;
    Read(json, "StartingHealth", config.StartingHealth);
    Read(json, "MaxHealth", config.MaxHealth);
    Read(json, "MinHealth", config.MinHealth);
    Read(json, "IsVulnerableOnStart", config.IsVulnerableOnStart);
    Read(json, "InvulnerabilityTime", config.InvulnerabilityTime);
    // Validated after all the reads because the limits depend on each other: {"MaxHealth": 50}
    // alone leaves StartingHealth at 100, above the maximum, and throws.
    config.Validate();
    return config;
}

nlohmann::json CarPartsConfigLoader::ReadFile(const std::string& folder, const std::string& id) const {
    // Ids come from data files: only plain names, never a path.
    if (!PlainId(id)) throw std::runtime_error(folder + ": '" + id + "' is not a plain asset id");
    const std::filesystem::path path = root_ / "config" / folder / (id + ".json");
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    try {
        // Malformed text is caught here so that the error carries the full path.
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

HealthConfig CarPartsConfigLoader::LoadHealth(const std::string& id) const {
    if (id.empty()) return {};
    try {
        return ReadHealth(ReadFile("health", id));
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error("health/" + id + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("health/" + id + ": " + e.what());
    }
}

}  // namespace gameplay::car
