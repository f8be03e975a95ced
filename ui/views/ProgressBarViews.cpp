/*
 * Shows a progress value on a slider, as an image's fill and gradient colour, or as an image's
 * tint between two colours. Each setter fetches its widget through a reference first and does
 * nothing when that gives null.
 */
#include "ui/views/ProgressBarViews.h"

#include <algorithm>
#include <cmath>

namespace ui::views {

void SliderProgressBarView::SetNormalizedProgress(float progress) {
    if (auto* slider = slider_.Get()) slider->SetValue(progress);
}

engine::Color ColorGradient::Evaluate(float time) const {
    if (keys.empty()) return engine::Color::White();
    // Written as a negation so that a NaN time also ends here, with the first colour.
    if (!(time > keys.front().time)) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after the time ends the segment. Two keys at 0.5 make a hard step:
        // exactly 0.5 takes the first, anything later blends from the second.
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            return engine::Lerp(keys[i - 1].color, keys[i].color, t);
        }
    }
    return keys.back().color;
}

void ImageProgressBarView::Bind(engine::ui::Image* fill, ColorGradient gradient) {
    fill_.Set(fill);
    gradient_ = std::move(gradient);
}

void ImageProgressBarView::SetNormalizedProgress(float progress) {
    if (auto* fill = fill_.Get()) {
        fill->SetFillAmount(progress);
        fill->SetColor(gradient_.Evaluate(progress));
    }
}

engine::Color ImageColorProgressBarView::ColorAt(float progress, const engine::Color& start, const engine::Color& end,
                                                 const engine::Color& outOfRange) {
    // A NaN progress is out of range too.
    if (!(progress >= 0.0f && progress <= 1.0f)) return outOfRange;
    return engine::Lerp(start, end, progress);
}

void ImageColorProgressBarView::SetNormalizedProgress(float progress) {
    if (auto* image = image_.Get()) image->SetColor(ColorAt(progress, StartColor, EndColor, OutOfRangeColor));
}

}  // namespace ui::views
