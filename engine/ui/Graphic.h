#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A widget that draws and can be hit by the raycaster.
class Graphic : public Widget {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // With raycast target on, the element's rectangle catches the pointer (and blocks what
    // lies beneath) even without any handler.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Multiplied into the colour by a selectable driving this graphic.
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    virtual void AppendDraw(DrawContext& context) = 0;

protected:
    Color DrawColor(float alpha) const {
        Color c = color_ * tint_;
        c.a *= alpha;
        return c;
    }

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine::ui
