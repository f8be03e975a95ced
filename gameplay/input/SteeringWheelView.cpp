/*
 * Turns a finger's circling around the wheel's centre into a wheel rotation and a steering value.
 * BeginDrag must come first, because it stores the direction from the centre to the finger that
 * Drag measures against. Drag limits the measured angle, rotates the element, remembers the angle
 * and sends the matching value, while EndDrag puts all of these back to zero. The remembered angle
 * links one Drag to the next and decides whether the wheel stays pinned at a stop.
 */
#include "gameplay/input/SteeringWheelView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/InputSystem.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Element.h"

namespace gameplay::input {

namespace {

// Equal within a millionth of the larger value, or a few of the smallest floats near zero.
bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

float ClampedInverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero, so they give 0 whatever the value.
    if (a == b) return 0.0f;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

}  // namespace

SteeringWheelView::SteeringWheelView(engine::input::InputSystem* input, engine::input::Control control,
                                     float minRotation, float maxRotation)
    : input_(input), control_(control), minRotation_(minRotation), maxRotation_(maxRotation) {}

float SteeringWheelView::SignedAngle(engine::Vec2 from, engine::Vec2 to) {
    const float lengths = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
    // With the finger exactly on the centre one vector has no length and no angle exists, so 0 is
    // returned instead of dividing by zero.
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // return NaN.
    const float cosine = std::clamp((from.x * to.x + from.y * to.y) / lengths, -1.0f, 1.0f);
    const float unsignedAngle = std::acos(cosine) * engine::kRadToDeg;
    // acos gives just the size of the angle, and the cross product supplies its sign: from (0, 1)
    // to (-1, 0) it is +1, so the result is +90.
    const float cross = from.x * to.y - from.y * to.x;
    return cross < 0.0f ? -unsignedAngle : unsignedAngle;
}

float SteeringWheelView::ValueForAngle(float angle) const {
    // The limits go in reversed so that a positive (left) angle gives a negative value. With
    // -90..90, an angle of 45 gives (45 - 90) / -180 = 0.25, and 2 * 0.25 - 1 = -0.5.
    return 2.0f * ClampedInverseLerp(maxRotation_, minRotation_, angle) - 1.0f;
}

engine::Vec2 SteeringWheelView::Centre() { return Owner().ScreenPivot(); }

void SteeringWheelView::BeginDrag(engine::Vec2 screenPoint) { BeginDrag(screenPoint, Centre()); }
void SteeringWheelView::Drag(engine::Vec2 screenPoint) { Drag(screenPoint, Centre()); }

void SteeringWheelView::BeginDrag(engine::Vec2 screenPoint, engine::Vec2 centre) {
    startDirection_ = screenPoint - centre;
    previousAngle_ = SignedAngle({0.0f, 1.0f}, startDirection_);
}

void SteeringWheelView::Drag(engine::Vec2 screenPoint, engine::Vec2 centre) {
    float angle = SignedAngle(startDirection_, screenPoint - centre);
    // Applies once the wheel already rests on a stop. Going from 80 to 100 is still clamped to 90
    // and sent, but from 90 a further move to 100 is ignored. So is a finger passing the half
    // turn, where the angle jumps from 180 to -180: clamping that would throw the wheel to the
    // opposite stop.
    if ((angle < minRotation_ || angle > maxRotation_) &&
        (Approximately(previousAngle_, maxRotation_) || Approximately(previousAngle_, minRotation_)))
        return;
    angle = std::clamp(angle, minRotation_, maxRotation_);
    Owner().SetRotation(angle);
    previousAngle_ = angle;
    Send(ValueForAngle(angle));
}

void SteeringWheelView::EndDrag() {
    Owner().SetRotation(0.0f);
    previousAngle_ = 0.0f;
    Send(0.0f);
}

void SteeringWheelView::Send(float value) {
    sent_ = value;
    // Without an input system the value is still kept in sent_, so SentValue works either way.
    if (input_ != nullptr) input_->WriteControl(control_, {value, 0.0f});
}

}  // namespace gameplay::input
