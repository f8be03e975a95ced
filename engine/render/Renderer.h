#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/IRenderer.h"

namespace engine::render {

class Window;

// OpenGL 3.3 renderer drawing into the window's context: a shadow pass from the light,
// opaque objects, transparent ones far to near, trails, particles, world labels and the
// 2D overlay. Frames are drawn into an off-screen buffer of the drawable's size and then
// copied to the window, so the last frame can always be read back for screenshots.
// Objects sharing a mesh range and texture are drawn as one instanced call per pass, and
// opaque closed meshes skip their inward faces.
class Renderer final : public IRenderer {
public:
    // Null with errorOut filled when the shaders or buffers cannot be made.
    static std::unique_ptr<Renderer> Create(Window& window, std::string& errorOut);
    ~Renderer() override;

    RenderWorld& World() override { return world_; }
    void RenderFrame(const Overlay2D* overlay, const OverlayImageStore* images) override;
    bool SaveScreenshot(const std::string& path) override;
    bool IsHeadless() const override { return false; }
    std::uint64_t FrameCount() const override { return frames_; }

    // The last frame, RGBA rows top to bottom; false before the first frame.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    // Draw calls of the last frame (all passes; an instanced batch counts once).
    int LastDrawCalls() const { return lastDrawCalls_; }
    // Anti-aliasing samples of the last frame's main pass (0: off) and the most the
    // context offers.
    int LastSampleCount() const { return lastSamples_; }
    int MaxSampleCount() const;
    // Whether the context draws on the CPU (llvmpipe and the like).
    bool SoftwareRasterizer() const;

private:
    struct Gpu;
    explicit Renderer(Window& window);

    Window& window_;
    RenderWorld world_;
    std::unique_ptr<Gpu> gpu_;
    std::uint64_t frames_ = 0;
    int lastDrawCalls_ = 0;
    int lastSamples_ = 0;
};

}  // namespace engine::render
