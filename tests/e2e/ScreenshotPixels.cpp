/*
 * Counts near-white pixels in a box of a PNG, so that a test can tell whether light text was drawn
 * there.
 */
#include "tests/e2e/ScreenshotPixels.h"

#include <stb_image.h>

#include <algorithm>

namespace e2e {

int BrightPixels(const std::filesystem::path& png, int x0, int y0, int x1, int y1) {
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    if (!pixels) return -1;
    int count = 0;
    // The box is half-open and clipped to the image; one that lies wholly outside counts 0, not
    // -1.
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
            const unsigned char* p = pixels + (y * w + x) * 3;
            if (p[0] > 215 && p[1] > 215 && p[2] > 215) ++count;
        }
    }
    stbi_image_free(pixels);
    return count;
}

}  // namespace e2e
