#pragma once

#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on; unless allowSwitchOff, the one that is on stays on
// when clicked again.
class ToggleGroup : public Widget {
public:
    ~ToggleGroup() override;

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    const std::vector<Toggle*>& Toggles() const { return toggles_; }
    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

    // Called by a toggle that turned on: turns every other one off.
    void NotifyToggleOn(Toggle& toggle, bool notify);

private:
    std::vector<Toggle*> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine::ui
