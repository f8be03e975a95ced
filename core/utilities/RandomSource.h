#pragma once

#include <cstdint>
#include <random>

#include "engine/math/Color.h"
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

    // Hue, saturation and value each uniform in [0, 1], alpha 1.
    engine::Color ColorHSV() {
        const float h = Range(0.0f, 1.0f);
        const float s = Range(0.0f, 1.0f);
        const float v = Range(0.0f, 1.0f);
        const float sector = h * 6.0f;
        const int i = static_cast<int>(sector) % 6;
        const float f = sector - static_cast<float>(static_cast<int>(sector));
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (i) {
            case 0: return {v, t, p, 1.0f};
            case 1: return {q, v, p, 1.0f};
            case 2: return {p, v, t, 1.0f};
            case 3: return {p, q, v, 1.0f};
            case 4: return {t, p, v, 1.0f};
            default: return {v, p, q, 1.0f};
        }
    }

private:
    std::mt19937 engine_;
};

}  // namespace core::utilities
