/*
 * Steps tween animations frame by frame and checks the value that reaches the slider or image. The
 * fixture binds one linear one-second animation to one slider, so the expected value can be read
 * straight from the number of frames run. Its tests cover how starting, stopping, looping,
 * delaying and disabling interact when one interrupts another. The last test uses the element
 * tweens instead, which follow scaled game time.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "engine/ui/Slider.h"
#include "ui/tweens/TweenAnimationKinds.h"
#include "ui/tweens/TweenElements.h"

namespace {

using ui::tweens::TweenAnimationSlider;

// One slider animated between 0 and 1; unscaled frames of 0.1 s with the game clock
// stopped, as in a paused match.
class TweenAnimationTest : public ::testing::Test {
protected:
    // Going from 0 to 1 in 1 s with linear easing makes the value equal to the elapsed seconds:
    // five frames give 0.5. Easing is stored as an int because the same field also takes
    // EaseChoice::kCustom.
    void SetUp() override {
        auto& element = canvas_.Root().AddChild("Slider");
        slider_ = &element.AddWidget<engine::ui::Slider>();
        animation_ = &element.AddWidget<TweenAnimationSlider>(tweens_);
        animation_->Initial = 0.0f;
        animation_->Final = 1.0f;
        animation_->Duration = 1.0f;
        animation_->OnEase.ease = static_cast<int>(engine::tween::Ease::Linear);
        animation_->OffEase.ease = static_cast<int>(engine::tween::Ease::Linear);
        animation_->LoopEase.ease = static_cast<int>(engine::tween::Ease::Linear);
        animation_->SetSlider(slider_);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) tweens_.Update(0.0f, 0.1f);
    }
    float Value() const { return slider_->Value(); }

    // Declared before the canvas so that it is destroyed after the widgets that were given it.
    engine::tween::TweenManager tweens_;
    engine::ui::Canvas canvas_;
    engine::ui::Slider* slider_ = nullptr;
    TweenAnimationSlider* animation_ = nullptr;
};

TEST_F(TweenAnimationTest, AnimateOnDuringALoopJumpsToOffAndWaitsItsDelay) {
    animation_->StartLoop();
    Run(5);
    EXPECT_GT(Value(), 0.3f);
    // The delay is set before AnimateOn. Four frames are 0.4 s, still inside the 0.5 s delay;
    // eleven more make 1.5 s, which is the delay plus the full duration.
    animation_->StartDelay = 0.5f;
    animation_->AnimateOn();
    EXPECT_FLOAT_EQ(Value(), 0.0f) << "jumps to the off value at once, not after the delay";
    Run(4);
    EXPECT_FLOAT_EQ(Value(), 0.0f);
    Run(11);
    EXPECT_FLOAT_EQ(Value(), 1.0f);
    EXPECT_FALSE(animation_->IsRunning());
}

TEST_F(TweenAnimationTest, ASecondAnimateOnRestartsFromTheOffValue) {
    animation_->AnimateOn();
    Run(6);
    // The first run stands near 0.6 here. Neither call carries on from the present value: on
    // starts again from 0, and off starts from 1 even though on never got there.
    animation_->AnimateOn();
    EXPECT_FLOAT_EQ(Value(), 0.0f);
    animation_->AnimateOff();
    EXPECT_FLOAT_EQ(Value(), 1.0f);
    // One frame more than the duration needs, so rounding in the summed frame times cannot leave
    // the tween just short of its end.
    Run(11);
    EXPECT_FLOAT_EQ(Value(), 0.0f);
}

// Elapsed time over a zero duration has no usable ratio, so the animation has to go to its end
// value in a single update.
TEST_F(TweenAnimationTest, ZeroDurationCompletesOnTheFirstUpdate) {
    animation_->Duration = 0.0f;
    animation_->AnimateOn();
    Run(1);
    EXPECT_FLOAT_EQ(Value(), 1.0f);
}

TEST_F(TweenAnimationTest, DisablingFreezesTheLoopAndEnablingRestartsItFromTheStart) {
    animation_->SetActive(true);
    // Switching off and on again guarantees a real change to enabled, which is what starts the
    // loop, even if the first call finds the animation already active.
    animation_->SetActive(false);
    animation_->SetActive(true);  // AutoPlay: enabling starts the loop
    Run(3);
    EXPECT_NEAR(Value(), 0.3f, 1e-4f);
    animation_->SetActive(false);
    Run(3);
    EXPECT_NEAR(Value(), 0.3f, 1e-4f) << "frozen where it was";
    // A resumed loop would read 0.4 after one frame; 0.1 shows that it began again.
    animation_->SetActive(true);
    Run(1);
    EXPECT_NEAR(Value(), 0.1f, 1e-4f) << "restarts from the initial value";
}

TEST_F(TweenAnimationTest, YoyoLoopGoesBackAndStopLoopJumpsToOff) {
    Run(0);
    animation_->StartLoop();
    // 1.5 s is one full second up to 1 and then half a second down.
    Run(15);
    EXPECT_NEAR(Value(), 0.5f, 1e-4f) << "half way back";
    animation_->StopLoop();
    EXPECT_FLOAT_EQ(Value(), 0.0f);
    // Further frames show that the stopped loop no longer writes to the slider.
    Run(3);
    EXPECT_FLOAT_EQ(Value(), 0.0f);
}

TEST_F(TweenAnimationTest, CompositeChildrenKeepTheirOwnDelays) {
    auto& other = canvas_.Root().AddChild("Other");
    auto& otherSlider = other.AddWidget<engine::ui::Slider>();
    auto& late = other.AddWidget<TweenAnimationSlider>(tweens_);
    late.Initial = 0.0f;
    late.Final = 1.0f;
    late.Duration = 1.0f;
    late.StartDelay = 1.0f;
    late.OnEase.ease = static_cast<int>(engine::tween::Ease::Linear);
    late.SetSlider(&otherSlider);
    auto& composite = canvas_.Root().AddWidget<ui::tweens::TweenAnimationComposite>(tweens_);
    // Longer than the whole test, so if the composite applied it, neither slider would move.
    composite.StartDelay = 5.0f;
    composite.AddAnimation(animation_);
    composite.AddAnimation(&late);

    composite.AnimateOn();
    Run(5);
    EXPECT_NEAR(Value(), 0.5f, 1e-4f) << "the composite's own delay holds nothing back";
    EXPECT_FLOAT_EQ(otherSlider.Value(), 0.0f);
    // 1.5 s in total, less the child's own 1 s delay, leaves it half way.
    Run(10);
    EXPECT_NEAR(otherSlider.Value(), 0.5f, 1e-4f);
}

TEST_F(TweenAnimationTest, CustomCurveShapesTheTween) {
    animation_->OnEase.ease = ui::tweens::EaseChoice::kCustom;
    // Keys pair time with value: the curve reaches 1 at half time, where a linear tween would be
    // at 0.5.
    animation_->OnEase.curve.keys = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}};
    animation_->AnimateOn();
    Run(5);
    EXPECT_NEAR(Value(), 1.0f, 1e-4f);
}

TEST(TweenElementTest, ElementsRunOnScaledTimeAndSpriteSwapIsImmediate) {
    engine::tween::TweenManager tweens;
    engine::ui::Canvas canvas;
    auto& element = canvas.Root().AddChild("Knob");
    auto& image = element.AddWidget<engine::ui::Image>();
    auto& color = element.AddWidget<ui::tweens::ColorTweenElement>(tweens);
    color.Bind(&image, engine::Color::Green(), engine::Color::Red());
    color.SetState(false);
    EXPECT_EQ(image.GetColor(), engine::Color::Red());
    color.TweenState(true, 1.0f).SetEase(engine::tween::Ease::Linear);
    tweens.Update(0.0f, 0.5f);
    EXPECT_EQ(image.GetColor(), engine::Color::Red()) << "paused game time holds it";
    // Both updates pass 0.5 s of unscaled time but just this one passes scaled time, so green
    // stands at half; a tween on unscaled time would have finished.
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(image.GetColor().g, 0.5f, 1e-4f);

    auto& swap = element.AddWidget<ui::tweens::SpriteSwapTweenElement>(tweens);
    swap.Bind(&image, 7, 3);
    // No update follows: the on sprite is set within the call, whatever duration is passed.
    swap.TweenState(true, 1.0f);
    EXPECT_EQ(image.ImageId(), 7u);
}

}  // namespace
