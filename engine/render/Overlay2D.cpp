/*
 * Turns laid-out text into one atlas quad per glyph, added through AddRect so the current
 * transform moves the corners; the clip rectangle is stored untransformed.
 */
#include "engine/render/Overlay2D.h"

#include "engine/render/Font.h"

namespace engine::render {

void Overlay2D::AddText(const Font& font, OverlayImageId atlasImage, std::string_view utf8, const OverlayRect& box,
                        Color color, const TextLayoutOptions& layout, const OverlayRect* clip) {
    // Clearing keeps the capacity for the next text.
    glyphScratch_.clear();
    font.LayoutQuads(utf8, Vec2{box.x, box.y}, Vec2{box.width, box.height}, layout, glyphScratch_);
    for (const GlyphQuad& g : glyphScratch_) {
        AddRect(OverlayRect{g.topLeft.x, g.topLeft.y, g.bottomRight.x - g.topLeft.x, g.bottomRight.y - g.topLeft.y},
                color, atlasImage, g.uvTopLeft, g.uvBottomRight, clip);
    }
}

}  // namespace engine::render
