/*
 * Owns the actions built from one map definition and drives them from the input system's action
 * update. The subscription is made in the constructor, not in Enable, so Update passes the time to
 * each action, enabled or not. The shared alive_ flag lets that loop notice that its own map was
 * destroyed.
 */
#include "engine/input/InputActionMap.h"

#include <algorithm>

#include "engine/input/InputActionLoader.h"
#include "engine/input/InputSystem.h"

namespace engine::input {

InputActionMap::InputActionMap(const ActionMapDefinition& definition, InputSystem& input) : name_(definition.name) {
    actions_.reserve(definition.actions.size());
    for (const ActionDefinition& action : definition.actions) actions_.push_back(std::make_unique<InputAction>(action, input));
    // The lambda holds this, which stays valid because the map can be neither copied nor moved.
    updateConnection_ = input.ActionUpdate().Connect([this](double seconds) { Update(seconds); });
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    const auto it = std::find_if(actions_.begin(), actions_.end(), [&](const auto& action) { return action->Name() == name; });
    return it == actions_.end() ? nullptr : it->get();
}

InputAction& InputActionMap::GetAction(std::string_view name) const {
    InputAction* action = FindAction(name);
    if (action == nullptr) throw InputActionError("action map \"" + name_ + "\" has no action \"" + std::string(name) + "\"");
    return *action;
}

void InputActionMap::Enable() {
    for (const auto& action : actions_) action->Enable();
}

void InputActionMap::Disable() {
    for (const auto& action : actions_) action->Disable();
}

bool InputActionMap::Enabled() const {
    // all_of is true for an empty range, so the first test makes a map without actions count as
    // disabled.
    return !actions_.empty() && std::all_of(actions_.begin(), actions_.end(), [](const auto& action) { return action->Enabled(); });
}

void InputActionMap::Update(double unscaledSeconds) {
    // A handler may destroy this map (its owner disposed mid-update): stop right there.
    const std::shared_ptr<bool> alive = alive_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->Update(unscaledSeconds);
        // The local copy outlives the map, so it can be read before the loop touches actions_
        // again.
        if (!*alive) return;
    }
}

}  // namespace engine::input
