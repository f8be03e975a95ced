/*
 * Walks a canvas's draw commands in list order and adds a quad or a text to the overlay for each.
 * Positions, clips and texture coordinates are flipped vertically on the way, which needs the
 * height of the screen the list was built for. Text first gets a whole pixel size, then a font of
 * that size from the cache, then the image id of that font's atlas. Those ids are kept between
 * frames.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// The top edge becomes the origin: on a screen 600 high, a rectangle at y 100 with height 50 lands
// at 600 - 150 = 450.
render::OverlayRect ToOverlay(const Rect& rect, float screenHeight) {
    return {rect.x, screenHeight - rect.YMax(), rect.width, rect.height};
}

render::TextLayoutOptions LayoutOf(const Text& text) {
    render::TextLayoutOptions options;
    // The alignment counts row by row from the top left, three to a row, so the enum's order
    // matters: 5 gives column 2 (right) and row 1 (middle).
    const int anchor = static_cast<int>(text.Alignment());
    static constexpr render::TextAlign kAlign[3] = {render::TextAlign::Left, render::TextAlign::Center,
                                                    render::TextAlign::Right};
    static constexpr render::TextVerticalAlign kVertical[3] = {
        render::TextVerticalAlign::Top, render::TextVerticalAlign::Middle, render::TextVerticalAlign::Bottom};
    options.align = kAlign[anchor % 3];
    options.verticalAlign = kVertical[anchor / 3];
    options.wrap = text.Wrap();
    options.lineSpacing = text.LineSpacing();
    return options;
}

}  // namespace

void UiPainter::Paint(Canvas& canvas, render::Overlay2D& overlay) {
    canvas.BuildDrawList(list_);
    Paint(list_, canvas.ScreenSize(), overlay);
}

void UiPainter::Paint(const UiDrawList& list, Vec2 screenSize, render::Overlay2D& overlay) {
    for (const UiDrawCommand& command : list.commands) {
        if (command.kind == UiDrawCommand::Kind::Quad) {
            PaintQuad(command, screenSize.y, overlay);
        } else if (command.text != nullptr) {
            PaintText(command, screenSize.y, overlay);
        }
    }
}

void UiPainter::PaintQuad(const UiDrawCommand& command, float screenHeight, render::Overlay2D& overlay) {
    const auto flip = [screenHeight](Vec2 p) { return Vec2{p.x, screenHeight - p.y}; };
    render::OverlayQuad quad;
    // Flipping y reverses the winding; the overlay takes either.
    for (std::size_t i = 0; i < 4; ++i) {
        // Corner and texture coordinate use the same reversed index, so each corner keeps its own
        // part of the image.
        quad.positions[i] = flip(command.corners[3 - i]);
        const Vec2 uv = command.uvs[3 - i];
        quad.uvs[i] = Vec2{uv.x, 1.0f - uv.y};
    }
    quad.color = command.color;
    quad.image = command.imageId;
    quad.clipped = command.clipped;
    if (command.clipped) quad.clip = ToOverlay(command.clip, screenHeight);
    overlay.AddQuad(quad);
}

// Finds the size by binary search, assuming that a size fits whenever a larger one does. If not
// even the smallest fits, the smallest is returned and the text overflows its box.
float UiPainter::FitPixels(const UiDrawCommand& command, const std::string& fontPath) {
    const Text& text = *command.text;
    // Pixels per unit of font size. Size 20 drawn at 30 pixels gives 1.5, so a best-fit range of
    // 10 to 40 becomes 15 to 60 pixels.
    const float unit = command.text->FontSize() > 0.0f ? command.fontPixels / text.FontSize() : 1.0f;
    const int maxPixels = std::max(1, static_cast<int>(std::floor(text.BestFitMax() * unit)));
    // Rounding the minimum up and the maximum down stays inside the range; the clamp keeps the
    // minimum from passing the maximum.
    const int minPixels = std::clamp(static_cast<int>(std::ceil(text.BestFitMin() * unit)), 1, maxPixels);
    // One font measures every size: the layout scales with the pixel size.
    const render::Font& font = *fonts_.Get(fontPath, maxPixels);
    const auto fits = [&](int pixels) {
        const float k = static_cast<float>(pixels) / static_cast<float>(maxPixels);
        // Measuring happens at the largest size, so the box is scaled up to match: at half size, a
        // box 100 wide wraps at 200.
        const float wrapWidth = text.Wrap() ? command.box.width / k : 0.0f;
        const Vec2 size = font.MeasureText(text.GetText(), wrapWidth, text.LineSpacing()) * k;
        // Half a pixel of slack absorbs rounding in the measured size.
        return size.x <= command.box.width + 0.5f && size.y <= command.box.height + 0.5f;
    };
    int lo = minPixels;
    int hi = maxPixels;
    if (fits(hi)) return static_cast<float>(hi);
    while (lo < hi) {
        // Rounds up so the loop ends: with 14 and 15 left it tries 15, while rounding down would
        // retry 14 forever.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<float>(lo);
}

void UiPainter::PaintText(const UiDrawCommand& command, float screenHeight, render::Overlay2D& overlay) {
    const Text& text = *command.text;
    const std::string& path = text.Bold() ? boldFont_ : regularFont_;
    const float pixels = text.BestFit() ? FitPixels(command, path) : command.fontPixels;
    // Fonts are fetched by whole pixel size, at least 1, so 13.4 and 13.0 share one font.
    const int wholePixels = std::max(1, static_cast<int>(std::lround(pixels)));
    const render::Font& font = *fonts_.Get(path, wholePixels);
    const render::OverlayRect clip = ToOverlay(command.clip, screenHeight);
    overlay.AddText(font, AtlasOf(font), text.GetText(), ToOverlay(command.box, screenHeight), command.color,
                    LayoutOf(text), command.clipped ? &clip : nullptr);
}

render::OverlayImageId UiPainter::AtlasOf(const render::Font& font) {
    // Keyed by the font's address, so a font must stay where it is for as long as its entry is
    // used.
    auto it = atlases_.find(&font);
    if (it != atlases_.end()) return it->second;
    const render::OverlayImageId id = images_.Add(font.Atlas());
    atlases_.emplace(&font, id);
    return id;
}

}  // namespace engine::ui
