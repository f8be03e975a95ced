#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Font.h"

namespace engine::render {

// Fonts by file and whole pixel size, rasterised on first use and kept. Looked up every
// frame for every text, so the lookup builds no key: a game uses a handful of fonts and
// a linear scan over them beats hashing a freshly built string. A deque keeps the
// references handed out valid when a new font is added.
class FontCache {
public:
    const std::shared_ptr<Font>& Get(std::string_view ttfPath, int pixelSize) {
        for (const Entry& entry : fonts_) {
            if (entry.pixelSize == pixelSize && entry.path == ttfPath) return entry.font;
        }
        const std::string path(ttfPath);
        return fonts_.emplace_back(Entry{path, pixelSize, Font::Load(path, static_cast<float>(pixelSize))}).font;
    }

private:
    struct Entry {
        std::string path;
        int pixelSize = 0;
        std::shared_ptr<Font> font;
    };
    std::deque<Entry> fonts_;
};

}  // namespace engine::render
