#pragma once

#include <cstdint>
#include <random>

#include "engine/math/Vec2.h"

namespace core::utilities {

// The game's seedable random numbers (the command line's --seed fixes a run). One instance
// in the global scope; tests make their own.
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 5489u) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // Uniform in [min, max], both included; min when max < min.
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max)(engine_);
    }
    // Uniform in [min, max], both included; min when max <= min.
    float Range(float min, float max) {
        if (!(max > min)) return min;
        const float unit = static_cast<float>(engine_() - std::mt19937::min()) /
                           static_cast<float>(std::mt19937::max() - std::mt19937::min());
        return min + (max - min) * unit;
    }

    // Uniform over the unit disc (edge included), by rejection from the square.
    engine::Vec2 InsideUnitCircle() {
        for (;;) {
            const engine::Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            if (p.x * p.x + p.y * p.y <= 1.0f) return p;
        }
    }

private:
    std::mt19937 engine_;
};

}  // namespace core::utilities
