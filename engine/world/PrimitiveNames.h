#pragma once

#include <optional>
#include <string_view>

#include "engine/render/Primitives.h"

namespace engine::world {

// "Box", "Cylinder", "Sphere", "Capsule", "HexagonPrism", "Plane".
std::optional<render::PrimitiveType> PrimitiveFromName(std::string_view name);

}  // namespace engine::world
