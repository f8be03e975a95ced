/*
 * Evaluates keyframed curves by cubic interpolation between neighbouring keys. The factories and
 * the constructor deliver keys in time order, which Evaluate relies on to handle the ends and find
 * the segment around a time. EvaluateSegment then uses the Hermite form, or solves a Bezier when a
 * facing handle is weighted. Nothing changes after construction.
 */
#include "vehicle/util/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace vehicle::util {
namespace {

bool HasOutWeight(const Keyframe& k) {
    return k.weightedMode == WeightedMode::Out || k.weightedMode == WeightedMode::Both;
}
bool HasInWeight(const Keyframe& k) {
    return k.weightedMode == WeightedMode::In || k.weightedMode == WeightedMode::Both;
}

float Bezier(float p0, float p1, float p2, float p3, float u) {
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The stable sort keeps keys of equal time in their given order, so such a pair makes a jump
    // whose direction does not depend on the sort.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe{timeStart, value}, Keyframe{timeEnd, value}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    // With both tangents equal to the slope, the cubic collapses to a straight line. Equal times
    // would divide by zero, hence the flat slope.
    const float slope = span == 0.0f ? 0.0f : (valueEnd - valueStart) / span;
    return AnimationCurve({Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // The default zero tangents give the ease: from 0 to 1, a quarter of the way in the value is
    // 0.15625, and halfway it is 0.5.
    return AnimationCurve({Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // The negated comparison also sends a NaN time to the first value.
    if (keys_.size() == 1 || !(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Few keys per curve: a linear scan is as fast as a binary search here.
    std::size_t i = 1;
    while (keys_[i].time < time) ++i;
    return EvaluateSegment(keys_[i - 1], keys_[i], time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // stepped key
    const float s = (time - a.time) / span;
    // Only the two handles facing this segment matter: a's outgoing and b's incoming one.
    if (!HasOutWeight(a) && !HasInWeight(b)) {
        const float s2 = s * s;
        const float s3 = s2 * s;
        const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
        const float h10 = s3 - 2.0f * s2 + s;
        const float h01 = -2.0f * s3 + 3.0f * s2;
        const float h11 = s3 - s2;
        return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
    }
    // Weighted handles: a cubic Bezier in (time, value); solve time(u) = time for u.
    const float wOut = HasOutWeight(a) ? std::clamp(a.outWeight, 0.0f, 1.0f) : 1.0f / 3.0f;
    // Clamping both weights to 0..1 keeps x(u) from running backwards, which the bisection below
    // needs.
    const float wIn = HasInWeight(b) ? std::clamp(b.inWeight, 0.0f, 1.0f) : 1.0f / 3.0f;
    const float x1 = wOut;
    const float x2 = 1.0f - wIn;
    const float y0 = a.value;
    const float y1 = a.value + wOut * span * a.outTangent;
    const float y2 = b.value - wIn * span * b.inTangent;
    const float y3 = b.value;
    float lo = 0.0f;
    float hi = 1.0f;
    float u = s;
    // Bisection starts from u = s, which is already the answer when both weights are 1/3, since
    // x(u) = u there. The iteration cap bounds the cost when the tolerance is not met.
    for (int iteration = 0; iteration < 24; ++iteration) {
        const float x = Bezier(0.0f, x1, x2, 1.0f, u);
        if (std::fabs(x - s) < 1e-6f) break;
        if (x < s) lo = u; else hi = u;
        u = 0.5f * (lo + hi);
    }
    return Bezier(y0, y1, y2, y3, u);
}

}  // namespace vehicle::util
