#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/input/InputActionDefinition.h"
#include "engine/math/Vec2.h"

namespace engine::input {

class InputSystem;

enum class InputActionPhase { Disabled, Waiting, Started, Performed };

// One action of a map: reads its bindings once per frame (the map calls Update), keeps the
// value of the binding with the largest actuation, and raises its signals from inside that
// update. The "this frame" queries refer to the latest update.
class InputAction {
public:
    using Signal = Event<const InputAction&>;

    InputAction(ActionDefinition definition, InputSystem& input);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;
    ~InputAction() { *alive_ = false; }

    const std::string& Name() const { return definition_.name; }
    InputActionType Type() const { return definition_.type; }
    const ActionDefinition& Definition() const { return definition_; }

    void Enable();
    // Cancels an action in progress.
    void Disable();
    bool Enabled() const { return phase_ != InputActionPhase::Disabled; }
    void Update(double unscaledSeconds);

    Signal& Started() { return started_; }
    Signal& Performed() { return performed_; }
    Signal& Canceled() { return canceled_; }

    InputActionPhase Phase() const { return phase_; }
    // Started or performed and not yet cancelled (a held key, a tap not yet decided).
    bool IsInProgress() const { return phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed; }
    // Actuation at or above the press point now.
    bool IsPressed() const { return Enabled() && pressed_; }
    bool WasPerformedThisFrame() const { return performedThisFrame_; }
    bool Triggered() const { return performedThisFrame_; }
    bool WasPressedThisFrame() const { return pressedThisFrame_; }
    bool WasReleasedThisFrame() const { return releasedThisFrame_; }

    float ReadValue() const { return value_.x; }
    Vec2 ReadVector2() const { return value_; }
    float Actuation() const { return actuation_; }

private:
    Vec2 ReadBinding(const BindingDefinition& binding) const;
    Vec2 ReadBindings(float& actuation) const;
    void UpdateValue(Vec2 value, float actuation);
    void UpdatePassThrough(Vec2 value);
    void UpdateButton(float actuation, double now);
    // Each raises a signal and returns false when a handler destroyed this action (a
    // controller disposed from inside its own callback); the caller then stops at once.
    bool Start();
    bool Perform();
    bool Cancel();
    bool Raise(Signal& signal);

    ActionDefinition definition_;
    InputSystem& input_;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vec2 value_{};
    float actuation_ = 0.0f;
    bool pressed_ = false;
    bool performedThisFrame_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    // Set at enable time for actions without an initial state check whose control is
    // already actuated: they wait for it to return to rest (buttons) or change (values).
    bool waitForRest_ = false;
    Vec2 valueAtEnable_{};
    bool tapExpired_ = false;
    double pressTime_ = 0.0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Signal started_;
    Signal performed_;
    Signal canceled_;
};

}  // namespace engine::input
