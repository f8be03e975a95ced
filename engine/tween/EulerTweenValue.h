#pragma once

#include <functional>

#include "engine/math/Vec3.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenValue.h"

namespace engine::tween {

// Euler angles in degrees; with RotateMode::Shortest each axis ends at the angle closest to
// its start that matches the wanted end angle.
class EulerTweenValue final : public TweenValue {
public:
    EulerTweenValue(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, Vec3 endDegrees,
                    RotateMode mode);

    void Capture() override;
    void Apply(float easedFraction, int cycles) override;

private:
    std::function<Vec3()> getter_;
    std::function<void(const Vec3&)> setter_;
    Vec3 wantedEnd_;
    RotateMode mode_;
    Vec3 start_;
    Vec3 end_;
};

}  // namespace engine::tween
