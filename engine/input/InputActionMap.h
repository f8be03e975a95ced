#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionDefinition.h"

namespace engine::input {

class InputSystem;

// A named set of actions. It follows the input system's frame update for as long as it
// lives and updates its enabled actions, in their order, once per frame.
class InputActionMap {
public:
    InputActionMap(const ActionMapDefinition& definition, InputSystem& input);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;
    ~InputActionMap() { *alive_ = false; }

    const std::string& Name() const { return name_; }
    // Null when the map has no such action.
    InputAction* FindAction(std::string_view name) const;
    // Throws InputActionError naming the map and the action when it is missing.
    InputAction& GetAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }

    void Enable();
    void Disable();
    // True when every action is enabled.
    bool Enabled() const;
    void Update(double unscaledSeconds);

private:
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Connection updateConnection_;
};

}  // namespace engine::input
