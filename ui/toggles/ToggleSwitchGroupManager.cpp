/*
 * Collects switches and makes itself their group, so that a click on one comes back to
 * ToggleGroup, which then gives every registered switch its new value.
 */
#include "ui/toggles/ToggleSwitchGroupManager.h"

#include <algorithm>
#include <functional>

namespace ui::toggles {

void ToggleSwitchGroupManager::RegisterChildren() {
    std::function<void(engine::ui::Element&)> walk = [&](engine::ui::Element& element) {
        for (const auto& child : element.Children()) {
            // An inactive child is skipped with everything below it.
            if (!child->ActiveSelf()) continue;
            if (auto* toggle = child->GetWidget<ToggleSwitch>()) Register(*toggle);
            walk(*child);
        }
    };
    walk(Owner());
}

void ToggleSwitchGroupManager::Register(ToggleSwitch& toggle) {
    const bool present =
        std::any_of(switches_.begin(), switches_.end(), [&](const auto& ref) { return ref.Get() == &toggle; });
    if (present) return;
    switches_.emplace_back(&toggle);
    toggle.SetupForManager(this);
}

void ToggleSwitchGroupManager::Start() {
    const bool anyOn =
        std::any_of(switches_.begin(), switches_.end(), [](const auto& ref) { return ref.Get() && ref.Get()->CurrentValue(); });
    if (anyOn || AllCanBeToggledOff) return;
    ToggleSwitch* first = initial_.Get();
    // Without an initial switch, takes the first one still alive.
    for (auto it = switches_.begin(); !first && it != switches_.end(); ++it) first = it->Get();
    if (first) first->ToggleByGroupManager(true);
}

void ToggleSwitchGroupManager::ToggleGroup(ToggleSwitch& clicked) {
    // With fewer than two switches a click changes nothing.
    if (switches_.size() < 2) return;
    // With A on and clicked, both A and B are set off if all may be off; otherwise A is set on
    // again and its events fire once more.
    const bool allOff = AllCanBeToggledOff && clicked.CurrentValue();
    // A copy: a handler may add or drop switches.
    const auto switches = switches_;
    for (const auto& ref : switches) {
        ToggleSwitch* toggle = ref.Get();
        if (!toggle) continue;
        toggle->ToggleByGroupManager(allOff ? false : toggle == &clicked);
    }
}

}  // namespace ui::toggles
