#pragma once

#include "engine/math/Vec2.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Widget.h"
#include "ui/screens/TweenDirection.h"

namespace ui::screens {

// One rectangle of a tweened screen that slides in from, and out to, one side. Its open
// position is where the designer laid it out; the closed one is a full width or height
// away in the close direction.
class UITweenPanel final : public engine::ui::Widget {
public:
    explicit UITweenPanel(engine::tween::TweenManager& tweens) : tweens_(&tweens) {}
    ~UITweenPanel() override;

    TweenDirection CloseDirection() const { return closeDirection_; }
    void SetCloseDirection(TweenDirection direction) { closeDirection_ = direction; }
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    engine::Vec2 OpenPosition() const { return openPosition_; }
    void SetOpenPosition(engine::Vec2 position) { openPosition_ = position; }
    // Takes the element's present anchored position as the open one (design-time layout).
    void CaptureOpenPosition();

    // The closed position for the rectangle's present size; None (or an unknown value)
    // slides vertically like Up.
    engine::Vec2 ClosedPosition();

    // The slide in (out) as a sequence on unscaled time; a negative duration is the
    // panel's own.
    engine::tween::Sequence Show(float duration);
    engine::tween::Sequence Hide(float duration);
    void Activate();
    void Deactivate();
    // The end state of a slide that was cut short: open and on, or closed and off.
    void SnapOpen();
    void SnapClosed();

private:
    engine::tween::Sequence NewSequence();

    engine::tween::TweenManager* tweens_;
    TweenDirection closeDirection_ = TweenDirection::Up;
    float duration_ = 0.5f;
    engine::Vec2 openPosition_;
    engine::Vec2 closedPosition_;
    engine::tween::Sequence sequence_;
};

}  // namespace ui::screens
