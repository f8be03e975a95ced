#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/render/OverlayImage.h"
#include "engine/render/TextLayout.h"

namespace engine::render {

class Font;

// Pixels, origin at the top-left of the drawable, y down.
struct OverlayRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

// One textured quad. Corners go top-left, top-right, bottom-right, bottom-left for an
// unrotated rectangle (any order that forms a convex quad draws).
struct OverlayQuad {
    std::array<Vec2, 4> positions{};
    std::array<Vec2, 4> uvs{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    Color color = Color::White();
    OverlayImageId image = kWhiteImage;
    bool clipped = false;
    OverlayRect clip{};
};

// The 2D list drawn over the 3D scene in the order added (later quads on top), alpha
// blended. Fill it each frame: Clear(), then Add... . The current transform (pixels to
// pixels, like an immediate-mode GUI matrix) is applied to the corners as they are added.
class Overlay2D {
public:
    std::vector<OverlayQuad> quads;

    void Clear() {
        quads.clear();
        transform_ = Mat4::Identity();
    }
    void SetTransform(const Mat4& transform) { transform_ = transform; }
    const Mat4& Transform() const { return transform_; }

    void AddQuad(OverlayQuad quad) {
        for (Vec2& p : quad.positions) {
            const Vec3 t = transform_.TransformPoint(Vec3{p.x, p.y, 0.0f});
            p = Vec2{t.x, t.y};
        }
        quads.push_back(quad);
    }
    // An axis-aligned rectangle with UVs (u0, v0) top-left to (u1, v1) bottom-right.
    void AddRect(const OverlayRect& rect, Color color, OverlayImageId image = kWhiteImage,
                 Vec2 uvTopLeft = {0, 0}, Vec2 uvBottomRight = {1, 1}, const OverlayRect* clip = nullptr) {
        OverlayQuad q;
        q.positions = {Vec2{rect.x, rect.y}, Vec2{rect.x + rect.width, rect.y},
                       Vec2{rect.x + rect.width, rect.y + rect.height}, Vec2{rect.x, rect.y + rect.height}};
        q.uvs = {uvTopLeft, Vec2{uvBottomRight.x, uvTopLeft.y}, uvBottomRight, Vec2{uvTopLeft.x, uvBottomRight.y}};
        q.color = color;
        q.image = image;
        if (clip != nullptr) {
            q.clipped = true;
            q.clip = *clip;
        }
        AddQuad(q);
    }
    // Text laid out in box (wrapped to its width when layout.wrap), drawn with the font's
    // atlas registered as atlasImage in the image store.
    void AddText(const Font& font, OverlayImageId atlasImage, std::string_view utf8, const OverlayRect& box,
                 Color color, const TextLayoutOptions& layout = {}, const OverlayRect* clip = nullptr);

private:
    Mat4 transform_ = Mat4::Identity();
    std::vector<GlyphQuad> glyphScratch_;
};

}  // namespace engine::render
