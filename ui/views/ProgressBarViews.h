/*
 * Declares the progress bars behind one interface, so a caller can push a value without knowing
 * which widget shows it. Each concrete bar is given its widget with Bind and then driven through
 * SetNormalizedProgress; a value pushed before Bind is not stored, so it must be sent again.
 */
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/views/BaseUiView.h"

namespace ui::views {

class IProgressBarView {
public:
    // Virtual so that a bar can be deleted through the interface.
    virtual ~IProgressBarView() = default;
    virtual void SetNormalizedProgress(float progress) = 0;
};

class BaseProgressBarView : public BaseUiView, public IProgressBarView {};

class SliderProgressBarView final : public BaseProgressBarView {
public:
    void Bind(engine::ui::Slider* slider) { slider_.Set(slider); }
    void SetNormalizedProgress(float progress) override;

private:
    engine::ui::WidgetRef<engine::ui::Slider> slider_;
};

// Colour keys of a gradient at times 0..1, sorted by time; evaluated linearly, clamped at
// the ends. White without keys.
struct ColorGradient {
    struct Key {
        float time = 0.0f;
        engine::Color color;
    };
    std::vector<Key> keys;

    engine::Color Evaluate(float time) const;
};

// The fill amount gets the progress as given, while the gradient clamps it to its end keys.
class ImageProgressBarView final : public BaseProgressBarView {
public:
    void Bind(engine::ui::Image* fill, ColorGradient gradient);
    void SetNormalizedProgress(float progress) override;

private:
    engine::ui::WidgetRef<engine::ui::Image> fill_;
    ColorGradient gradient_;
};

class ImageColorProgressBarView final : public BaseProgressBarView {
public:
    // With all three colours left white, the image turns white at any progress.
    engine::Color StartColor = engine::Color::White();
    engine::Color EndColor = engine::Color::White();
    engine::Color OutOfRangeColor = engine::Color::White();

    void Bind(engine::ui::Image* image) { image_.Set(image); }
    void SetNormalizedProgress(float progress) override;
    // Static and independent of the bound image, so a colour can be computed without a widget.
    static engine::Color ColorAt(float progress, const engine::Color& start, const engine::Color& end,
                                 const engine::Color& outOfRange);

private:
    engine::ui::WidgetRef<engine::ui::Image> image_;
};

}  // namespace ui::views
