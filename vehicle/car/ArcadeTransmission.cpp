/*
 * Shifts by comparing forward speed with the gears' top speeds, then measures how far the speed
 * has come through the chosen gear.
 */
#include "vehicle/car/ArcadeTransmission.h"

#include <algorithm>

#include "engine/math/MathUtil.h"

namespace vehicle {

void ArcadeTransmission::SetConfig(const ArcadeTransmissionConfig& config) {
    config_ = config;
    const int last = static_cast<int>(config_.Gears.size()) - 1;
    // A shorter gear list could leave the current index past its end.
    currentGear_ = std::clamp(currentGear_, 0, std::max(last, 0));
}

void ArcadeTransmission::Update(float forwardSpeed) {
    const auto& gears = config_.Gears;
    const int n = static_cast<int>(gears.size());
    if (n == 0) return;  // refused at load; kept safe here
    const int g = currentGear_;
    // Both directions share one threshold: above a gear's top speed shifts up, at or below it
    // shifts back.
    if (g < n - 1 && forwardSpeed > gears[static_cast<std::size_t>(g)].MaxSpeed) {
        ++currentGear_;
    } else if (g > 0 && forwardSpeed <= gears[static_cast<std::size_t>(g - 1)].MaxSpeed) {
        --currentGear_;
    }
    const auto gear = static_cast<std::size_t>(currentGear_);
    currentGearName_ = gears[gear].Name;
    const float low = currentGear_ >= 1 ? gears[gear - 1].MaxSpeed : gears[0].MaxSpeed;
    // Reverse runs from its own top speed down to minSpeed_: with 0 and -10, a speed of -4 gives
    // 0.4.
    const float high = currentGear_ >= 1 ? gears[gear].MaxSpeed : minSpeed_;
    gearProgress_ = low == high ? 0.0f : engine::Clamp01((forwardSpeed - low) / (high - low));
}

}  // namespace vehicle
