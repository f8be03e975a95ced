#pragma once

#include <functional>

#include "ui/tweens/TweenAnimation.h"

namespace ui::tweens {

// The leaf kinds' shared shape: the off value is Initial, the on value Final, and the
// tweens run between them over Duration.
template <typename T>
class ValueTweenAnimation : public TweenAnimation {
public:
    using TweenAnimation::TweenAnimation;

    T Initial{};
    T Final{};

    void SwitchToOnState() override { Write(Final); }
    void SwitchToOffState() override { Write(Initial); }

protected:
    virtual T Read() const = 0;
    virtual void Write(const T& value) = 0;
    // False while the target is missing: nothing is tweened.
    virtual bool HasTarget() const = 0;

    void StartOnAnimation() override {
        if (HasTarget()) CurrentSequence().Append(Make(Initial, Final, OnEase));
    }
    void StartOffAnimation() override {
        if (HasTarget()) CurrentSequence().Append(Make(Final, Initial, OffEase));
    }
    engine::tween::Sequence StartAnimationLoop(engine::tween::Sequence sequence) override {
        if (HasTarget()) sequence.Append(Make(Initial, Final, LoopEase));
        return sequence;
    }

private:
    engine::tween::Tween Make(const T& from, const T& to, const EaseChoice& ease) {
        return Own(Tweens().FromTo<T>([this](const T& v) { Write(v); }, from, to, Duration), ease);
    }
};

}  // namespace ui::tweens
