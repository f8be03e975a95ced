#pragma once

#include <memory>

#include "engine/math/Vec2.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Widget.h"
#include "gameplay/matchui/UiLookup.h"
#include "ui/screens/UIScreen.h"

namespace gameplay::matchui {

// The short victory or defeat banner before the results, on the same element as its
// screen: a "Background" band slides in from the left, holds and slides out to the right
// while the "VictoryText" or "DefeatText" overshoots past the centre, all on unscaled time,
// so the banner takes exactly T seconds whatever the time scale.
class GameOverAnimationView final : public engine::ui::Widget {
public:
    ~GameOverAnimationView() override;

    void Bind(engine::tween::TweenManager& tweens);
    ui::screens::UIScreen* Screen() const { return Owner().GetWidget<ui::screens::UIScreen>(); }

    void Animate(bool won, float seconds);
    // Seconds the running banner lasts in all (0 before the first).
    float Duration() const { return duration_; }
    bool Running() const;
    engine::ui::Element* Background() const { return background_.Get(); }
    engine::ui::Element* MovingText() const { return movingText_.Get(); }
    engine::Vec2 StartPosition() const { return startPosition_; }

private:
    void KillRunning();

    engine::tween::TweenManager* tweens_ = nullptr;
    ElementRef background_, victoryText_, defeatText_, movingText_;
    engine::Vec2 startPosition_;
    bool startCaptured_ = false;
    engine::tween::Sequence backgroundSequence_;
    engine::tween::Sequence textSequence_;
    float duration_ = 0.0f;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace gameplay::matchui
