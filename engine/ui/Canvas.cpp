/*
 * Turns the screen size and scale mode into one scale factor, lays the element tree out from the
 * root, and walks that tree to hit test, tick and draw. Setters that affect geometry only mark the
 * root dirty; rectangles are recalculated later, when Raycast, BuildDrawList or an element's
 * rectangle getter reaches UpdateLayout. ForceLayout fills in the root itself and LayoutChildren
 * recurses from there. Each of the three walks skips an inactive element together with its
 * subtree.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {

Canvas::Canvas() : root_(Element::Create("Canvas")) { root_->canvas_ = this; }

Canvas::Canvas(Vec2 referenceResolution, float matchWidthOrHeight) : Canvas() {
    scaleMode_ = ScaleMode::ScaleWithScreenSize;
    referenceResolution_ = referenceResolution;
    matchWidthOrHeight_ = Clamp01(matchWidthOrHeight);
    RecomputeScaleFactor();
}

// The root is shared and may outlive the canvas. Clearing the back pointer makes GetCanvas return
// null and stops EnsureLayout from calling a destroyed canvas.
Canvas::~Canvas() { root_->canvas_ = nullptr; }

void Canvas::SetScreenSize(Vec2 pixels) {
    // At least one pixel per axis keeps the logarithms in RecomputeScaleFactor and the divisions
    // in SafeAreaAnchors finite.
    screenSize_ = {std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)};
    RecomputeScaleFactor();
}

Rect Canvas::SafeArea() const {
    const Rect screen{0.0f, 0.0f, screenSize_.x, screenSize_.y};
    return hasSafeArea_ ? safeArea_.Intersect(screen) : screen;
}

void Canvas::SetSafeArea(const Rect& pixels) {
    hasSafeArea_ = true;
    safeArea_ = pixels;
    root_->MarkLayoutDirty();
}

void Canvas::ClearSafeArea() {
    hasSafeArea_ = false;
    root_->MarkLayoutDirty();
}

// On a 1000 by 2000 screen, a safe area from y 100 to 1900 gives vertical anchors 0.05 and 0.95.
// They fit a direct child of the root, whose rectangle spans the screen.
void Canvas::SafeAreaAnchors(Vec2& anchorMin, Vec2& anchorMax) const {
    const Rect safe = SafeArea();
    anchorMin = {safe.x / screenSize_.x, safe.y / screenSize_.y};
    anchorMax = {safe.XMax() / screenSize_.x, safe.YMax() / screenSize_.y};
}

void Canvas::SetScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    RecomputeScaleFactor();
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
    referenceResolution_ = {std::max(1.0f, resolution.x), std::max(1.0f, resolution.y)};
    RecomputeScaleFactor();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = Clamp01(match);
    RecomputeScaleFactor();
}

void Canvas::SetConstantScaleFactor(float factor) {
    // Zero, negative, NaN and infinite factors fall back to 1, because ForceLayout divides by the
    // result.
    constantScaleFactor_ = factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
    RecomputeScaleFactor();
}

void Canvas::RecomputeScaleFactor() {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) {
        scaleFactor_ = constantScaleFactor_;
    } else {
        // Blending logarithms lets opposite ratios cancel: at match 0.5, double width and half
        // height give logs 1 and -1, so the factor is 1. Double width at the reference height
        // gives logs 1 and 0, a blend of 0.5 and a factor of about 1.41.
        const float logWidth = std::log2(screenSize_.x / referenceResolution_.x);
        const float logHeight = std::log2(screenSize_.y / referenceResolution_.y);
        scaleFactor_ = std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight_));
    }
    root_->MarkLayoutDirty();
}

void Canvas::UpdateLayout() {
    if (root_->layoutDirty_) ForceLayout();
}

void Canvas::ForceLayout() {
    root_->layoutDirty_ = false;
    // The root's own RectTransform is not consulted. Its local size is the screen in canvas units,
    // so 1920 pixels at factor 2 become 960 units.
    root_->localRect_ = Rect{0.0f, 0.0f, screenSize_.x / scaleFactor_, screenSize_.y / scaleFactor_};
    root_->worldOffset_ = Vec2::Zero();
    root_->worldScale_ = {scaleFactor_, scaleFactor_};
    root_->screenRect_ = Rect{0.0f, 0.0f, screenSize_.x, screenSize_.y};
    root_->LayoutChildren();
}

void Canvas::Raycast(Vec2 screenPoint, std::vector<Element*>& hits) {
    hits.clear();
    if (!raycasterEnabled_) return;
    UpdateLayout();
    RaycastElement(*root_, screenPoint, false, Rect{}, hits);
    // The walk appends parents before children and earlier siblings before later ones, which is
    // draw order, so reversing puts the topmost first.
    std::reverse(hits.begin(), hits.end());
}

Element* Canvas::RaycastTopmost(Vec2 screenPoint) {
    Raycast(screenPoint, scratchHits_);
    return scratchHits_.empty() ? nullptr : scratchHits_.front();
}

void Canvas::RaycastElement(Element& element, Vec2 point, bool clipped, const Rect& clip,
                            std::vector<Element*>& hits) {
    if (!element.ActiveSelf()) return;
    if (const CanvasGroup* group = element.group_; group && group->Enabled() && !group->BlocksRaycasts()) return;
    // A point outside the inherited clip ends the whole branch, since masks further down can only
    // narrow it.
    if (clipped && !clip.Contains(point)) return;
    const Rect& rect = element.screenRect_;
    if (rect.Contains(point)) {
        // The break lists an element once however many of its graphics qualify. Children are still
        // visited when the point misses this rectangle, as they may extend beyond it.
        for (const Graphic* graphic : element.graphics_) {
            if (graphic->Enabled() && graphic->RaycastTarget()) {
                hits.push_back(&element);
                break;
            }
        }
    }
    bool childClipped = clipped;
    Rect childClip = clip;
    if (const RectMask* mask = element.mask_; mask && mask->Enabled()) {
        childClip = clipped ? clip.Intersect(rect) : rect;
        childClipped = true;
    }
    for (const auto& child : element.children_) RaycastElement(*child, point, childClipped, childClip, hits);
}

void Canvas::Update(float deltaSeconds) { UpdateElement(*root_, deltaSeconds); }

void Canvas::UpdateElement(Element& element, float deltaSeconds) {
    if (!element.ActiveSelf()) return;
    // Index loops: an update may add widgets or children.
    for (std::size_t i = 0; i < element.widgets_.size(); ++i) {
        Widget& widget = *element.widgets_[i];
        if (widget.Enabled()) widget.Update(deltaSeconds);
    }
    for (std::size_t i = 0; i < element.children_.size(); ++i) {
        // The copy keeps the child alive through its own update, even if that update detaches it
        // or makes children_ reallocate.
        std::shared_ptr<Element> keep = element.children_[i];
        UpdateElement(*keep, deltaSeconds);
    }
}

void Canvas::BuildDrawList(UiDrawList& out) {
    out.Clear();
    UpdateLayout();
    DrawContext context{out, 1.0f, false, Rect{}, scaleFactor_};
    DrawElement(*root_, context);
}

void Canvas::DrawElement(Element& element, DrawContext& context) {
    if (!element.ActiveSelf()) return;
    // One context is shared by the whole recursion, so whatever this element changes is put back
    // at the end, before its next sibling draws.
    const float savedAlpha = context.alpha;
    const bool savedClipped = context.clipped;
    const Rect savedClip = context.clip;
    if (const CanvasGroup* group = element.group_; group && group->Enabled()) {
        // A group at 0.5 under another at 0.5 draws at 0.25, or at 0.5 if it ignores parent
        // groups.
        context.alpha = group->IgnoreParentGroups() ? group->Alpha() : context.alpha * group->Alpha();
    }
    if (context.alpha > 0.0f) {
        // Every enabled widget prepares before the first graphic is appended, so graphics see
        // changes made by widgets attached after them.
        for (const auto& widget : element.widgets_) {
            if (widget->Enabled()) widget->PrepareDraw();
        }
        for (Graphic* graphic : element.graphics_) {
            if (graphic->Enabled()) graphic->AppendDraw(context);
        }
        // The clip narrows only after this element's own graphics are appended, so a mask clips
        // its descendants and not itself.
        if (const RectMask* mask = element.mask_; mask && mask->Enabled()) {
            context.clip = context.clipped ? context.clip.Intersect(element.screenRect_) : element.screenRect_;
            context.clipped = true;
        }
        for (const auto& child : element.children_) DrawElement(*child, context);
    }
    context.alpha = savedAlpha;
    context.clipped = savedClipped;
    context.clip = savedClip;
}

}  // namespace engine::ui
