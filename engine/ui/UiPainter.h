#pragma once

#include <string>
#include <unordered_map>

#include "engine/math/Vec2.h"
#include "engine/render/Font.h"
#include "engine/render/FontCache.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/OverlayImageStore.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

class Canvas;

// Turns a canvas's draw commands into overlay quads: our lower-left, y-up pixels become
// the overlay's top-left, y-down ones; text becomes glyph quads of fonts from the cache
// (their atlases registered in the image store on first use); best-fit text takes the
// largest whole pixel size in its range that fits its box.
class UiPainter {
public:
    UiPainter(render::FontCache& fonts, render::OverlayImageStore& images,
              std::string regularFont = render::Font::kRegularPath, std::string boldFont = render::Font::kBoldPath)
        : fonts_(fonts), images_(images), regularFont_(std::move(regularFont)), boldFont_(std::move(boldFont)) {}

    // Appends the canvas to the overlay (which the caller clears once a frame).
    void Paint(Canvas& canvas, render::Overlay2D& overlay);
    void Paint(const UiDrawList& list, Vec2 screenSize, render::Overlay2D& overlay);

private:
    void PaintQuad(const UiDrawCommand& command, float screenHeight, render::Overlay2D& overlay);
    void PaintText(const UiDrawCommand& command, float screenHeight, render::Overlay2D& overlay);
    float FitPixels(const UiDrawCommand& command, const std::string& fontPath);
    render::OverlayImageId AtlasOf(const render::Font& font);

    render::FontCache& fonts_;
    render::OverlayImageStore& images_;
    std::string regularFont_;
    std::string boldFont_;
    std::unordered_map<const render::Font*, render::OverlayImageId> atlases_;
    UiDrawList list_;
};

}  // namespace engine::ui
