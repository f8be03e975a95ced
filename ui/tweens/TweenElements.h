#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Element.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace ui::tweens {

// A light two-state part a toggle switch drives: set a state at once or tween to it. These
// tweens run on game (scaled) time and belong to the target's element.
class TweenElement : public engine::ui::Widget {
public:
    explicit TweenElement(engine::tween::TweenManager& tweens) : tweens_(&tweens) {}

    virtual void SetState(bool isOn) = 0;
    virtual engine::tween::Tween TweenState(bool isOn, float time) = 0;

protected:
    engine::tween::TweenManager& Tweens() const { return *tweens_; }

private:
    engine::tween::TweenManager* tweens_;
};

class ColorTweenElement final : public TweenElement {
public:
    using TweenElement::TweenElement;
    void Bind(engine::ui::Graphic* graphic, engine::Color on, engine::Color off);

    void SetState(bool isOn) override;
    engine::tween::Tween TweenState(bool isOn, float time) override;

private:
    engine::ui::WidgetRef<engine::ui::Graphic> graphic_;
    engine::Color colorOn_ = engine::Color::White();
    engine::Color colorOff_ = engine::Color::White();
};

// Turns a target element between two angles in degrees.
class SpinTweenElement final : public TweenElement {
public:
    using TweenElement::TweenElement;
    void Bind(engine::ui::Element* target, float rotationOn, float rotationOff);

    void SetState(bool isOn) override;
    engine::tween::Tween TweenState(bool isOn, float time) override;

private:
    std::weak_ptr<engine::ui::Element> target_;
    float rotationOn_ = 0.0f;
    float rotationOff_ = 0.0f;
};

// Swaps an image's picture at once; the returned tween only waits `time`.
class SpriteSwapTweenElement final : public TweenElement {
public:
    using TweenElement::TweenElement;
    void Bind(engine::ui::Image* image, std::uint32_t spriteOn, std::uint32_t spriteOff);

    void SetState(bool isOn) override;
    engine::tween::Tween TweenState(bool isOn, float time) override;

private:
    engine::ui::WidgetRef<engine::ui::Image> image_;
    std::uint32_t spriteOn_ = 0;
    std::uint32_t spriteOff_ = 0;
};

}  // namespace ui::tweens
