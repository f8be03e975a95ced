/*
 * Holds an on/off value and plays a slider animation for it. Clicks go through Toggle to the group
 * or straight to Change; code-set values and the group's requests also end in Change, which stores
 * the value, raises the events and then starts the slide. Setup prepares the slider for display.
 */
#include "ui/toggles/ToggleSwitch.h"

#include <spdlog/spdlog.h>

#include "engine/tween/UpdateType.h"
#include "ui/toggles/ToggleSwitchGroupManager.h"

namespace ui::toggles {

namespace {

// Code-set values move almost at once.
constexpr float kCodeSetDuration = 0.001f;

}  // namespace

ToggleSwitch::~ToggleSwitch() { animateSliderTween_.Kill(); }

// Searches the children on the first call only and remembers a miss too, so the slider must exist
// by then.
engine::ui::Slider* ToggleSwitch::FindSlider() const {
    if (!sliderLooked_) {
        sliderLooked_ = true;
        slider_.Set(Owner().GetWidgetInChildren<engine::ui::Slider>());
    }
    return slider_.Get();
}

void ToggleSwitch::Setup() {
    engine::ui::Slider* slider = FindSlider();
    if (!slider) {
        spdlog::warn("No slider found! ({})", Owner().Path());
        return;
    }
    slider->SetInteractable(false);
    // No tint at all: the switch draws its own colours, and disabled is not greyed out.
    engine::ui::ColorBlock colors = slider->Colors();
    colors.disabled = engine::Color::White();
    colors.normal = colors.highlighted = colors.pressed = engine::Color::White();
    slider->SetColors(colors);
}

void ToggleSwitch::SetCurrentValue(bool value) {
    // Goes straight to Change, so a group is not consulted.
    if (interactable_ && value != currentValue_) Change(value, kCodeSetDuration);
}

// Also hides or shows the slider. While it is hidden, a change made by the group sets the slider
// value directly instead of sliding.
void ToggleSwitch::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (engine::ui::Slider* slider = FindSlider()) slider->Owner().SetActive(interactable);
}

void ToggleSwitch::OnPointerClick(engine::ui::PointerEventData& /*event*/) {
    if (interactable_) Toggle();
}

void ToggleSwitch::SetupForManager(ToggleSwitchGroupManager* manager) { groupManager_.Set(manager); }

void ToggleSwitch::Toggle() {
    if (ToggleSwitchGroupManager* group = groupManager_.Get()) {
        group->ToggleGroup(*this);
    } else {
        Change(!currentValue_, AnimationDuration);
    }
}

void ToggleSwitch::Change(bool value, float duration) {
    // Stored before the events, so handlers read the new value from CurrentValue.
    currentValue_ = value;
    if (value) {
        ToggleOn();
    } else {
        ToggleOff();
    }
    ValueChanged(value);
    animateSliderTween_.Kill();
    engine::ui::Slider* slider = FindSlider();
    if (!slider) return;
    const float target = value ? 1.0f : 0.0f;
    // A hidden slider takes its end value at once, with no sequence.
    if (!slider->Owner().ActiveInHierarchy()) {
        slider->SetValue(target);
        return;
    }
    // The lambdas use this reference and check it on each call, as the slider may go before the
    // tween ends.
    engine::ui::WidgetRef<engine::ui::Slider> ref(slider);
    engine::tween::Sequence sequence = tweens_->CreateSequence();
    sequence.SetUpdate(engine::tween::UpdateType::Unscaled).SetEase(engine::tween::Ease::Linear);
    sequence.SetOwner(Owner().weak_from_this());
    engine::tween::Tween slide = tweens_->To<float>(
        [ref] { return ref.Get() ? ref.Get()->Value() : 0.0f; },
        [ref](const float& v) {
            if (auto* s = ref.Get()) s->SetValue(v);
        },
        target, duration);
    // The easing sits on the slide alone; the sequence around it runs linearly.
    slide.SetEase(engine::tween::Ease::InOutSine).SetOwner(slider->Owner().weak_from_this());
    sequence.Join(slide);
    // Called after the slide has joined, so tweens joined here run alongside it.
    if (TransitionEffect) TransitionEffect(sequence);
    animateSliderTween_ = sequence;
}

}  // namespace ui::toggles
