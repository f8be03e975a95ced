#pragma once

#include <cstdint>

namespace engine::tween {

// A slot index plus the slot's generation when the tween was made: a killed tween's id
// stops matching as soon as its slot is released, so a stale id is detectably dead.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no tween

    constexpr bool IsNone() const { return generation == 0; }
    constexpr bool operator==(const TweenId&) const = default;
};

}  // namespace engine::tween
