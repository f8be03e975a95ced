#pragma once

#include <cstdint>
#include <vector>

namespace engine::render {

// Id of an image in an OverlayImageStore; 0 is plain white (untextured quads).
using OverlayImageId = std::uint32_t;
inline constexpr OverlayImageId kWhiteImage = 0;

// A CPU-side RGBA8 image, rows top to bottom. Bump version after changing the pixels so
// the renderer uploads it again.
struct OverlayImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 1;
};

}  // namespace engine::render
