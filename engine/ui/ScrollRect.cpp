/*
 * Moves a content element behind a viewport by dragging, wheel or normalized position, and lets it
 * glide on after a drag. Every move ends in MoveContentTo, which holds disabled axes, pulls the
 * target back to the bounds and raises onValueChanged. Bounds are measured in screen pixels while
 * the anchored position is in the parent's units, so values are divided by ParentScale on the way
 * back. Update samples velocity during a drag and spends it afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine::ui {

namespace {
// Pixels per unit of the content's anchored position.
Vec2 ParentScale(Element& content) {
    // The anchored position is measured in the parent's space, so the parent's scale applies;
    // content without a parent uses its own.
    return content.Parent() != nullptr ? content.Parent()->ScreenScale() : content.ScreenScale();
}
}  // namespace

void ScrollRect::SetContent(Element* content) {
    // Held weakly, so this widget does not keep the content alive; each use locks it and does
    // nothing once it is gone.
    content_ = content ? content->weak_from_this() : std::weak_ptr<Element>{};
}

void ScrollRect::SetViewport(Element* viewport) {
    viewport_ = viewport ? viewport->weak_from_this() : std::weak_ptr<Element>{};
}

Element* ScrollRect::Viewport() const {
    // With no viewport set, or after it has been destroyed, the widget's own element serves as the
    // view.
    if (auto v = viewport_.lock()) return v.get();
    return &Owner();
}

void ScrollRect::ContentBounds(Element& content, Vec2& min, Vec2& max) {
    const Rect view = Viewport()->ScreenRect();
    const Rect rect = content.ScreenRect();
    min = rect.Min();
    max = rect.Max();
    // Content smaller than the view behaves as if view-sized around its pivot, so it
    // rests at its pivot's side instead of floating.
    const Vec2 pivot = content.Transform().pivot;
    // A positive value is the room left over, split by the pivot. For a view 300 high and content
    // from 150 to 250 with pivot y 1, grow is 200 and the bounds become -50 to 250.
    const float grow[2] = {view.width - rect.width, view.height - rect.height};
    if (grow[0] > 0.0f) {
        min.x -= grow[0] * pivot.x;
        max.x += grow[0] * (1.0f - pivot.x);
    }
    if (grow[1] > 0.0f) {
        min.y -= grow[1] * pivot.y;
        max.y += grow[1] * (1.0f - pivot.y);
    }
}

// Returns the correction in pixels that closes a gap between the view's edge and the content once
// it is at target. For a view from 0 to 300, content landing at 20 to 520 gives -20, and content
// landing at -250 to 250 gives 50.
Vec2 ScrollRect::BoundsOffset(Element& content, Vec2 target) {
    const Rect view = Viewport()->ScreenRect();
    Vec2 min;
    Vec2 max;
    ContentBounds(content, min, max);
    const Vec2 shift = Scale(target - content.Transform().anchoredPosition, ParentScale(content));
    min += shift;
    max += shift;
    Vec2 offset;
    const auto axis = [](float viewMin, float viewMax, float lo, float hi) {
        const float minOffset = viewMin - lo;
        const float maxOffset = viewMax - hi;
        // The bounds are at least as large as the view, so a gap can open on one side at a time.
        // The small tolerance keeps rounding errors from causing moves.
        if (minOffset < -0.001f) return minOffset;
        if (maxOffset > 0.001f) return maxOffset;
        return 0.0f;
    };
    if (horizontal_) offset.x = axis(view.x, view.XMax(), min.x, max.x);
    if (vertical_) offset.y = axis(view.y, view.YMax(), min.y, max.y);
    return offset;
}

bool ScrollRect::MoveContentTo(Vec2 target) {
    auto content = content_.lock();
    if (!content) return false;
    const Vec2 current = content->Transform().anchoredPosition;
    // A disabled axis keeps its current position, whatever the caller asked for.
    if (!horizontal_) target.x = current.x;
    if (!vertical_) target.y = current.y;
    const Vec2 scale = ParentScale(*content);
    const Vec2 offset = BoundsOffset(*content, target);
    // A zero scale has no way back from pixels to units, so that axis goes uncorrected rather than
    // dividing by zero.
    if (scale.x != 0.0f) target.x += offset.x / scale.x;
    if (scale.y != 0.0f) target.y += offset.y / scale.y;
    // A move fully cancelled by the bounds raises no event.
    if (target == current) return false;
    content->SetAnchoredPosition(target);
    onValueChanged.Invoke(NormalizedPosition());
    return true;
}

// Gives 0 with the content's left or bottom edge at the view's, and 1 with the right or top edges
// meeting. For a view from 0 to 300 and content from -50 to 450, the surplus is 200 and the result
// 50 / 200 = 0.25. An axis with no surplus gives 0.
Vec2 ScrollRect::NormalizedPosition() {
    auto content = content_.lock();
    if (!content) return Vec2::Zero();
    const Rect view = Viewport()->ScreenRect();
    Vec2 min;
    Vec2 max;
    ContentBounds(*content, min, max);
    const float extraX = (max.x - min.x) - view.width;
    const float extraY = (max.y - min.y) - view.height;
    const float x = extraX > 0.0f ? Clamp01((view.x - min.x) / extraX) : 0.0f;
    const float y = extraY > 0.0f ? Clamp01((view.y - min.y) / extraY) : 0.0f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    auto content = content_.lock();
    if (!content) return;
    const Rect view = Viewport()->ScreenRect();
    Vec2 min;
    Vec2 max;
    ContentBounds(*content, min, max);
    const Vec2 scale = ParentScale(*content);
    Vec2 target = content->Transform().anchoredPosition;
    const float extraX = (max.x - min.x) - view.width;
    const float extraY = (max.y - min.y) - view.height;
    // The inverse of NormalizedPosition: finds where the content's lower edge should be, then adds
    // the distance from where it is now. With a surplus of 200, 0.25 puts that edge 50 pixels
    // before the view's.
    if (extraX > 0.0f && scale.x != 0.0f) target.x += (view.x - Clamp01(position.x) * extraX - min.x) / scale.x;
    if (extraY > 0.0f && scale.y != 0.0f) target.y += (view.y - Clamp01(position.y) * extraY - min.y) / scale.y;
    MoveContentTo(target);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    // Passes the other axis's current value back in, so that axis stays where it is.
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, NormalizedPosition().y});
}

// A press stops a running glide at once, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vec2::Zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    auto content = content_.lock();
    if (!content || !IsActiveAndEnabled()) return;
    dragging_ = true;
    // From the press, so the content follows the finger exactly, threshold included.
    pointerStart_ = event.pressPosition;
    contentStart_ = content->Transform().anchoredPosition;
    // Gives Update its starting point, so the first velocity sample does not include movement from
    // before the drag.
    previousPosition_ = contentStart_;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    auto content = content_.lock();
    if (!dragging_ || !content) return;
    const Vec2 scale = ParentScale(*content);
    const Vec2 moved = event.position - pointerStart_;
    const Vec2 local{scale.x != 0.0f ? moved.x / scale.x : 0.0f, scale.y != 0.0f ? moved.y / scale.y : 0.0f};
    // Worked out from the drag's start rather than summed step by step, so clamped moves do not
    // build up an error between pointer and content.
    MoveContentTo(contentStart_ + local);
}

// Leaves velocity_ as it is, for Update to turn into a glide.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& event) {
    auto content = content_.lock();
    if (!content || dragging_ || !IsActiveAndEnabled()) return;
    Vec2 steps = event.scrollDelta;
    // A vertical-only list scrolls with either wheel axis.
    if (vertical_ && !horizontal_ && std::fabs(steps.x) > std::fabs(steps.y)) steps.y = steps.x;
    if (horizontal_ && !vertical_ && std::fabs(steps.y) > std::fabs(steps.x)) steps.x = steps.y;
    // Drops any remaining glide, which would otherwise carry on after the wheel step.
    velocity_ = Vec2::Zero();
    // Wheel up shows what lies above: the content moves down.
    MoveContentTo(content->Transform().anchoredPosition + Vec2{steps.x, -steps.y} * scrollSensitivity_);
}

void ScrollRect::Update(float deltaSeconds) {
    auto content = content_.lock();
    if (!content || deltaSeconds <= 0.0f) return;
    const Vec2 position = content->Transform().anchoredPosition;
    if (dragging_) {
        if (inertia_) {
            const Vec2 measured = (position - previousPosition_) / deltaSeconds;
            // Blends in each sample by frame time, so one jerky frame does not set the glide
            // speed: a frame of 0.02 s counts for 0.2, one of 0.1 s or longer replaces the old
            // value.
            velocity_ = Lerp(velocity_, measured, std::min(1.0f, deltaSeconds * 10.0f));
        }
        previousPosition_ = position;
        return;
    }
    // The squared length is compared with 1, so a glide ends below one unit per second.
    if (!inertia_ || velocity_.SqrLength() < 1.0f) {
        velocity_ = Vec2::Zero();
        return;
    }
    // The rate is the share of speed kept after one second, whatever the frame rate: at 0.25, half
    // a second keeps 0.5, and two such steps keep 0.25.
    velocity_ *= std::pow(decelerationRate_, deltaSeconds);
    const Vec2 target = position + velocity_ * deltaSeconds;
    MoveContentTo(target);
    // An axis that hit its bound stops.
    const Vec2 reached = content->Transform().anchoredPosition;
    if (std::fabs(reached.x - target.x) > 1e-3f) velocity_.x = 0.0f;
    if (std::fabs(reached.y - target.y) > 1e-3f) velocity_.y = 0.0f;
}

}  // namespace engine::ui
