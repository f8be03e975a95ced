/*
 * Merges the shares of several sources into one axis value, which is written to the input system
 * after each accepted Set.
 */
#include "gameplay/input/VirtualAxis.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/input/InputSystem.h"

namespace gameplay::input {

VirtualAxis::VirtualAxis(engine::input::InputSystem& input, std::string_view controlPath) : input_(&input) {
    std::string error;
    const auto control = engine::input::ParseControlPath(controlPath, &error);
    // A path that parses but names a button is refused as well.
    if (!control || control->IsButton()) throw std::invalid_argument("not an axis control: " + std::string(controlPath) + " " + error);
    control_ = *control;
}

void VirtualAxis::Set(int source, float value) {
    if (source < 0 || source >= kMaxSources) return;
    shares_[source] = value;
    // Summed afresh from the unclamped shares: with 1 and 1 the axis reads 1, and releasing one
    // source still leaves 1, where subtracting from the clamped value would give 0.
    float sum = 0.0f;
    for (float share : shares_) sum += share;
    value_ = std::clamp(sum, -1.0f, 1.0f);
    input_->WriteControl(control_, {value_, 0.0f});
}

}  // namespace gameplay::input
