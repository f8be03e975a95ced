/*
 * Loads marker pictures on first use and remembers the image id under the path, so later requests
 * skip the disk.
 */
#include "gameplay/markers/MarkerOverlay.h"

#include <memory>

#include <stb_image.h>
#include <spdlog/spdlog.h>

#include "engine/render/OverlayImageStore.h"

namespace gameplay::markers {

engine::render::OverlayImageId MarkerOverlay::ImageFor(const std::string& path) {
    if (path.empty()) return engine::render::kWhiteImage;
    if (auto it = loaded_.find(path); it != loaded_.end()) return it->second;
    engine::render::OverlayImageId id = engine::render::kWhiteImage;
    const std::string file = (assetsRoot_ / path).string();
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks stb_image for four channels whatever the file holds, which is why the
    // copy below takes width * height * 4 bytes.
    if (unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4)) {
        auto image = std::make_shared<engine::render::OverlayImage>();
        image->width = width;
        image->height = height;
        image->rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
        // The pixels have been copied by now, and stb_image's buffer belongs to the caller, who
        // must release it.
        stbi_image_free(pixels);
        id = images_->Add(std::move(image));
    } else {
        spdlog::warn("Off-screen marker picture '{}' could not be read; drawn plain", file);
    }
    // Failures are stored too, so an unreadable file is tried and warned about once, not every
    // frame.
    loaded_.emplace(path, id);
    return id;
}

}  // namespace gameplay::markers
