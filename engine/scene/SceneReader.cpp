/*
 * Turns JSON scene and template files into detached trees of objects, which SceneManager then
 * places and wakes. ReadObject makes one object, applies its fields and comes back through
 * ReadChildren for each child, so a tree grows from the top down. A "template" key starts a nested
 * reader, and the outer node's fields are applied over its result. Bad data is logged with its
 * place in the file and skipped, so the rest is still read.
 */
#include "engine/scene/SceneReader.h"

#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

#include "engine/scene/SceneManager.h"

namespace engine::scene {

namespace {

// A template that uses itself would recurse without end. From Instantiate, readers at depth 1 to
// 16 nest; the last refuses another template and makes an empty object.
constexpr int kMaxTemplateDepth = 16;

// Types are checked before each get, so wrong data gives nullopt and not an exception. contains
// comes before [], which on a const object requires the key to exist.
std::optional<Vec3> ReadVec3(const nlohmann::json& v) {
    if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
        return Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    if (v.is_object() && v.contains("x") && v.contains("y") && v.contains("z") && v["x"].is_number() &&
        v["y"].is_number() && v["z"].is_number())
        return Vec3{v["x"].get<float>(), v["y"].get<float>(), v["z"].get<float>()};
    return std::nullopt;
}

// The form decides the meaning: [0, 90, 0] is Euler degrees, four numbers or an object with "w" a
// quaternion, scaled to unit length (w 2 with x, y, z 0 gives w 1). "w" is tested before the Euler
// case because ReadVec3 would ignore it.
std::optional<Quat> ReadRotation(const nlohmann::json& v) {
    if (v.is_array() && v.size() == 4) {
        for (const auto& n : v) {
            if (!n.is_number()) return std::nullopt;
        }
        return Quat{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()}.Normalized();
    }
    if (v.is_object() && v.contains("w")) {
        const auto xyz = ReadVec3(v);
        if (!xyz || !v["w"].is_number()) return std::nullopt;
        return Quat{xyz->x, xyz->y, xyz->z, v["w"].get<float>()}.Normalized();
    }
    if (const auto euler = ReadVec3(v)) return Quat::Euler(*euler);
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> SceneReader::ReadFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "file not found: " + path.string();
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; broken text comes back as a discarded value.
    // `error` is written only on failure.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
        error = "not valid JSON: " + path.string();
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object: " + path.string();
        return std::nullopt;
    }
    return parsed;
}

// Returns null only when the node is not a JSON object. The template's root is built first, under
// the same parent, and this node's fields go on top: a name or position replaces the template's,
// while children are added beside its own. If the template cannot be used, an empty object takes
// its place so the node's other fields still count.
GameObject* SceneReader::ReadObject(const nlohmann::json& node, GameObject* detachedParent, const std::string& where) {
    if (!node.is_object()) {
        spdlog::error("{}: {}: an object must be a JSON object; skipped", file_, where);
        return nullptr;
    }
    GameObject* object = nullptr;
    if (const auto it = node.find("template"); it != node.end()) {
        std::string error;
        const nlohmann::json* templateJson = nullptr;
        if (!it->is_string()) {
            error = "\"template\" must be a name";
        } else if (templateDepth_ >= kMaxTemplateDepth) {
            error = "templates nested deeper than " + std::to_string(kMaxTemplateDepth) + " (a template using itself?)";
        } else {
            templateJson = manager_.TemplateJson(it->get<std::string>(), error);
        }
        if (templateJson) {
            const std::string templateName = it->get<std::string>();
            SceneReader templateReader(manager_, manager_.Assets().TemplatePath(templateName).string(),
                                       templateDepth_ + 1);
            object = templateReader.ReadObject(*templateJson, detachedParent, "template '" + templateName + "'");
        } else {
            spdlog::error("{}: {}: {}; made an empty object instead", file_, where, error);
        }
    }
    if (!object) object = &manager_.CreateDetached("GameObject", detachedParent);
    ReadFields(*object, node, where);
    return object;
}

// A missing key leaves the value alone, which is how a node keeps what its template set. The name
// is read first because later messages quote it.
void SceneReader::ReadFields(GameObject& object, const nlohmann::json& node, const std::string& where) {
    if (const auto it = node.find("name"); it != node.end()) {
        if (it->is_string()) object.SetName(it->get<std::string>());
        else spdlog::error("{}: {}.name: must be a string", file_, where);
    }
    const std::string here = where + " '" + object.Name() + "'";
    if (const auto it = node.find("tag"); it != node.end()) {
        if (it->is_string()) object.SetTag(it->get<std::string>());
        else spdlog::error("{}: {}.tag: must be a string", file_, here);
    }
    if (const auto it = node.find("layer"); it != node.end()) {
        // Read as long long before the range test, so 4294967297 is refused and not cut down to 1
        // by an int. A fraction, even 3.0, is refused as well.
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() < GameObject::kLayerCount)
            object.SetLayer(it->get<int>());
        else spdlog::error("{}: {}.layer: {} is not a whole number in 0..31", file_, here, it->dump());
    }
    if (const auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean()) object.activeSelf_ = it->get<bool>();
        else spdlog::error("{}: {}.active: must be true or false", file_, here);
    }
    if (const auto it = node.find("transform"); it != node.end()) ReadTransform(object, *it, here);
    if (const auto it = node.find("components"); it != node.end()) ReadComponents(object, *it, here);
    if (const auto it = node.find("children"); it != node.end()) ReadChildren(object, *it, here);
}

