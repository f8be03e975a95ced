/*
 * Converts volume sliders to decibels and back, sorts directions into sectors and makes weighted
 * or uniform random picks. Both direction functions rest on Align, which reduces two vectors to a
 * forward and a sideways cosine that are then compared with fixed thresholds. The picks draw from
 * the RandomSource passed in and so advance its state.
 */
#include "core/utilities/MathService.h"

#include <cmath>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "engine/math/Quat.h"

namespace core::utilities {
namespace {

engine::Vec3 NormalizedOrZero(const engine::Vec3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector makes both dot products in Align zero, so the direction comes out as None.
    if (length <= 0.00001f) return {};
    return {v.x / length, v.y / length, v.z / length};
}

struct Alignment {
    float forward;
    float side;
};

Alignment Align(const engine::Vec3& from, const engine::Vec3& to) {
    const engine::Vec3 f = NormalizedOrZero(from);
    const engine::Vec3 t = NormalizedOrZero(to);
    const engine::Vec3 right = engine::Quat::Euler(0.0f, 90.0f, 0.0f) * f;
    return {engine::Dot(f, t), engine::Dot(t, right)};
}

}  // namespace

float MathService::GetDecibelsFromSliderValue(float sliderValue) {
    // NaN is caught first because clamp would let it through, and the lower bound keeps log10 away
    // from zero. A slider at 0.5 gives about -6 dB.
    const float clamped = std::isnan(sliderValue) ? 0.00001f : std::clamp(sliderValue, 0.00001f, 1.0f);
    return 20.0f * std::log10(clamped);
}

// The result is not clamped: -20 dB gives 0.1, but positive decibels give more than 1.
float MathService::GetSliderValueFromDecibels(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

engine::Vec3 MathService::Clamp(const engine::Vec3& value, const engine::Vec3& min, const engine::Vec3& max) {
    auto component = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    return {component(value.x, min.x, max.x), component(value.y, min.y, max.y), component(value.z, min.z, max.z)};
}

Direction MathService::GetRelativeDirection8(const engine::Vec3& from, const engine::Vec3& to) {
    const Alignment a = Align(from, to);
    // The straight directions go first and reach about 26 degrees to either side. At 45 degrees to
    // the right both values are about 0.71, which falls through to FrontRight.
    if (a.forward > 0.9f) return Direction::Front;
    if (a.forward < -0.9f) return Direction::Rear;
    if (a.side > 0.9f) return Direction::Right;
    if (a.side < -0.9f) return Direction::Left;
    if (a.side > 0.0f) {
        if (a.forward > 0.33f) return Direction::FrontRight;
        if (a.forward < -0.33f) return Direction::RearRight;
    } else {
        if (a.forward > 0.33f) return Direction::FrontLeft;
        if (a.forward < -0.33f) return Direction::RearLeft;
    }
    // Two level vectors do not get here, since a side value within 0.9 leaves a forward part of at
    // least 0.43. It takes a near-zero or steeply tilted vector.
    return Direction::None;
}

Direction MathService::GetRelativeDirection4(const engine::Vec3& from, const engine::Vec3& to) {
    const Alignment a = Align(from, to);
    // 0.7 lies just below the cosine of 45 degrees, so level vectors find no gap between sectors;
    // on a diagonal, front or rear wins by being tested first.
    if (a.forward > 0.7f) return Direction::Front;
    if (a.forward < -0.7f) return Direction::Rear;
    if (a.side > 0.7f) return Direction::Right;
    if (a.side < -0.7f) return Direction::Left;
    return Direction::None;
}

float MathService::Average(std::span<const float> values) {
    if (values.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : values) sum += v;
    return static_cast<float>(sum / static_cast<double>(values.size()));
}

int MathService::GetRandomIndex(std::span<const int> chances, RandomSource& random) {
    if (chances.empty()) {
        spdlog::warn("Weighted random pick from an empty list: nothing picked");
        return -1;
    }
    std::int64_t total = 0;
    for (int chance : chances) total += chance > 0 ? chance : 0;
    if (total <= 0) return 0;
    // Totals beyond the int range only come from broken data; the draw stays within int.
    const std::int64_t clampedTotal = std::min<std::int64_t>(total, 2147483647);
    // Chances 2, 0, 3 give r in 1..5: 1 and 2 pick entry 0, 3 to 5 pick entry 2. Entry 1 cannot
    // win because it adds nothing to the sum.
    const std::int64_t r = random.Range(1, static_cast<int>(clampedTotal));
    std::int64_t cumulative = 0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        cumulative += chances[i] > 0 ? chances[i] : 0;
        if (r <= cumulative) return static_cast<int>(i);
    }
    return 0;
}

std::optional<std::size_t> CommonExtensions::GetRandomIndex(std::size_t count, RandomSource& random) {
    if (count == 0) {
        spdlog::warn("Random pick from an empty collection: nothing picked");
        return std::nullopt;
    }
    // Range includes both ends, hence the minus one. The count is capped first so that it fits an
    // int.
    return static_cast<std::size_t>(random.Range(0, static_cast<int>(std::min<std::size_t>(count, 2147483647u) - 1)));
}

}  // namespace core::utilities
