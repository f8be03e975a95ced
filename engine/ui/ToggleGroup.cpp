/*
 * Keeps plain pointers to toggles it does not own and turns the others off when one comes on.
 * Toggle::Set calls NotifyToggleOn before its own event, so the off events come first.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

ToggleGroup::~ToggleGroup() {
    // Keeps surviving toggles from calling into a destroyed group.
    for (Toggle* toggle : toggles_) toggle->group_ = nullptr;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) { std::erase(toggles_, &toggle); }

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* toggle : toggles_) {
        if (toggle->IsOn()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool oldAllow = allowSwitchOff_;
    // Toggle::Set refuses to switch off while an active group forbids it, so the rule is lifted
    // for the walk.
    allowSwitchOff_ = true;
    // A copy: a handler may change the group while we walk it.
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* toggle : toggles) {
        if (std::find(toggles_.begin(), toggles_.end(), toggle) != toggles_.end()) toggle->Set(false, notify);
    }
    allowSwitchOff_ = oldAllow;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* toggle : toggles) {
        if (toggle == &on) continue;
        // ~Toggle unregisters itself, so a pointer no longer listed may be dangling.
        if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) continue;
        if (!toggle->IsOn()) continue;
        // Written directly because Set(false) could be refused by this group.
        toggle->isOn_ = false;
        toggle->UpdateGraphic();
        if (notify) toggle->onValueChanged.Invoke(false);
    }
}

}  // namespace engine::ui
