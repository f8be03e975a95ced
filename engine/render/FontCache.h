#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Font.h"

namespace engine::render {

// Fonts by file and whole pixel size, rasterised on first use and kept.
class FontCache {
public:
    const std::shared_ptr<Font>& Get(const std::string& ttfPath, int pixelSize) {
        const std::string key = ttfPath + "#" + std::to_string(pixelSize);
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            it = fonts_.emplace(key, Font::Load(ttfPath, static_cast<float>(pixelSize))).first;
        }
        return it->second;
    }

private:
    std::unordered_map<std::string, std::shared_ptr<Font>> fonts_;
};

}  // namespace engine::render
