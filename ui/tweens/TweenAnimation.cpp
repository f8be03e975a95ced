/*
 * Keeps at most one sequence per animation in sequence_: every start, switch or stop kills the
 * held one first. The animate calls then store a new sequence, add the delay, write the starting
 * state and let the derived class append its tweens. The loop calls instead pass the new sequence
 * through a hook and store what it returns.
 */
#include "ui/tweens/TweenAnimation.h"

#include "engine/tween/LoopType.h"
#include "engine/tween/UpdateType.h"

namespace ui::tweens {

namespace {

engine::tween::LoopType ToLoopType(CycleMode mode) {
    switch (mode) {
        case CycleMode::Yoyo: return engine::tween::LoopType::Yoyo;
        case CycleMode::Incremental: return engine::tween::LoopType::Incremental;
        // Rewind plays each cycle from the start as restart does.
        case CycleMode::Restart:
        case CycleMode::Rewind: break;
    }
    return engine::tween::LoopType::Restart;
}

}  // namespace

// Value tweens capture this in their callbacks, so the sequence must not outlive the object.
TweenAnimation::~TweenAnimation() { sequence_.Kill(); }

engine::tween::Sequence TweenAnimation::NewSequence(bool endless) {
    engine::tween::Sequence sequence = tweens_->CreateSequence();
    sequence.SetUpdate(engine::tween::UpdateType::Unscaled).SetEase(engine::tween::Ease::Linear);
    if (endless) sequence.SetLoops(-1, ToLoopType(CycleMode));
    sequence.SetOwner(Owner().weak_from_this());
    return sequence;
}

engine::tween::Tween TweenAnimation::Own(engine::tween::Tween tween, const EaseChoice& ease) const {
    if (ease.IsCustom()) {
        // The callback holds its own copy of the curve, so editing the ease later does not change
        // a tween already made.
        tween.SetEase([curve = ease.curve](float t) { return curve.Evaluate(t); });
    } else {
        tween.SetEase(static_cast<engine::tween::Ease>(ease.ease));
    }
    tween.SetOwner(Owner().weak_from_this());
    return tween;
}

void TweenAnimation::AnimateOn() {
    sequence_.Kill();
    sequence_ = NewSequence(false);
    // The interval goes in before the hook appends anything, so the tweens wait for it. The off
    // value is written at once and shows during the wait.
    if (StartDelay > 0.0f) sequence_.AppendInterval(StartDelay);
    SwitchToOffState();
    StartOnAnimation();
}

void TweenAnimation::AnimateOff() {
    sequence_.Kill();
    sequence_ = NewSequence(false);
    if (StartDelay > 0.0f) sequence_.AppendInterval(StartDelay);
    SwitchToOnState();
    StartOffAnimation();
}

void TweenAnimation::SwitchOn() {
    sequence_.Kill();
    SwitchToOnState();
}

void TweenAnimation::SwitchOff() {
    sequence_.Kill();
    SwitchToOffState();
}

void TweenAnimation::StartLoop() {
    sequence_.Kill();
    // Loops start without StartDelay.
    sequence_ = StartAnimationLoop(NewSequence(true));
}

void TweenAnimation::StopLoop() {
    sequence_.Kill();
    // Unlike Stop, this puts the off value back instead of leaving the value where the loop was.
    SwitchToOffState();
}

void TweenAnimation::Enable() {
    sequence_.Kill();
    if (AutoPlay) {
        sequence_ = StartAnimationLoop(NewSequence(true));
    } else {
        sequence_ = NewSequence(false);
    }
}

}  // namespace ui::tweens
