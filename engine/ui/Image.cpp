/*
 * Turns an image into draw commands: one quad for a plain or linear fill, and one per quarter
 * touched for a partial radial fill. Linear fills cut the rectangle and its texture coordinates by
 * the same share, so the picture is cropped, not squeezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/ui/Element.h"

namespace engine::ui {

namespace {

// The point of the square [-1, 1]^2's border in the direction of the angle.
Vec2 SquareBorder(float degrees) {
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    // Dividing by the larger component puts the point on the border: 30 degrees gives about (1,
    // 0.577). For a finite angle it is at least about 0.707, so never zero.
    const float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

}  // namespace

// NaN and both infinities become 0, so a progress of 0/0 shows an empty bar.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? Clamp01(amount) : 0.0f; }

UiDrawCommand Image::MakeCommand(const DrawContext& context) const {
    UiDrawCommand command;
    command.kind = UiDrawCommand::Kind::Quad;
    command.color = DrawColor(context.alpha);
    command.imageId = imageId_;
    command.clipped = context.clipped;
    command.clip = context.clip;
    return command;
}

void Image::AppendDraw(DrawContext& context) {
    Element& owner = Owner();
    Rect rect = owner.ScreenRect();
    // A full radial fill is just the whole rectangle and takes the quad path below.
    if (fillMethod_ == FillMethod::Radial360 && fillAmount_ < 1.0f) {
        AppendRadial(context, rect);
        return;
    }
    Vec2 uvMin{0.0f, 0.0f};
    Vec2 uvMax{1.0f, 1.0f};
    if (fillMethod_ == FillMethod::Horizontal) {
        const float width = rect.width * fillAmount_;
        if (fillOrigin_ == FillOrigin::End) {
            rect.x = rect.XMax() - width;
            // With x 100, width 200 and amount 0.25, the quad starts at 250, is 50 wide and shows
            // u from 0.75 to 1.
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

    UiDrawCommand command = MakeCommand(context);
    command.corners = {rect.Min(), Vec2{rect.XMax(), rect.y}, rect.Max(), Vec2{rect.x, rect.YMax()}};
    command.uvs = {uvMin, Vec2{uvMax.x, uvMin.y}, uvMax, Vec2{uvMin.x, uvMax.y}};
    const float rotation = owner.Transform().rotation;
    if (rotation != 0.0f) {
        const Vec2 pivot = owner.ScreenPivot();
        const float c = std::cos(rotation * kDegToRad);
        const float s = std::sin(rotation * kDegToRad);
        // Only the corners turn about the pivot; the texture coordinates stay, so the picture
        // turns with them.
        for (Vec2& p : command.corners) {
            const Vec2 d = p - pivot;
            p = pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
        }
    }
    context.out.commands.push_back(command);
}

// The filled sector as up to four convex pieces, one per quarter between the edge
// midpoints (each holding one corner). Rotation is not applied to radial fills.
void Image::AppendRadial(DrawContext& context, const Rect& rect) const {
    const float span = 360.0f * fillAmount_;
    if (span <= 0.0f || rect.Empty()) return;
    // Both directions become a rising range: a clockwise quarter from 90 covers 0 to 90.
    const float low = fillClockwise_ ? fillStartAngle_ - span : fillStartAngle_;
    const float high = low + span;
    const Vec2 centre = rect.Center();
    const Vec2 half = rect.Size() * 0.5f;
    const auto position = [&](Vec2 square) { return centre + Scale(half, square); };
    const auto uv = [](Vec2 square) { return Vec2{0.5f + square.x * 0.5f, 0.5f + square.y * 0.5f}; };
    // Starts at the multiple of 90 at or below low, so each piece stays within one quarter.
    for (float quarter = std::floor(low / 90.0f) * 90.0f; quarter < high; quarter += 90.0f) {
        const float a = std::max(low, quarter);
        const float b = std::min(high, quarter + 90.0f);
        // Skips slivers left by rounding.
        if (b - a <= 1e-4f) continue;
        const Vec2 from = SquareBorder(a);
        const Vec2 to = SquareBorder(b);
        const float cornerAngle = quarter + 45.0f;
        // A piece that misses the corner, such as 0 to 30 degrees, repeats its last point and
        // becomes a triangle.
        const Vec2 middle = a < cornerAngle && cornerAngle < b ? SquareBorder(cornerAngle) : to;
        const Vec2 square[4] = {Vec2::Zero(), from, middle, to};
        UiDrawCommand command = MakeCommand(context);
        for (std::size_t i = 0; i < 4; ++i) {
            command.corners[i] = position(square[i]);
            command.uvs[i] = uv(square[i]);
        }
        context.out.commands.push_back(command);
    }
}

}  // namespace engine::ui
