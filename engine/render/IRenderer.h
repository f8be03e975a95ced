#pragma once

#include <string>

#include "engine/render/Overlay2D.h"
#include "engine/render/OverlayImageStore.h"
#include "engine/render/RenderWorld.h"

namespace engine::render {

// What the frame loop calls at its end. The GL renderer draws into the window; the null
// renderer (headless runs) keeps the same world and draws nothing.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual RenderWorld& World() = 0;
    // The world from its main camera (the camera's pixel size follows the drawable), then
    // the world labels, then the overlay (may be null). The GL renderer leaves the frame in
    // the window's back buffer: the caller swaps.
    virtual void RenderFrame(const Overlay2D* overlay, const OverlayImageStore* images) = 0;
    // The last rendered frame as PNG; false (logged with the path) when there is none or
    // the file cannot be written.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual bool IsHeadless() const = 0;
    virtual std::uint64_t FrameCount() const = 0;
};

}  // namespace engine::render
