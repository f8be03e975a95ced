/*
 * Builds curves split into a magnitude and a shape over times 0 to 1, whose product gives back the
 * wanted value. Linear and EaseInOut share Scaled, while FromCurve rescales the keys of an
 * authored curve.
 */
#include "vehicle/util/ValueCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vehicle::util {
namespace {

ValueCurve Scaled(float valueStart, float valueEnd, bool linear) {
    // From 50 to 200 the magnitude is 200 and the shape runs from 0.25 to 1. Two zero ends would
    // otherwise divide 0 by 0.
    const float m = std::max(valueStart, valueEnd);
    const float a = m == 0.0f ? 0.0f : valueStart / m;
    const float b = m == 0.0f ? 0.0f : valueEnd / m;
    return {m, linear ? AnimationCurve::Linear(0.0f, a, 1.0f, b) : AnimationCurve::EaseInOut(0.0f, a, 1.0f, b)};
}

}  // namespace

ValueCurve ValueCurve::Linear(float valueStart, float valueEnd) { return Scaled(valueStart, valueEnd, true); }

ValueCurve ValueCurve::EaseInOut(float valueStart, float valueEnd) { return Scaled(valueStart, valueEnd, false); }

ValueCurve ValueCurve::Constant(float value) { return {value, AnimationCurve::Constant(0.0f, 1.0f, 1.0f)}; }

ValueCurve ValueCurve::FromCurve(const AnimationCurve& curve) {
    const auto keys = curve.Keys();
    if (keys.empty()) return Constant(0.0f);
    float t0 = keys.front().time;
    float t1 = keys.front().time;
    float v0 = keys.front().value;
    float v1 = keys.front().value;
    for (const Keyframe& k : keys) {
        t0 = std::min(t0, k.time);
        t1 = std::max(t1, k.time);
        v0 = std::min(v0, k.value);
        v1 = std::max(v1, k.value);
    }
    // Leaving here for an all-zero curve keeps e above zero for the divisions below.
    if (v0 == 0.0f && v1 == 0.0f) return Constant(0.0f);
    const float e = std::max(std::fabs(v0), std::fabs(v1));
    const float s = std::fabs(v0) > std::fabs(v1) ? -1.0f : 1.0f;
    const float span = t1 - t0;
    std::vector<Keyframe> normalised;
    normalised.reserve(keys.size());
    for (Keyframe k : keys) {
        k.time = span == 0.0f ? 0.0f : (k.time - t0) / span;
        k.value = std::fabs(s * k.value / e);
        // Tangents are value over time, so they scale by span / e. Keys (2, -10) and (6, -40) give
        // s = -1, e = 40, span 4; a slope of -7.5 becomes 0.75, matching the rise from 0.25 to 1.
        // Weights are shares of the span and need no change.
        k.inTangent = k.inTangent * s * span / e;
        k.outTangent = k.outTangent * s * span / e;
        normalised.push_back(k);
    }
    return {s * e, AnimationCurve(std::move(normalised))};
}

}  // namespace vehicle::util
