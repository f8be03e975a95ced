#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

// RGBA8 pixels, rows top to bottom, as loaded from a file or made in code.
struct TextureData {
    std::string path{};  // empty for textures made in code
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba{};
    bool repeat = true;
    // A magenta checker stands in for a file that could not be read.
    bool fallback = false;
    std::uint64_t version = 1;
};

}  // namespace engine::render
