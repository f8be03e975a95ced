#pragma once

#include <filesystem>

namespace e2e {

// Bright (text) pixels in a box of a screenshot, top-left origin; -1 when it cannot be read.
int BrightPixels(const std::filesystem::path& png, int x0, int y0, int x1, int y1);

}  // namespace e2e
