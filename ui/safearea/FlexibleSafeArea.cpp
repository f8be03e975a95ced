/*
 * Places a UI rectangle's edges on the screen's safe area or on the screen's own borders. The
 * setters that change a side store its configuration and then call Fit, which recomputes the
 * rectangle from the four sides, the canvas and the banner. LateUpdate compares the canvas and the
 * banner state with what Fit last recorded and fits again on a difference, while the banner's
 * event calls Fit directly. Fit returns without recording anything until the element has both a
 * parent and a canvas.
 */
#include "ui/safearea/FlexibleSafeArea.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"

namespace ui::safearea {

namespace {

// Modes are checked when an enabled side is fitted, not when they are stored, so an out-of-range
// value on a disabled side goes unnoticed until that side is enabled.
void CheckMode(SafeAreaEdgeMode mode) {
    const int value = static_cast<int>(mode);
    if (value < 0 || value > 2) throw std::out_of_range("mode");
}

}  // namespace

FlexibleSafeArea::FlexibleSafeArea() = default;
FlexibleSafeArea::~FlexibleSafeArea() = default;

void FlexibleSafeArea::SetBanner(std::shared_ptr<IBannerAdInfo> banner) {
    banner_ = std::move(banner);
    // The old subscription goes first, so a replaced banner can no longer trigger a fit. Nothing
    // is fitted here; LateUpdate reacts if the new banner's state differs from the recorded one.
    bannerUpdated_.Disconnect();
    if (banner_) bannerUpdated_ = banner_->UpdatedBanner().Connect([this] { Fit(); });
}

void FlexibleSafeArea::OnEnabled() {
    Fit();
    // Handing the stored banner back renews the subscription that OnDisabled dropped. The
    // parameter is a copy, so the move inside SetBanner puts the same pointer back.
    SetBanner(banner_);
}

void FlexibleSafeArea::OnDisabled() { bannerUpdated_.Disconnect(); }

SafeAreaSide& FlexibleSafeArea::Side(SafeAreaSideType side) {
    // Shares the const lookup and its throw; casting const away is legal because this object is
    // not const here.
    return const_cast<SafeAreaSide&>(std::as_const(*this).GetSideConfiguration(side));
}

const SafeAreaSide& FlexibleSafeArea::GetSideConfiguration(SafeAreaSideType side) const {
    switch (side) {
        case SafeAreaSideType::Top: return top_;
        case SafeAreaSideType::Bottom: return bottom_;
        case SafeAreaSideType::Left: return left_;
        case SafeAreaSideType::Right: return right_;
        // Combined flags end up here as well: Top | Bottom is 3 and All is 15, neither of which
        // names one side.
        default: throw std::out_of_range("side");
    }
}

FlexibleSafeArea& FlexibleSafeArea::SetSide(SafeAreaSideType side, SafeAreaEdgeMode mode, float offset,
                                            bool isEnabled) {
    Side(side) = {isEnabled, mode, offset};
    Fit();
    return *this;
}

FlexibleSafeArea& FlexibleSafeArea::EnableSide(SafeAreaSideType side, bool isEnabled) {
    // Mode and offset are kept, so a side that is switched off and on again returns with its
    // earlier setting.
    Side(side).Enabled = isEnabled;
    Fit();
    return *this;
}

FlexibleSafeArea& FlexibleSafeArea::SetMode(SafeAreaSideType side, SafeAreaEdgeMode mode) {
    Side(side).EdgeMode = mode;
    Fit();
    return *this;
}

FlexibleSafeArea& FlexibleSafeArea::SetOffset(SafeAreaSideType side, float offset) {
    Side(side).Offset = offset;
    Fit();
    return *this;
}

FlexibleSafeArea& FlexibleSafeArea::SetSides(SafeAreaSideType sides, SafeAreaEdgeMode mode, float offset,
                                             bool isEnabled) {
    for (SafeAreaSideType side :
         {SafeAreaSideType::Top, SafeAreaSideType::Bottom, SafeAreaSideType::Left, SafeAreaSideType::Right}) {
        // Sides outside the mask keep their configuration: Left | Right is 12, which shares no bit
        // with Top (1) or Bottom (2). A single fit after the loop covers the whole batch.
        if (HasSide(sides, side)) Side(side) = {isEnabled, mode, offset};
    }
    Fit();
    return *this;
}

FlexibleSafeArea& FlexibleSafeArea::SetAllSides(SafeAreaEdgeMode mode, float offset, bool isEnabled) {
    return SetSides(SafeAreaSideType::All, mode, offset, isEnabled);
}

FlexibleSafeArea& FlexibleSafeArea::SetHorizontal(SafeAreaEdgeMode mode, float offset, bool isEnabled) {
    return SetSides(SafeAreaSideType::Left | SafeAreaSideType::Right, mode, offset, isEnabled);
}

FlexibleSafeArea& FlexibleSafeArea::SetVertical(SafeAreaEdgeMode mode, float offset, bool isEnabled) {
    return SetSides(SafeAreaSideType::Top | SafeAreaSideType::Bottom, mode, offset, isEnabled);
}

FlexibleSafeArea& FlexibleSafeArea::SetOffsets(std::optional<float> top, std::optional<float> bottom,
                                               std::optional<float> left, std::optional<float> right) {
    // An empty optional leaves that side's offset alone, while 0 is stored as a value. Whether a
    // side is enabled does not change.
    if (top) top_.Offset = *top;
    if (bottom) bottom_.Offset = *bottom;
    if (left) left_.Offset = *left;
    if (right) right_.Offset = *right;
    Fit();
    return *this;
}

FlexibleSafeArea& FlexibleSafeArea::Reset() {
    // With every side disabled, Fit writes back the anchors and offsets it has just read, so the
    // rectangle stays where the last fit put it.
    top_ = bottom_ = left_ = right_ = SafeAreaSide{};
    Fit();
    return *this;
}

FlexibleSafeArea& FlexibleSafeArea::DisableAll() {
    top_.Enabled = bottom_.Enabled = left_.Enabled = right_.Enabled = false;
    Fit();
    return *this;
}

// The same signed offset is added to all four edges, so 10 moves the whole rectangle 10 pixels
// right and up and does not shrink it.
FlexibleSafeArea& FlexibleSafeArea::SetFitted(float offset) { return SetAllSides(SafeAreaEdgeMode::Fit, offset, true); }

FlexibleSafeArea& FlexibleSafeArea::EnableAllStretch(float offset) {
    return SetAllSides(SafeAreaEdgeMode::Stretch, offset, true);
}

FlexibleSafeArea& FlexibleSafeArea::ForceUpdate() {
    Fit();
    return *this;
}

BannerAdState FlexibleSafeArea::BannerState() const { return banner_ ? banner_->State() : BannerAdState::None; }

void FlexibleSafeArea::Update(float /*deltaSeconds*/) { LateUpdate(); }

void FlexibleSafeArea::LateUpdate() {
    engine::ui::Canvas* canvas = Owner().GetCanvas();
    if (!canvas) return;
    // fitted_ stays false while Fit lacks a parent, so the attempt repeats each frame until there
    // is one. The banner's size is not compared here; a change of size arrives through
    // UpdatedBanner.
    if (!fitted_ || canvas->SafeArea() != lastSafeArea_ || canvas->ScreenSize() != lastScreenSize_ ||
        BannerState() != lastBannerState_) {
        Fit();
    }
}

void FlexibleSafeArea::Fit() {
    engine::ui::Element& rect = Owner();
    engine::ui::Element* parent = rect.Parent();
    engine::ui::Canvas* canvas = rect.GetCanvas();
    if (!parent || !canvas) return;

    const engine::ui::Rect safe = canvas->SafeArea();
    const engine::Vec2 screen = canvas->ScreenSize();
    const BannerAdState bannerState = BannerState();
    // Recorded before the scale check below, so that LateUpdate does not retry and log the same
    // unusable scale every frame.
    lastSafeArea_ = safe;
    lastScreenSize_ = screen;
    lastBannerState_ = bannerState;
    fitted_ = true;

    const float scaleFactor = canvas->ScaleFactor();
    if (!std::isfinite(scaleFactor) || scaleFactor <= 0.0f) {
        // The banner height would divide by it: leave the rectangle as it is.
        spdlog::warn("FlexibleSafeArea on '{}': canvas scale factor {} is unusable; not fitted", rect.Path(),
                     scaleFactor);
        return;
    }
    // At least 1, so a screen reported as zero-sized does not cause a division by zero.
    const float w = std::max(screen.x, 1.0f);
    const float h = std::max(screen.y, 1.0f);
    const float banner = bannerState == BannerAdState::Shown && banner_ ? banner_->BannerSize().y : 0.0f;
    const float left = safe.x / w;
    const float bottom = safe.y / h;
    const float width = safe.width / w;
    // On a screen 2400 high with a safe area from 60 to 2300, a banner height of 200 and a scale
    // of 2, this is (2300 - 100 - 60) / 2400. The top edge in Fit mode then lands at 60 + 2140 =
    // 2200 plus its offset; in Stretch mode the banner plays no part.
    const float height = (safe.YMax() - banner / scaleFactor - safe.y) / h;

    engine::ui::RectTransform t = rect.Transform();
    engine::Vec2 offsetMin = t.OffsetMin();
    engine::Vec2 offsetMax = t.OffsetMax();
    engine::Vec2 minPoint;
    engine::Vec2 maxPoint;
    auto active = [](const SafeAreaSide& side) {
        if (!side.Enabled) return false;
        CheckMode(side.EdgeMode);
        return side.EdgeMode != SafeAreaEdgeMode::None;
    };
    // All four sides are checked before the element is touched, so a bad mode throws with the
    // rectangle unchanged.
    const bool fitLeft = active(left_);
    const bool fitRight = active(right_);
    const bool fitBottom = active(bottom_);
    const bool fitTop = active(top_);
    if (fitLeft) {
        // A fitted edge is anchored to the parent's matching border, which leaves its offset alone
        // to place it. Edges that are not fitted keep their anchor and offset.
        t.anchorMin.x = 0.0f;
        minPoint.x = left_.Offset + (left_.EdgeMode == SafeAreaEdgeMode::Fit ? screen.x * left : 0.0f);
    }
    if (fitRight) {
        t.anchorMax.x = 1.0f;
        maxPoint.x = right_.Offset + (right_.EdgeMode == SafeAreaEdgeMode::Fit ? screen.x * (left + width) : screen.x);
    }
    if (fitBottom) {
        t.anchorMin.y = 0.0f;
        minPoint.y = bottom_.Offset + (bottom_.EdgeMode == SafeAreaEdgeMode::Fit ? screen.y * bottom : 0.0f);
    }
    if (fitTop) {
        t.anchorMax.y = 1.0f;
        maxPoint.y = top_.Offset + (top_.EdgeMode == SafeAreaEdgeMode::Fit ? screen.y * (bottom + height) : screen.y);
    }
    rect.SetAnchors(t.anchorMin, t.anchorMax);

    // The parent's corners seen from its pivot: offsets count from the lower-left corner
    // for the min side and from the upper-right one for the max side, whatever the pivot.
    const engine::Vec2 parentSize = parent->LocalRect().Size();
    const engine::Vec2 pivot = parent->Transform().pivot;
    // For a parent 1000 wide with pivot 0.5 both distances are 500: a left edge at local x -460
    // gives offsetMin.x 40, and a right edge at 470 gives offsetMax.x -30.
    const engine::Vec2 toLowerLeft{parentSize.x * pivot.x, parentSize.y * pivot.y};
    const engine::Vec2 toUpperRight{parentSize.x * (1.0f - pivot.x), parentSize.y * (1.0f - pivot.y)};
    engine::Vec2 local;
    // If the conversion fails, the offsets keep the values read before the anchors were changed.
    if (parent->ScreenToLocal(minPoint, local)) {
        if (fitLeft) offsetMin.x = toLowerLeft.x + local.x;
        if (fitBottom) offsetMin.y = toLowerLeft.y + local.y;
    }
    if (parent->ScreenToLocal(maxPoint, local)) {
        if (fitRight) offsetMax.x = local.x - toUpperRight.x;
        if (fitTop) offsetMax.y = local.y - toUpperRight.y;
    }
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
}

}  // namespace ui::safearea
