/*
 * Builds the sequences that slide one panel's element between its open and closed anchored
 * positions, and offers instant jumps to either end. Show and Hide work out the closed position
 * from the element's present size, build a sequence on unscaled time, keep it in sequence_ and
 * hand it to the caller. The open position must be set or captured first, because both ends of a
 * slide derive from it.
 */
#include "ui/screens/UITweenPanel.h"

#include <limits>

#include "engine/tween/UpdateType.h"
#include "engine/ui/Element.h"

namespace ui::screens {

namespace {

// The smallest float above zero: it puts an interval between the starting callbacks and the slide
// without adding noticeable time.
constexpr float kSmallestDelay = std::numeric_limits<float>::denorm_min();

}  // namespace

UITweenPanel::~UITweenPanel() { sequence_.Kill(); }

void UITweenPanel::CaptureOpenPosition() { openPosition_ = Owner().Transform().anchoredPosition; }

// Measured from the open position: open (0, 100) with a size of 300 by 200 gives (0, 300) for Up
// and (-300, 100) for Left.
engine::Vec2 UITweenPanel::ClosedPosition() {
    engine::Vec2 closed = openPosition_;
    const engine::Vec2 size = Owner().LocalRect().Size();
    switch (closeDirection_) {
        case TweenDirection::Down: closed.y -= size.y; break;
        case TweenDirection::Left: closed.x -= size.x; break;
        case TweenDirection::Right: closed.x += size.x; break;
        case TweenDirection::None:
        case TweenDirection::Up:
        default: closed.y += size.y; break;
    }
    closedPosition_ = closed;
    return closed;
}

engine::tween::Sequence UITweenPanel::NewSequence() {
    engine::tween::Sequence sequence = tweens_->CreateSequence();
    sequence.SetUpdate(engine::tween::UpdateType::Unscaled).SetEase(engine::tween::Ease::Linear);
    sequence.SetOwner(Owner().weak_from_this());
    return sequence;
}

engine::tween::Sequence UITweenPanel::Show(float duration) {
    ClosedPosition();
    if (duration < 0.0f) duration = duration_;
    std::weak_ptr<engine::ui::Element> weak = Owner().weak_from_this();
    const engine::Vec2 closed = closedPosition_;
    engine::tween::Sequence sequence = NewSequence();
    // The jump to the closed position comes before the element is turned on, otherwise it could
    // show at its old place first. The lambdas hold a weak reference and do nothing once the
    // element is gone.
    sequence.AppendCallback([weak, closed] {
        if (auto e = weak.lock()) e->SetAnchoredPosition(closed);
    });
    sequence.AppendCallback([weak] {
        if (auto e = weak.lock()) e->SetActive(true);
    });
    sequence.AppendInterval(kSmallestDelay);
    engine::tween::Tween slide = tweens_->To<engine::Vec2>(
        [weak] { return weak.lock() ? weak.lock()->Transform().anchoredPosition : engine::Vec2{}; },
        [weak](const engine::Vec2& p) {
            if (auto e = weak.lock()) e->SetAnchoredPosition(p);
        },
        openPosition_, duration);
    slide.SetOwner(weak);
    sequence.Append(slide);
    sequence_ = sequence;
    return sequence;
}

engine::tween::Sequence UITweenPanel::Hide(float duration) {
    ClosedPosition();
    if (duration < 0.0f) duration = duration_;
    std::weak_ptr<engine::ui::Element> weak = Owner().weak_from_this();
    const engine::Vec2 open = openPosition_;
    engine::tween::Sequence sequence = NewSequence();
    sequence.AppendCallback([weak, open] {
        if (auto e = weak.lock()) e->SetAnchoredPosition(open);
    });
    sequence.AppendInterval(kSmallestDelay);
    engine::tween::Tween slide = tweens_->To<engine::Vec2>(
        [weak] { return weak.lock() ? weak.lock()->Transform().anchoredPosition : engine::Vec2{}; },
        [weak](const engine::Vec2& p) {
            if (auto e = weak.lock()) e->SetAnchoredPosition(p);
        },
        closedPosition_, duration);
    slide.SetOwner(weak);
    sequence.Append(slide);
    // Turned off only after the slide, or the panel would vanish before moving out.
    sequence.AppendCallback([weak] {
        if (auto e = weak.lock()) e->SetActive(false);
    });
    sequence_ = sequence;
    return sequence;
}

void UITweenPanel::Activate() { Owner().SetActive(true); }
void UITweenPanel::Deactivate() { Owner().SetActive(false); }

void UITweenPanel::SnapOpen() {
    Owner().SetAnchoredPosition(openPosition_);
    Owner().SetActive(true);
}

void UITweenPanel::SnapClosed() {
    // The closed position is worked out anew, so a size changed since the last slide counts.
    Owner().SetAnchoredPosition(ClosedPosition());
    Owner().SetActive(false);
}

}  // namespace ui::screens
