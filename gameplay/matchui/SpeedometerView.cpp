/*
 * Turns engine revs into a needle angle and shows the speed as text. Bind() finds both parts and
 * puts them at rest; after that SetSpeed() feeds them, turning the needle on every call.
 */
#include "gameplay/matchui/SpeedometerView.h"

#include <algorithm>
#include <string>

namespace gameplay::matchui {

void SpeedometerView::Bind() {
    needle_ = RequireElement(&Owner(), "Needle", "SpeedometerView");
    speedText_.Set(RequireWidget<engine::ui::Text>(&Owner(), "SpeedText", "SpeedometerView"));
    // An empty rev range counts as the lowest revs, so the needle starts at MaxRotation.
    SetSpeed(0.0f, 0.0f, 0.0f, 0);
}

float SpeedometerView::NeedleAngle(float rpm, float minRpm, float maxRpm, float minRotation, float maxRotation) {
    const float range = maxRpm - minRpm;
    const float t = range != 0.0f ? std::clamp((rpm - minRpm) / range, 0.0f, 1.0f) : 0.0f;
    // With the default angles, 3000 rpm between 1000 and 5000 gives t = 0.5 and an angle of -120 +
    // 0.5 * 240 = 0.
    const float angle = minRotation + (1.0f - t) * (maxRotation - minRotation);
    // The bounds are sorted because std::clamp needs the lower one first, and the two rotations
    // may come in either order.
    return std::clamp(angle, std::min(minRotation, maxRotation), std::max(minRotation, maxRotation));
}

void SpeedometerView::SetSpeed(float rpm, float minRpm, float maxRpm, int speedKmh) {
    angle_ = NeedleAngle(rpm, minRpm, maxRpm, MinRotation, MaxRotation);
    if (engine::ui::Element* needle = needle_.Get()) needle->SetRotation(angle_);
    // The label's text changes only with the number, so a steady speed costs no string.
    if (speedKmh == shownSpeed_) return;
    shownSpeed_ = speedKmh;
    if (engine::ui::Text* text = speedText_.Get()) text->SetText(std::to_string(speedKmh));
}

}  // namespace gameplay::matchui
