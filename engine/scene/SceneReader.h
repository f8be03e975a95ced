#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::scene {

class GameObject;
class SceneManager;

// Builds objects (not yet live) from the JSON of a scene or template file:
//   { "name": "Car", "tag": "Player", "layer": 8, "active": true,
//     "transform": { "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "Spinner", "enabled": true, "speed": 90 } ],
//     "children": [ ... ] }
// "template": "Name" makes the object from templates/Name.json and then applies the fields
// given next to it (components and children are added). Rotation is Euler degrees [x, y, z]
// or a quaternion [x, y, z, w]. A scene file is { "objects": [ ... ] }. Bad fields and
// unknown component types are logged with the file and the object's place and skipped;
// the object is still made.
class SceneReader {
public:
    // `templateDepth` counts the templates being read around this file, to stop a cycle.
    SceneReader(SceneManager& manager, std::string file, int templateDepth = 0)
        : manager_(manager), file_(std::move(file)), templateDepth_(templateDepth) {}

    // Null only when `node` is not a JSON object.
    GameObject* ReadObject(const nlohmann::json& node, GameObject* detachedParent, const std::string& where);

    // The parsed file, or nullopt with `error` naming the path and the problem.
    static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& path, std::string& error);

private:
    void ReadFields(GameObject& object, const nlohmann::json& node, const std::string& where);
    void ReadTransform(GameObject& object, const nlohmann::json& node, const std::string& where);
    void ReadComponents(GameObject& object, const nlohmann::json& list, const std::string& where);
    void ReadChildren(GameObject& object, const nlohmann::json& list, const std::string& where);

    SceneManager& manager_;
    std::string file_;
    int templateDepth_;
};

}  // namespace engine::scene
