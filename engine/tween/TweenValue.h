#pragma once

namespace engine::tween {

// What a leaf tween drives. Capture() reads the start value when the tween first starts
// (after its delay); Apply() writes the value for an eased fraction of the change, shifted
// by `cycles` whole changes for incremental loops.
class TweenValue {
public:
    virtual ~TweenValue() = default;
    virtual void Capture() = 0;
    virtual void Apply(float easedFraction, int cycles) = 0;
};

}  // namespace engine::tween
