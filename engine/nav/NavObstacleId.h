#pragma once

#include <cstdint>

namespace engine::nav {

// A runtime obstacle. The value carries the tile cache's salt, so a removed obstacle's id
// never matches a later one.
struct NavObstacleId {
    std::uint32_t value = 0;  // 0: none

    constexpr bool IsNone() const { return value == 0; }
    constexpr bool operator==(const NavObstacleId&) const = default;
};

}  // namespace engine::nav
