#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRead.h"
#include "engine/math/Vec3.h"

namespace gameplay::abilities {

// Turns a layer name into its index (-1 when unknown); the scene's physics answers.
using LayerLookup = std::function<int(std::string_view)>;

// A mask written as an array of layer names; unknown names and non-strings are problems.
std::uint32_t ReadLayerMask(const engine::json::Json& json, const std::string& field, const LayerLookup& layers,
                            std::vector<std::string>& problems);
// The same for the member `key` of `object`; 0 when it is missing.
std::uint32_t ReadLayerMask(const engine::json::Json& object, std::string_view key, const std::string& field,
                            const LayerLookup& layers, std::vector<std::string>& problems);
// False, with a problem, when `json` is not an object.
bool RequireObject(const engine::json::Json& json, const std::string& field, std::vector<std::string>& problems);
// The member `key` of `object` into `value`, left as it is when missing; a value of another
// type is a problem on "field.key".
void ReadNumber(const engine::json::Json& object, std::string_view key, float& value, const std::string& field,
                std::vector<std::string>& problems);
void ReadFlag(const engine::json::Json& object, std::string_view key, bool& value, const std::string& field,
              std::vector<std::string>& problems);
// The member `key` as [x, y, z], or the fallback when missing; a malformed value is a problem.
engine::Vec3 ReadVec3(const engine::json::Json& object, std::string_view key, const engine::Vec3& fallback,
                      const std::string& field, std::vector<std::string>& problems);

}  // namespace gameplay::abilities
