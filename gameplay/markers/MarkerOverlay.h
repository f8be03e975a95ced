#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/render/OverlayImage.h"

namespace engine::render {
class Overlay2D;
class OverlayImageStore;
}

namespace gameplay::markers {

// The run's 2D overlay that markers draw into, and the arrow pictures loaded into its
// image store once per path (a path that cannot be read draws as plain white).
class MarkerOverlay {
public:
    MarkerOverlay(engine::render::Overlay2D& overlay, engine::render::OverlayImageStore& images,
                  std::filesystem::path assetsRoot)
        : overlay_(&overlay), images_(&images), assetsRoot_(std::move(assetsRoot)) {}

    engine::render::Overlay2D& Overlay() const { return *overlay_; }
    // The picture at a path under the assets folder.
    engine::render::OverlayImageId ImageFor(const std::string& path);

private:
    engine::render::Overlay2D* overlay_;
    engine::render::OverlayImageStore* images_;
    std::filesystem::path assetsRoot_;
    std::unordered_map<std::string, engine::render::OverlayImageId> loaded_;
};

}  // namespace gameplay::markers
