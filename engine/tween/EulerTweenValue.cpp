/*
 * Tweens a Vec3 of Euler angles between a start read by Capture and an end derived from it.
 * Capture has to run before Apply, which blends between the two and passes the result to the
 * setter.
 */
#include "engine/tween/EulerTweenValue.h"

#include <utility>

#include "engine/math/MathUtil.h"
#include "engine/tween/ValueOps.h"

namespace engine::tween {

EulerTweenValue::EulerTweenValue(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                                 Vec3 endDegrees, RotateMode mode)
    : getter_(std::move(getter)), setter_(std::move(setter)), wantedEnd_(endDegrees), mode_(mode) {}

void EulerTweenValue::Capture() {
    // Without a getter the tween starts at its wanted end.
    start_ = getter_ ? getter_() : wantedEnd_;
    if (mode_ == RotateMode::Full) {
        end_ = wantedEnd_;
        return;
    }
    // The end may leave the 0..360 range: from 350 to a wanted 10 the shortest turn is +20, so the
    // end is 370.
    end_ = {start_.x + DeltaAngle(start_.x, wantedEnd_.x), start_.y + DeltaAngle(start_.y, wantedEnd_.y),
            start_.z + DeltaAngle(start_.z, wantedEnd_.z)};
}

void EulerTweenValue::Apply(float easedFraction, int cycles) {
    if (!setter_) return;
    const Vec3 base = TweenOffset(start_, end_, cycles);
    // The target is one cycle beyond the base, so the fraction blends within the current cycle.
    const Vec3 target = TweenOffset(start_, end_, cycles + 1);
    setter_(TweenLerp(base, target, easedFraction));
}

}  // namespace engine::tween
