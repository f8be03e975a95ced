/*
 * Turns a primitive shape's name into its enum value by a linear search through a fixed
 * compile-time table.
 */
#include "engine/world/PrimitiveNames.h"

#include <array>
#include <utility>

namespace engine::world {

std::optional<render::PrimitiveType> PrimitiveFromName(std::string_view name) {
    using render::PrimitiveType;
    static constexpr std::array<std::pair<std::string_view, PrimitiveType>, 6> kNames{{
        {"Box", PrimitiveType::Box},
        {"Cylinder", PrimitiveType::Cylinder},
        {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule},
        {"HexagonPrism", PrimitiveType::HexagonPrism},
        {"Plane", PrimitiveType::Plane},
    }};
    // The match is exact and case-sensitive, so "box" or an empty name falls through to nullopt.
    for (const auto& [text, type] : kNames) {
        if (text == name) return type;
    }
    return std::nullopt;
}

}  // namespace engine::world
