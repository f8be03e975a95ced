#pragma once

#include <cstdint>
#include <functional>

namespace engine::physics {

// Slot index plus generation. A handle whose slot was freed (or reused) no longer matches
// the slot's generation, so calls on it are detectably stale. Generation 0 is never live.
template <typename Tag>
struct PhysicsHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return generation == 0; }
    constexpr std::uint64_t Key() const {
        return (static_cast<std::uint64_t>(index) << 32) | generation;
    }
    constexpr bool operator==(const PhysicsHandle&) const = default;
    constexpr bool operator<(const PhysicsHandle& o) const { return Key() < o.Key(); }
};

struct BodyTag;
struct ColliderTag;
struct JointTag;

using BodyId = PhysicsHandle<BodyTag>;
using ColliderId = PhysicsHandle<ColliderTag>;
using JointId = PhysicsHandle<JointTag>;

}  // namespace engine::physics

template <typename Tag>
struct std::hash<engine::physics::PhysicsHandle<Tag>> {
    std::size_t operator()(const engine::physics::PhysicsHandle<Tag>& h) const noexcept {
        return std::hash<std::uint64_t>{}(h.Key());
    }
};
