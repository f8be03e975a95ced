/*
 * Shared JSON readers for the ability configs. They report trouble by appending to the caller's
 * problem list instead of throwing for a wrong type, so one load can collect many problems. A
 * missing member is not a problem: numbers and flags stay untouched, a vector takes its fallback
 * and a mask becomes 0. The number and flag readers append the key to the field name, whereas the
 * mask and vector readers expect the full name.
 */
#include "gameplay/abilities/LayerNames.h"

#include <spdlog/fmt/fmt.h>

namespace gameplay::abilities {

std::uint32_t ReadLayerMask(const engine::json::Json& json, const std::string& field, const LayerLookup& layers,
                            std::vector<std::string>& problems) {
    if (!json.is_array()) {
        problems.push_back(fmt::format("{}: must be an array of layer names", field));
        return 0;
    }
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < json.size(); ++i) {
        // An entry that is not a string, or an empty lookup, becomes -1 and so takes the same path
        // as an unknown name.
        const int layer = json[i].is_string() && layers ? layers(json[i].get<std::string>()) : -1;
        // The mask has 32 bits, and shifting by 32 or more would be undefined, so only indices 0
        // to 31 may reach the shift.
        if (layer < 0 || layer > 31) {
            problems.push_back(fmt::format("{}[{}] = {}: not a layer name", field, i, json[i].dump()));
            // A bad entry is skipped and the rest still count, so the returned mask can be
            // partial.
            continue;
        }
        // Layers 3 and 5 give 8 | 32 = 40; naming a layer twice changes nothing.
        mask |= 1u << static_cast<unsigned>(layer);
    }
    return mask;
}

std::uint32_t ReadLayerMask(const engine::json::Json& object, std::string_view key, const std::string& field,
                            const LayerLookup& layers, std::vector<std::string>& problems) {
    const engine::json::Json* value = engine::json::FindMember(object, key);
    return value != nullptr ? ReadLayerMask(*value, field, layers, problems) : 0;
}

bool RequireObject(const engine::json::Json& json, const std::string& field, std::vector<std::string>& problems) {
    if (json.is_object()) return true;
    problems.push_back(fmt::format("{}: must be an object", field));
    return false;
}

void ReadNumber(const engine::json::Json& object, std::string_view key, float& value, const std::string& field,
                std::vector<std::string>& problems) {
    const engine::json::Json* member = engine::json::FindMember(object, key);
    if (member == nullptr) return;
    if (member->is_number()) value = member->get<float>();
    else problems.push_back(fmt::format("{}.{}: must be a number", field, key));
}

void ReadFlag(const engine::json::Json& object, std::string_view key, bool& value, const std::string& field,
              std::vector<std::string>& problems) {
    const engine::json::Json* member = engine::json::FindMember(object, key);
    if (member == nullptr) return;
    if (member->is_boolean()) value = member->get<bool>();
    else problems.push_back(fmt::format("{}.{}: must be true or false", field, key));
}

engine::Vec3 ReadVec3(const engine::json::Json& object, std::string_view key, const engine::Vec3& fallback,
                      const std::string& field, std::vector<std::string>& problems) {
    const engine::json::Json* value = engine::json::FindMember(object, key);
    if (value == nullptr) return fallback;
    // The order matters: the array and size checks must come first, because indexing a const JSON
    // array past its end is undefined.
    if (!value->is_array() || value->size() != 3 || !(*value)[0].is_number() || !(*value)[1].is_number() ||
        !(*value)[2].is_number()) {
        problems.push_back(fmt::format("{}: must be [x, y, z]", field));
        return fallback;
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
}

}  // namespace gameplay::abilities
