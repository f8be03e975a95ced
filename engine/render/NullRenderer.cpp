/*
 * Replaces drawing with bookkeeping: each RenderFrame raises the frame count and overwrites the
 * overlay quad and visible object totals of the frame before.
 */
#include "engine/render/NullRenderer.h"

#include <spdlog/spdlog.h>

namespace engine::render {

NullRenderer::NullRenderer(int pixelWidth, int pixelHeight) {
    world_.MainCamera().pixelWidth = pixelWidth;
    world_.MainCamera().pixelHeight = pixelHeight;
}

void NullRenderer::RenderFrame(const Overlay2D* overlay, const OverlayImageStore*) {
    ++frames_;
    // A missing overlay records zero, so an earlier frame's total does not linger.
    lastOverlayQuads_ = overlay != nullptr ? overlay->quads.size() : 0;
    lastVisibleObjects_ = world_.CountVisibleObjects();
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
    spdlog::warn("headless renderer draws no pixels; no screenshot written to '{}'", path);
    return false;
}

}  // namespace engine::render
