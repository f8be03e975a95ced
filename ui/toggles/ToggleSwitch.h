#pragma once

#include <functional>

#include "engine/events/Event.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Element.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Slider.h"
#include "ui/views/BaseUiView.h"

namespace ui::toggles {

class ToggleSwitchGroupManager;

// A sliding on/off switch drawn by the first slider below it. A click flips it (or asks
// its group); code sets it quickly and only while interactable. Its events fire on every
// change request, also when the value stays (group calls).
class ToggleSwitch : public views::BaseUiView, public engine::ui::IPointerClickHandler {
public:
    explicit ToggleSwitch(engine::tween::TweenManager& tweens) : tweens_(&tweens) {}
    ~ToggleSwitch() override;

    engine::Event<bool> ValueChanged;
    engine::Event<> ToggleOn;
    engine::Event<> ToggleOff;
    float AnimationDuration = 0.15f;

    // The creation step: finds the slider and makes it display only.
    virtual void Setup();

    bool CurrentValue() const { return currentValue_; }
    void SetCurrentValue(bool value);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    void SetupForManager(ToggleSwitchGroupManager* manager);
    // A change asked by the group, with this switch's own duration.
    void ToggleByGroupManager(bool value) { Change(value, AnimationDuration); }

    void OnPointerClick(engine::ui::PointerEventData& event) override;
    // What a click does.
    void Toggle();

    engine::ui::Slider* FindSlider() const;
    const engine::tween::Sequence& SlideSequence() const { return animateSliderTween_; }

protected:
    // Kinds add their own tweens to the slide sequence here.
    std::function<void(engine::tween::Sequence&)> TransitionEffect;
    engine::tween::TweenManager& Tweens() const { return *tweens_; }

private:
    void Change(bool value, float duration);

    engine::tween::TweenManager* tweens_;
    bool currentValue_ = false;
    engine::tween::Sequence animateSliderTween_;
    engine::ui::WidgetRef<ToggleSwitchGroupManager> groupManager_;
    mutable engine::ui::WidgetRef<engine::ui::Slider> slider_;
    mutable bool sliderLooked_ = false;
    bool interactable_ = true;
};

}  // namespace ui::toggles
