#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vehicle::util {

enum class WeightedMode : std::uint8_t { None = 0, In = 1, Out = 2, Both = 3 };

// One key of a designer curve. Tangents are value per unit time; weights are the share of
// the segment's time span covered by the tangent handle (1/3 is the plain Hermite curve).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;
    WeightedMode weightedMode = WeightedMode::None;
};

// Keyframed curve with clamped ends: before the first key and after the last the end
// values hold. Keys are kept sorted by time. Evaluation allocates nothing.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    std::span<const Keyframe> Keys() const { return keys_; }
    std::size_t Length() const { return keys_.size(); }

private:
    static float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time);

    std::vector<Keyframe> keys_;
};

}  // namespace vehicle::util
