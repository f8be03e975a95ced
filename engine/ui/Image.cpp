#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/ui/Element.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? Clamp01(amount) : 0.0f; }

void Image::AppendDraw(DrawContext& context) {
    Element& owner = Owner();
    Rect rect = owner.ScreenRect();
    Vec2 uvMin{0.0f, 0.0f};
    Vec2 uvMax{1.0f, 1.0f};
    if (fillMethod_ == FillMethod::Horizontal) {
        const float width = rect.width * fillAmount_;
        if (fillOrigin_ == FillOrigin::End) {
            rect.x = rect.XMax() - width;
            uvMin.x = 1.0f - fillAmount_;
        } else {
            uvMax.x = fillAmount_;
        }
        rect.width = width;
    } else if (fillMethod_ == FillMethod::Vertical) {
        const float height = rect.height * fillAmount_;
        if (fillOrigin_ == FillOrigin::End) {
            rect.y = rect.YMax() - height;
            uvMin.y = 1.0f - fillAmount_;
        } else {
            uvMax.y = fillAmount_;
        }
        rect.height = height;
    }
    if (rect.Empty()) return;

    UiDrawCommand command;
    command.kind = UiDrawCommand::Kind::Quad;
    command.corners = {rect.Min(), Vec2{rect.XMax(), rect.y}, rect.Max(), Vec2{rect.x, rect.YMax()}};
    const float rotation = owner.Transform().rotation;
    if (rotation != 0.0f) {
        const Vec2 pivot = owner.ScreenPivot();
        const float c = std::cos(rotation * kDegToRad);
        const float s = std::sin(rotation * kDegToRad);
        for (Vec2& p : command.corners) {
            const Vec2 d = p - pivot;
            p = pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
        }
    }
    command.uvMin = uvMin;
    command.uvMax = uvMax;
    command.color = DrawColor(context.alpha);
    command.imageId = imageId_;
    command.clipped = context.clipped;
    command.clip = context.clip;
    context.out.commands.push_back(command);
}

}  // namespace engine::ui
