#pragma once

#include <vector>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "ui/toggles/ToggleView.h"
#include "ui/views/BaseUiView.h"

namespace ui::toggles {

// A group of toggles reporting the value of the one turned on. Turning the others off is
// the UI toggles' own grouping.
class ToggleGroupView final : public views::BaseUiView {
public:
    engine::Event<int> OnValueChanged;

    void AddToggle(ToggleView* toggle);
    ToggleView* ActiveToggle() const { return active_.Get(); }
    int Value() const { return value_; }
    // A silent restore: every toggle jumps to (its value == value); Value and ActiveToggle
    // stay and nothing is raised.
    void ActivateToggleWithValue(int value);

private:
    void OnToggleChanged(ToggleView& toggle);

    std::vector<engine::ui::WidgetRef<ToggleView>> toggles_;
    engine::ui::WidgetRef<ToggleView> active_;
    int value_ = 0;
    engine::ConnectionList connections_;
};

}  // namespace ui::toggles
