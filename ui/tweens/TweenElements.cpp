/*
 * Gives toggle parts two ways to reach a state: SetState writes it at once, TweenState returns a
 * tween lasting the given time. The tween callbacks capture references to the target rather than
 * the part itself, so they check that the target still exists at each step. A missing target makes
 * SetState do nothing, while TweenState still returns a delay.
 */
#include "ui/tweens/TweenElements.h"

#include "engine/tween/UpdateType.h"

namespace ui::tweens {

void ColorTweenElement::Bind(engine::ui::Graphic* graphic, engine::Color on, engine::Color off) {
    graphic_.Set(graphic);
    colorOn_ = on;
    colorOff_ = off;
}

void ColorTweenElement::SetState(bool isOn) {
    if (auto* graphic = graphic_.Get()) graphic->SetColor(isOn ? colorOn_ : colorOff_);
}

engine::tween::Tween ColorTweenElement::TweenState(bool isOn, float time) {
    engine::ui::Graphic* graphic = graphic_.Get();
    // A plain delay of the same length keeps the timing of whatever waits on this tween.
    if (!graphic) return Tweens().Delay(time);
    engine::ui::WidgetRef<engine::ui::Graphic> ref(graphic);
    // Only the end colour is given and the start is read from the graphic, so a toggle reversed
    // halfway continues from the colour on show.
    engine::tween::Tween tween = Tweens().To<engine::Color>(
        [ref] { return ref.Get() ? ref.Get()->GetColor() : engine::Color::White(); },
        [ref](const engine::Color& c) {
            if (auto* g = ref.Get()) g->SetColor(c);
        },
        isOn ? colorOn_ : colorOff_, time);
    tween.SetOwner(graphic->Owner().weak_from_this()).SetUpdate(engine::tween::UpdateType::Scaled);
    return tween;
}

void SpinTweenElement::Bind(engine::ui::Element* target, float rotationOn, float rotationOff) {
    // A null target clears the binding, and weak_from_this is not called on it.
    target_ = target ? target->weak_from_this() : std::weak_ptr<engine::ui::Element>{};
    rotationOn_ = rotationOn;
    rotationOff_ = rotationOff;
}

void SpinTweenElement::SetState(bool isOn) {
    if (auto target = target_.lock()) target->SetRotation(isOn ? rotationOn_ : rotationOff_);
}

// The start angle is fixed, unlike the colour tween's: with on 90 and off 0, turning on runs from
// 0 to 90 even if the element stands at 45.
engine::tween::Tween SpinTweenElement::TweenState(bool isOn, float time) {
    auto target = target_.lock();
    if (!target) return Tweens().Delay(time);
    // The callback captures this weak copy, so a pending tween does not keep the element alive.
    std::weak_ptr<engine::ui::Element> weak = target_;
    // From the other state's angle to this state's.
    engine::tween::Tween tween = Tweens().FromTo<float>(
        [weak](const float& degrees) {
            if (auto t = weak.lock()) t->SetRotation(degrees);
        },
        isOn ? rotationOff_ : rotationOn_, isOn ? rotationOn_ : rotationOff_, time);
    tween.SetOwner(weak).SetUpdate(engine::tween::UpdateType::Scaled);
    return tween;
}

void SpriteSwapTweenElement::Bind(engine::ui::Image* image, std::uint32_t spriteOn, std::uint32_t spriteOff) {
    image_.Set(image);
    spriteOn_ = spriteOn;
    spriteOff_ = spriteOff;
}

void SpriteSwapTweenElement::SetState(bool isOn) {
    if (auto* image = image_.Get()) image->SetImageId(isOn ? spriteOn_ : spriteOff_);
}

engine::tween::Tween SpriteSwapTweenElement::TweenState(bool isOn, float time) {
    // The picture changes before the tween is even returned; the delay only fills the requested
    // time.
    SetState(isOn);
    engine::tween::Tween delay = Tweens().Delay(time);
    delay.SetUpdate(engine::tween::UpdateType::Scaled);
    return delay;
}

}  // namespace ui::tweens
