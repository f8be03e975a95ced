#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/ui/Element.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

enum class ScaleMode {
    // One canvas unit is scaleFactor pixels.
    ConstantPixelSize,
    // Scales with the screen against the reference resolution, blending the width and
    // height ratios logarithmically by matchWidthOrHeight (0 width, 1 height).
    ScaleWithScreenSize
};

// The root of a UI tree laid out over the screen. Screen coordinates are pixels with the
// origin at the lower-left corner and y up. Root's rectangle is the whole screen.
class Canvas {
public:
    Canvas();
    explicit Canvas(Vec2 referenceResolution, float matchWidthOrHeight = 0.5f);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    Element& Root() { return *root_; }
    // Relative to the root ("Panel/Buttons/Play"); null when absent.
    Element* Find(std::string_view path) const { return root_->Find(path); }
    Element* FindByName(std::string_view name) const { return root_->FindByName(name); }

    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 pixels);
    // The area not covered by notches or rounded corners, in pixels; the whole screen
    // until set.
    Rect SafeArea() const;
    void SetSafeArea(const Rect& pixels);
    void ClearSafeArea();
    // The safe area as anchors of the root (0..1), for fitting a rectangle to it.
    void SafeAreaAnchors(Vec2& anchorMin, Vec2& anchorMax) const;

    ScaleMode GetScaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode mode);
    Vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 resolution);
    void SetMatchWidthOrHeight(float match);
    void SetConstantScaleFactor(float factor);
    // Pixels per canvas unit.
    float ScaleFactor() const { return scaleFactor_; }

    // Higher draws over and takes the pointer before lower canvases.
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    bool RaycasterEnabled() const { return raycasterEnabled_; }
    void SetRaycasterEnabled(bool on) { raycasterEnabled_ = on; }

    // Recomputes every rectangle when something changed since the last layout.
    void UpdateLayout();
    void ForceLayout();

    // Raycast targets under the point, topmost first: active, enabled graphics with raycast
    // target on, inside every mask above them, not under a group that lets rays through.
    // Empty when the raycaster is off. hits is cleared first; its capacity is reused.
    void Raycast(Vec2 screenPoint, std::vector<Element*>& hits);
    Element* RaycastTopmost(Vec2 screenPoint);

    // Ticks widgets (scroll inertia) with unscaled seconds.
    void Update(float deltaSeconds);
    // Draw commands in draw order: parents before children, siblings in order.
    void BuildDrawList(UiDrawList& out);

private:
    void RecomputeScaleFactor();
    void RaycastElement(Element& element, Vec2 point, bool clipped, const Rect& clip, std::vector<Element*>& hits);
    void DrawElement(Element& element, DrawContext& context);
    void UpdateElement(Element& element, float deltaSeconds);

    std::shared_ptr<Element> root_;
    Vec2 screenSize_{1920.0f, 1080.0f};
    bool hasSafeArea_ = false;
    Rect safeArea_;
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    Vec2 referenceResolution_{1920.0f, 1080.0f};
    float matchWidthOrHeight_ = 0.5f;
    float constantScaleFactor_ = 1.0f;
    float scaleFactor_ = 1.0f;
    int sortOrder_ = 0;
    bool raycasterEnabled_ = true;
    std::vector<Element*> scratchHits_;
};

}  // namespace engine::ui
