#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRead.h"

namespace gameplay::abilities {

// Turns a layer name into its index (-1 when unknown); the scene's physics answers.
using LayerLookup = std::function<int(std::string_view)>;

// A mask written as an array of layer names; unknown names and non-strings are problems.
std::uint32_t ReadLayerMask(const engine::json::Json& json, const std::string& field, const LayerLookup& layers,
                            std::vector<std::string>& problems);

}  // namespace gameplay::abilities
