#pragma once

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/ui/Element.h"
#include "engine/ui/Toggle.h"
#include "ui/tweens/TweenAnimation.h"
#include "ui/views/BaseUiView.h"

namespace ui::toggles {

// A UI toggle with an animation and the value it stands for in its group.
class ToggleView final : public views::BaseUiView {
public:
    engine::Event<ToggleView&> OnValueChanged;
    int AssignedValue = 0;

    void Bind(engine::ui::Toggle* toggle, tweens::TweenAnimation* animation);
    bool IsOn() const { return isOn_; }
    engine::ui::Toggle* Toggle() const { return toggle_.Get(); }
    // With notify: animate and let the UI toggle tell its listeners; without: silent, and
    // the animation jumps. Never raises this view's own OnValueChanged.
    void SetIsOn(bool isOn, bool notify);

private:
    void OnToggleChanged(bool on);

    engine::ui::WidgetRef<engine::ui::Toggle> toggle_;
    engine::ui::WidgetRef<tweens::TweenAnimation> animation_;
    engine::Connection toggleChanged_;
    bool isOn_ = false;
};

}  // namespace ui::toggles
