#pragma once

#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "gameplay/matchui/UiLookup.h"

namespace gameplay::matchui {

// The HUD's rev counter and speed: a "Needle" element turned about the screen axis and a
// "SpeedText" label of whole km/h. The needle stands at MaxRotation at the lowest revs and
// at MinRotation at the highest.
class SpeedometerView final : public engine::ui::Widget {
public:
    // Needle angles, degrees (layout fields "minRotation", "maxRotation").
    float MinRotation = -120.0f;
    float MaxRotation = 120.0f;

    void Bind();
    void SetSpeed(float rpm, float minRpm, float maxRpm, int speedKmh);
    // The needle's angle for these revs, clamped to the rotation range.
    static float NeedleAngle(float rpm, float minRpm, float maxRpm, float minRotation, float maxRotation);
    float CurrentAngle() const { return angle_; }

private:
    ElementRef needle_;
    engine::ui::WidgetRef<engine::ui::Text> speedText_;
    float angle_ = 0.0f;
    int shownSpeed_ = -1;
};

}  // namespace gameplay::matchui