void SceneReader::ReadTransform(GameObject& object, const nlohmann::json& node, const std::string& where) {
    if (!node.is_object()) {
        spdlog::error("{}: {}.transform: must be a JSON object", file_, where);
        return;
    }
    Transform& t = object.GetTransform();
    if (const auto it = node.find("position"); it != node.end()) {
        if (const auto v = ReadVec3(*it)) t.SetLocalPosition(*v);
        else spdlog::error("{}: {}.transform.position: must be [x, y, z]", file_, where);
    }
    if (const auto it = node.find("rotation"); it != node.end()) {
        if (const auto q = ReadRotation(*it)) t.SetLocalRotation(*q);
        else spdlog::error("{}: {}.transform.rotation: must be Euler degrees [x, y, z] or [x, y, z, w]", file_, where);
    }
    if (const auto it = node.find("scale"); it != node.end()) {
        if (const auto v = ReadVec3(*it)) t.SetLocalScale(*v);
        else spdlog::error("{}: {}.transform.scale: must be [x, y, z]", file_, where);
    }
}

void SceneReader::ReadComponents(GameObject& object, const nlohmann::json& list, const std::string& where) {
    if (!list.is_array()) {
        spdlog::error("{}: {}.components: must be a list", file_, where);
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const auto typeIt = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || typeIt == entry.end() || !typeIt->is_string()) {
            spdlog::error("{}: {}.components[{}]: needs a \"type\" name; skipped", file_, where, i);
            continue;
        }
        const std::string type = typeIt->get<std::string>();
        const ComponentRegistry::Factory* factory = manager_.Registry().Find(type);
        if (!factory) {
            spdlog::error("{}: {}.components[{}]: unknown component type '{}'; skipped", file_, where, i, type);
            continue;
        }
        try {
            // A factory that throws on bad fields costs this entry alone; the loop goes on.
            // enabled_ is written directly, without SetComponentEnabled, because the object is
            // still detached and no hook is due.
            Component& component = (*factory)(object, entry);
            component.typeName_ = type;
            if (const auto enabled = entry.find("enabled"); enabled != entry.end() && enabled->is_boolean())
                component.enabled_ = enabled->get<bool>();
        } catch (const std::exception& e) {
            spdlog::error("{}: {}.components[{}] '{}': bad fields: {}", file_, where, i, type, e.what());
        }
    }
}

// The result of ReadObject is not needed, since CreateDetached has already linked the child to
// `object`. `where` grows with each level, for example to "objects[0] 'Level'.children[2]", so a
// message points at the exact entry.
void SceneReader::ReadChildren(GameObject& object, const nlohmann::json& list, const std::string& where) {
    if (!list.is_array()) {
        spdlog::error("{}: {}.children: must be a list", file_, where);
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadObject(list[i], &object, where + ".children[" + std::to_string(i) + "]");
    }
}

}  // namespace engine::scene
