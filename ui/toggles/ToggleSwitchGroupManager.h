#pragma once

#include <vector>

#include "engine/ui/Element.h"
#include "engine/ui/Widget.h"
#include "ui/toggles/ToggleSwitch.h"

namespace ui::toggles {

// Radio buttons made of switches: one on at a time (or none, when all may be off).
class ToggleSwitchGroupManager final : public engine::ui::Widget {
public:
    bool AllCanBeToggledOff = false;

    void SetInitialToggleSwitch(ToggleSwitch* toggle) { initial_.Set(toggle); }
    // Registers every switch among its active children (each once) and becomes their group.
    void RegisterChildren();
    void Register(ToggleSwitch& toggle);
    // The scene-start step: with none on and all-off not allowed, turn on the initial
    // switch, or the first registered one.
    void Start();
    void ToggleGroup(ToggleSwitch& clicked);
    std::size_t Count() const { return switches_.size(); }

private:
    std::vector<engine::ui::WidgetRef<ToggleSwitch>> switches_;
    engine::ui::WidgetRef<ToggleSwitch> initial_;
};

}  // namespace ui::toggles
