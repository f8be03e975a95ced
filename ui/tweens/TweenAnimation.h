#pragma once

#include <memory>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "ui/tweens/EaseChoice.h"
#include "ui/views/BaseUiView.h"

namespace ui::tweens {

// Cycle modes of the endless loop, numbered as designer data store them.
enum class CycleMode { Restart = 0, Yoyo = 1, Incremental = 2, Rewind = 3 };

// A two-state animation between an off value (initial) and an on value (final): jump to a
// state, animate between them, or loop endlessly. Every sequence runs on unscaled time and
// belongs to the animation's element, so it ends with it.
class TweenAnimation : public views::BaseUiView {
public:
    explicit TweenAnimation(engine::tween::TweenManager& tweens) : tweens_(&tweens) {}
    ~TweenAnimation() override;

    float StartDelay = 0.0f;
    float Duration = 0.0f;
    bool AutoPlay = true;
    EaseChoice LoopEase;
    EaseChoice OnEase;
    EaseChoice OffEase;
    tweens::CycleMode CycleMode = tweens::CycleMode::Yoyo;

    void AnimateOn();
    void AnimateOff();
    void SwitchOn();
    void SwitchOff();
    void StartLoop();
    void StopLoop();
    // Stops the running sequence; the value stays where it is.
    void Stop() { sequence_.Kill(); }

    const engine::tween::Sequence& Sequence() const { return sequence_; }
    bool IsRunning() const { return sequence_.IsActive(); }

    // The enable hook's work: with AutoPlay, the endless loop; without, an empty sequence.
    void Enable();

    virtual void SwitchToOnState() = 0;
    virtual void SwitchToOffState() = 0;

protected:
    virtual void StartOnAnimation() = 0;
    virtual void StartOffAnimation() = 0;
    virtual engine::tween::Sequence StartAnimationLoop(engine::tween::Sequence sequence) = 0;

    void OnEnabled() override { Enable(); }
    void OnDisabled() override { Stop(); }

    engine::tween::TweenManager& Tweens() const { return *tweens_; }
    // A tween owned by this element with the resolved ease.
    engine::tween::Tween Own(engine::tween::Tween tween, const EaseChoice& ease) const;
    engine::tween::Sequence& CurrentSequence() { return sequence_; }

private:
    engine::tween::Sequence NewSequence(bool endless);

    engine::tween::TweenManager* tweens_;
    engine::tween::Sequence sequence_;
};

}  // namespace ui::tweens
