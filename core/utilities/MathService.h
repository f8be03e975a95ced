#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "core/utilities/Direction.h"
#include "core/utilities/RandomSource.h"
#include "engine/math/Vec3.h"

namespace core::utilities {

// One weighted entry of a random pick; Chance is a whole-number weight, negatives count as 0.
template <typename T>
struct RandomChanceConfig {
    int Chance = 0;
    T Config{};
};

struct MathService {
    // 20 log10(v) with v clamped to 0.00001..1 first: -100 dB for silence.
    static float GetDecibelsFromSliderValue(float sliderValue);
    static float GetSliderValueFromDecibels(float decibels);
    // Per component; min wins when min > max.
    static engine::Vec3 Clamp(const engine::Vec3& value, const engine::Vec3& min, const engine::Vec3& max);
    // Where `to` lies seen along `from` (both normalised; near-zero vectors count as zero),
    // with right = `from` turned +90 degrees about the vertical axis.
    static Direction GetRelativeDirection8(const engine::Vec3& from, const engine::Vec3& to);
    static Direction GetRelativeDirection4(const engine::Vec3& from, const engine::Vec3& to);
    // 0 for an empty list.
    static float Average(std::span<const float> values);

    template <typename T>
    static int IndexOf(std::span<const T> items, const T& item) {
        const auto found = std::find(items.begin(), items.end(), item);
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    }

    // Weighted pick over the chances: r uniform in [1, total], entry i owns (previous, sum].
    // An empty list picks nothing (-1); a total of 0 picks the first entry without drawing.
    static int GetRandomIndex(std::span<const int> chances, RandomSource& random);

    template <typename T>
    static const RandomChanceConfig<T>* GetRandomElement(std::span<const RandomChanceConfig<T>> entries,
                                                         RandomSource& random, int& index) {
        std::vector<int> chances;
        chances.reserve(entries.size());
        for (const auto& entry : entries) chances.push_back(entry.Chance);
        index = GetRandomIndex(chances, random);
        return index < 0 ? nullptr : &entries[static_cast<std::size_t>(index)];
    }
};

struct CommonExtensions {
    // A uniform random position, or nothing for an empty collection (the caller then does
    // nothing).
    static std::optional<std::size_t> GetRandomIndex(std::size_t count, RandomSource& random);

    template <typename T>
    static const T* GetRandom(std::span<const T> items, RandomSource& random) {
        const std::optional<std::size_t> index = GetRandomIndex(items.size(), random);
        return index ? &items[*index] : nullptr;
    }
    // Bit `layer` of `mask`; false outside 0..31.
    static bool Contains(unsigned mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }
};

}  // namespace core::utilities
