/*
 * Turns control readings into action values and started, performed and canceled signals. Update
 * reads the bindings, holds back while a control actuated at enable time has not yet rested or
 * changed, then hands over to the routine for the action's type. Those routines store the new
 * value before raising anything, so handlers read current state. A handler may disable or even
 * destroy the action, which is why the result of a raise is checked before members are touched
 * again.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"

namespace engine::input {

namespace {

float PartValue(const InputSystem& input, const BindingDefinition& binding, const char* part) {
    float value = 0.0f;
    for (const BindingPartDefinition& p : binding.parts) {
        // Parts sharing a name compete rather than add up: two keys bound to "up" and both held
        // still give 1, not 2. A name without parts reads 0.
        if (p.part == part) value = std::max(value, input.ReadControl(p.control).Length());
    }
    return value;
}

}  // namespace

InputAction::InputAction(ActionDefinition definition, InputSystem& input)
    : definition_(std::move(definition)), input_(input) {}

Vec2 InputAction::ReadBinding(const BindingDefinition& binding) const {
    switch (binding.composite) {
        case CompositeKind::None: return input_.ReadControl(binding.control);
        case CompositeKind::Axis1D: {
            const float negative = PartValue(input_, binding, "negative");
            const float positive = PartValue(input_, binding, "positive");
            // Both sides held cancel out rather than one side winning.
            if (negative > 0.0f && positive > 0.0f) return Vec2::Zero();
            return {positive - negative, 0.0f};
        }
        case CompositeKind::Vector2D: {
            const Vec2 v{PartValue(input_, binding, "right") - PartValue(input_, binding, "left"),
                         PartValue(input_, binding, "up") - PartValue(input_, binding, "down")};
            // Keeps diagonals from being longer than straight directions: up and right together
            // give (1, 1), returned as about (0.71, 0.71). Shorter vectors keep their analog
            // length.
            return v.SqrLength() > 1.0f ? v.Normalized() : v;
        }
    }
    return Vec2::Zero();
}

Vec2 InputAction::ReadBindings(float& actuation) const {
    Vec2 best{};
    actuation = 0.0f;
    for (const BindingDefinition& binding : definition_.bindings) {
        const Vec2 value = ReadBinding(binding);
        const float magnitude = value.Length();
        // The strict comparison lets the earlier binding win a tie and leaves zero when nothing is
        // actuated.
        if (magnitude > actuation) {
            actuation = magnitude;
            best = value;
        }
    }
    return best;
}

void InputAction::Enable() {
    // Enabling twice must not reset an action in progress, which would lose its canceled signal.
    if (Enabled()) return;
    phase_ = InputActionPhase::Waiting;
    value_ = Vec2::Zero();
    actuation_ = 0.0f;
    pressed_ = false;
    tapExpired_ = false;
    waitForRest_ = false;
    if (!definition_.initialStateCheck) {
        float actuation = 0.0f;
        valueAtEnable_ = ReadBindings(actuation);
        waitForRest_ = actuation > 0.0f;
    }
}

void InputAction::Disable() {
    if (!Enabled()) return;
    // Taken before the phase is overwritten. The signal comes last, so handlers see a disabled
    // action with zero values, and nothing is touched afterwards if one destroys it.
    const bool wasInProgress = IsInProgress();
    phase_ = InputActionPhase::Disabled;
    value_ = Vec2::Zero();
    actuation_ = 0.0f;
    pressed_ = false;
    performedThisFrame_ = pressedThisFrame_ = releasedThisFrame_ = false;
    if (wasInProgress) Raise(canceled_);
}

bool InputAction::Raise(Signal& signal) {
    // The local copy keeps the flag readable after the action is gone; the destructor sets it to
    // false.
    const std::shared_ptr<bool> alive = alive_;
    signal.Invoke(*this);
    return *alive;
}

bool InputAction::Start() {
    phase_ = InputActionPhase::Started;
    return Raise(started_);
}

bool InputAction::Perform() {
    phase_ = InputActionPhase::Performed;
    performedThisFrame_ = true;
    return Raise(performed_);
}

bool InputAction::Cancel() {
    phase_ = InputActionPhase::Waiting;
    return Raise(canceled_);
}

void InputAction::Update(double unscaledSeconds) {
    // Cleared ahead of the enabled check, so the flags last for one update at most.
    performedThisFrame_ = pressedThisFrame_ = releasedThisFrame_ = false;
    if (!Enabled()) return;
    float actuation = 0.0f;
    Vec2 value = ReadBindings(actuation);
    if (waitForRest_) {
        // With a press point of 0.5, a held button has to drop below 0.375 before it counts again.
        // Until then value_ stays zero although the control is held.
        const bool rest = definition_.type == InputActionType::Button ? actuation < definition_.interaction.pressPoint * 0.75f
                                                                       : !(value == valueAtEnable_);
        if (!rest) return;
        waitForRest_ = false;
    }
    switch (definition_.type) {
        case InputActionType::Value: UpdateValue(value, actuation); break;
        case InputActionType::PassThrough: UpdatePassThrough(value); break;
        case InputActionType::Button: UpdateButton(actuation, unscaledSeconds); break;
    }
}

void InputAction::UpdateValue(Vec2 value, float actuation) {
    const Vec2 previous = value_;
    value_ = value;
    actuation_ = actuation;
    pressed_ = actuation >= definition_.interaction.pressPoint;
    if (actuation > 0.0f) {
        if (phase_ == InputActionPhase::Waiting) {
            // Enabled() reads a member, so it may run only after Start() has confirmed the action
            // still exists. A reading going 0, 0.6, 0.8, 0 raises started and performed, then
            // performed, then canceled.
            if (Start() && Enabled()) Perform();
        } else if (!(value == previous)) {
            Perform();
        }
    } else if (IsInProgress()) {
        Cancel();
    }
}

void InputAction::UpdatePassThrough(Vec2 value) {
    const bool changed = !(value == value_);
    value_ = value;
    actuation_ = value.Length();
    pressed_ = actuation_ >= definition_.interaction.pressPoint;
    if (changed) Perform();
}

void InputAction::UpdateButton(float actuation, double now) {
    const InteractionDefinition& interaction = definition_.interaction;
    const bool wasPressed = pressed_;
    // The lower release threshold stops flicker around the press point: at 0.5, a reading of 0.4
    // keeps a pressed button down but does not press a released one.
    const float threshold = wasPressed ? interaction.pressPoint * 0.75f : interaction.pressPoint;
    pressed_ = wasPressed ? actuation >= threshold : actuation >= interaction.pressPoint;
    actuation_ = actuation;
    value_ = {actuation, 0.0f};
    pressedThisFrame_ = pressed_ && !wasPressed;
    releasedThisFrame_ = !pressed_ && wasPressed;

    if (interaction.kind == InteractionKind::Tap) {
        if (pressedThisFrame_) {
            pressTime_ = now;
            tapExpired_ = false;
            // With a tapTime of 0.2, a press at 10.0 performs if released at 10.15 and is
            // cancelled by an update at 10.25 that finds it still held.
            Start();
        } else if (pressed_ && !tapExpired_ && IsInProgress() && now - pressTime_ > interaction.tapTime) {
            tapExpired_ = true;
            Cancel();
        } else if (releasedThisFrame_ && IsInProgress()) {
            if (now - pressTime_ <= interaction.tapTime) {
                // A finished tap returns to Waiting without a canceled signal. The Enabled() check
                // keeps a Disable() made by the handler from being undone.
                if (Perform() && Enabled()) phase_ = InputActionPhase::Waiting;
            } else {
                // Reached when the first update after the time limit already finds the button
                // released.
                Cancel();
            }
        }
        return;
    }
    if (pressedThisFrame_) {
        if (Start() && Enabled()) Perform();
    } else if (releasedThisFrame_ && IsInProgress()) {
        Cancel();
    }
}

}  // namespace engine::input
