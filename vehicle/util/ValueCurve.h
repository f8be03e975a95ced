#pragma once

#include "vehicle/util/AnimationCurve.h"

namespace vehicle::util {

// A designer curve of normalised shape (values 0..1 over times 0..1) scaled by a magnitude:
// Evaluate(t) = Value × curve(t). Almost every handling quantity of a car is read this way.
class ValueCurve {
public:
    ValueCurve() = default;
    ValueCurve(float value, AnimationCurve curve) : value_(value), curve_(std::move(curve)) {}

    static ValueCurve Linear(float valueStart, float valueEnd);
    static ValueCurve EaseInOut(float valueStart, float valueEnd);
    static ValueCurve Constant(float value);
    // Normalises an authored curve: times to 0..1, values to 0..1 by magnitude, the sign
    // and magnitude into Value. Keys of mixed sign fold to their absolute value.
    static ValueCurve FromCurve(const AnimationCurve& curve);

    float Evaluate(float t) const { return value_ * curve_.Evaluate(t); }
    float Value() const { return value_; }
    void SetValue(float value) { value_ = value; }
    const AnimationCurve& Curve() const { return curve_; }

private:
    float value_ = 1.0f;
    AnimationCurve curve_ = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
};

}  // namespace vehicle::util
