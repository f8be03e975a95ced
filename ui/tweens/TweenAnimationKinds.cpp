/*
 * Ties the animation kinds to the widgets they drive. With the target gone, a read falls back to
 * Initial and a write does nothing. The composite holds no value of its own and passes each
 * request to its live children.
 */
#include "ui/tweens/TweenAnimationKinds.h"

namespace ui::tweens {

engine::Color TweenAnimationColor::Read() const {
    auto* graphic = graphic_.Get();
    return graphic ? graphic->GetColor() : Initial;
}

void TweenAnimationColor::Write(const engine::Color& value) {
    if (auto* graphic = graphic_.Get()) graphic->SetColor(value);
}

engine::Vec2 TweenAnimationScrollRect::Read() const {
    auto* scroll = scroll_.Get();
    return scroll ? scroll->NormalizedPosition() : Initial;
}

void TweenAnimationScrollRect::Write(const engine::Vec2& value) {
    if (auto* scroll = scroll_.Get()) scroll->SetNormalizedPosition(value);
}

float TweenAnimationSlider::Read() const {
    auto* slider = slider_.Get();
    return slider ? slider->Value() : Initial;
}

void TweenAnimationSlider::Write(const float& value) {
    if (auto* slider = slider_.Get()) slider->SetValue(value);
}

void TweenAnimationComposite::SwitchToOnState() {
    Each([](TweenAnimation& child) {
        // A child still running would overwrite the state written next, so it is stopped first.
        child.Stop();
        child.SwitchToOnState();
    });
}

void TweenAnimationComposite::SwitchToOffState() {
    Each([](TweenAnimation& child) {
        // This also ends the children's loops when StopLoop is called on the composite.
        child.Stop();
        child.SwitchToOffState();
    });
}

void TweenAnimationComposite::StartOnAnimation() {
    // Each child fills its own sequence; the composite's receives none of their tweens.
    Each([](TweenAnimation& child) { child.AnimateOn(); });
}

void TweenAnimationComposite::StartOffAnimation() {
    Each([](TweenAnimation& child) { child.AnimateOff(); });
}

engine::tween::Sequence TweenAnimationComposite::StartAnimationLoop(engine::tween::Sequence sequence) {
    // The children loop in their own sequences, so the one passed in goes back unchanged.
    Each([](TweenAnimation& child) { child.StartLoop(); });
    return sequence;
}

}  // namespace ui::tweens
