#pragma once

#include "engine/render/IRenderer.h"

namespace engine::render {

// Headless renderer: holds the world, counts frames, remembers what the last frame would
// have drawn, draws nothing.
class NullRenderer final : public IRenderer {
public:
    NullRenderer(int pixelWidth = 1280, int pixelHeight = 720);

    RenderWorld& World() override { return world_; }
    void RenderFrame(const Overlay2D* overlay, const OverlayImageStore* images) override;
    bool SaveScreenshot(const std::string& path) override;
    bool IsHeadless() const override { return true; }
    std::uint64_t FrameCount() const override { return frames_; }

    std::size_t LastOverlayQuadCount() const { return lastOverlayQuads_; }
    std::size_t LastVisibleObjectCount() const { return lastVisibleObjects_; }

private:
    RenderWorld world_;
    std::uint64_t frames_ = 0;
    std::size_t lastOverlayQuads_ = 0;
    std::size_t lastVisibleObjects_ = 0;
};

}  // namespace engine::render
