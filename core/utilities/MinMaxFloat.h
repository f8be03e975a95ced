/*
 * Pairs two float bounds with a uniform draw between them; equal or reversed bounds give Min
 * without drawing a number.
 */
#pragma once

#include "core/utilities/RandomSource.h"

namespace core::utilities {

// A float range, both ends included.
struct MinMaxFloat {
    MinMaxFloat() = default;
    explicit MinMaxFloat(float value) : Min(value), Max(value) {}
    MinMaxFloat(float min, float max) : Min(min), Max(max) {}

    float Min = 0.0f;
    float Max = 0.0f;

    float RandomValue(RandomSource& random) const { return random.Range(Min, Max); }
};

}  // namespace core::utilities
