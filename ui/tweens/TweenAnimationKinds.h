#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Element.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "ui/tweens/ValueTweenAnimation.h"

namespace ui::tweens {

// The colour of a graphic; both colours white by default.
class TweenAnimationColor final : public ValueTweenAnimation<engine::Color> {
public:
    explicit TweenAnimationColor(engine::tween::TweenManager& tweens) : ValueTweenAnimation(tweens) {
        Initial = engine::Color::White();
        Final = engine::Color::White();
    }
    void SetGraphic(engine::ui::Graphic* graphic) { graphic_.Set(graphic); }

protected:
    engine::Color Read() const override;
    void Write(const engine::Color& value) override;
    bool HasTarget() const override { return graphic_.Get() != nullptr; }

private:
    engine::ui::WidgetRef<engine::ui::Graphic> graphic_;
};

// The own element's rotation in degrees (a UI rectangle turns about one axis).
class TweenAnimationRotation final : public ValueTweenAnimation<float> {
public:
    using ValueTweenAnimation::ValueTweenAnimation;

protected:
    float Read() const override { return Owner().Transform().rotation; }
    void Write(const float& value) override { Owner().SetRotation(value); }
    bool HasTarget() const override { return true; }
};

// The own element's local scale; both (1, 1) by default.
class TweenAnimationScale final : public ValueTweenAnimation<engine::Vec2> {
public:
    explicit TweenAnimationScale(engine::tween::TweenManager& tweens) : ValueTweenAnimation(tweens) {
        Initial = engine::Vec2::One();
        Final = engine::Vec2::One();
    }

protected:
    engine::Vec2 Read() const override { return Owner().Transform().localScale; }
    void Write(const engine::Vec2& value) override { Owner().SetLocalScale(value); }
    bool HasTarget() const override { return true; }
};

// The normalized position of a scroll view.
class TweenAnimationScrollRect final : public ValueTweenAnimation<engine::Vec2> {
public:
    using ValueTweenAnimation::ValueTweenAnimation;
    void SetScrollRect(engine::ui::ScrollRect* scroll) { scroll_.Set(scroll); }

protected:
    engine::Vec2 Read() const override;
    void Write(const engine::Vec2& value) override;
    bool HasTarget() const override { return scroll_.Get() != nullptr; }

private:
    engine::ui::WidgetRef<engine::ui::ScrollRect> scroll_;
};

// The value of a slider.
class TweenAnimationSlider final : public ValueTweenAnimation<float> {
public:
    using ValueTweenAnimation::ValueTweenAnimation;
    void SetSlider(engine::ui::Slider* slider) { slider_.Set(slider); }

protected:
    float Read() const override;
    void Write(const float& value) override;
    bool HasTarget() const override { return slider_.Get() != nullptr; }

private:
    engine::ui::WidgetRef<engine::ui::Slider> slider_;
};

// Fans every call out to its children, each with its own delay, duration and ease; its
// own StartDelay delays none of them.
class TweenAnimationComposite final : public TweenAnimation {
public:
    using TweenAnimation::TweenAnimation;
    void AddAnimation(TweenAnimation* animation) { animations_.emplace_back(animation); }

    void SwitchToOnState() override;
    void SwitchToOffState() override;

protected:
    void StartOnAnimation() override;
    void StartOffAnimation() override;
    engine::tween::Sequence StartAnimationLoop(engine::tween::Sequence sequence) override;

private:
    template <typename F>
    void Each(F f) {
        for (auto& ref : animations_) {
            if (TweenAnimation* child = ref.Get()) f(*child);
        }
    }
    std::vector<engine::ui::WidgetRef<TweenAnimation>> animations_;
};

}  // namespace ui::tweens
