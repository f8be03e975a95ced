#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/OverlayImage.h"

namespace engine::render {

// Images the overlay quads refer to by id. Images are shared, not copied (a font atlas is
// several megabytes); the renderer re-uploads when an image's pointer or version changes.
class OverlayImageStore {
public:
    OverlayImageId Add(std::shared_ptr<const OverlayImage> image) {
        const OverlayImageId id = nextId_++;
        images_[id] = std::move(image);
        return id;
    }
    // Replaces the image behind an existing id; false for an unknown id or kWhiteImage.
    bool Replace(OverlayImageId id, std::shared_ptr<const OverlayImage> image) {
        auto it = images_.find(id);
        if (it == images_.end()) return false;
        it->second = std::move(image);
        return true;
    }
    void Remove(OverlayImageId id) { images_.erase(id); }
    // Null for kWhiteImage and unknown ids (drawn as plain white).
    const OverlayImage* Find(OverlayImageId id) const {
        auto it = images_.find(id);
        return it == images_.end() ? nullptr : it->second.get();
    }
    const std::unordered_map<OverlayImageId, std::shared_ptr<const OverlayImage>>& All() const { return images_; }

private:
    std::unordered_map<OverlayImageId, std::shared_ptr<const OverlayImage>> images_;
    OverlayImageId nextId_ = 1;
};

}  // namespace engine::render
