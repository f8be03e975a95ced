/*
 * Holds handles to frame-synced components and canvases in registration order, skips inactive or
 * disabled ones on each pass, and erases handles whose component is gone.
 */
#include "engine/world/WorldServices.h"

#include <algorithm>

#include "engine/world/CanvasComponent.h"
#include "engine/world/FrameSyncedComponent.h"

namespace engine::world {

void WorldServices::AddSynced(scene::ComponentHandle<FrameSyncedComponent> component) {
    synced_.push_back(std::move(component));
}

void WorldServices::SyncFrame() {
    bool holes = false;
    for (const auto& handle : synced_) {
        FrameSyncedComponent* component = handle.Get();
        if (component == nullptr) {
            holes = true;
            continue;
        }
        if (component->IsActiveAndEnabled()) component->SyncFrame();
    }
    // Erased after the loop, since erasing inside it would invalidate the loop's iterators.
    if (holes) std::erase_if(synced_, [](const auto& h) { return !h; });
}

void WorldServices::AddCanvas(scene::ComponentHandle<CanvasComponent> canvas) { canvases_.push_back(std::move(canvas)); }

// The result is one shared buffer that the next call rewrites, and its raw pointers hold only
// while the canvases live.
const std::vector<CanvasComponent*>& WorldServices::ActiveCanvases() {
    std::erase_if(canvases_, [](const auto& h) { return !h; });
    activeCanvases_.clear();
    for (const auto& handle : canvases_) {
        if (CanvasComponent* canvas = handle.Get(); canvas != nullptr && canvas->IsActiveAndEnabled()) {
            activeCanvases_.push_back(canvas);
        }
    }
    // Stable, so equal orders stay as registered: 10, 0, 10 becomes 0, first 10, second 10.
    std::stable_sort(activeCanvases_.begin(), activeCanvases_.end(),
                     [](const CanvasComponent* a, const CanvasComponent* b) { return a->SortOrder() < b->SortOrder(); });
    return activeCanvases_;
}

}  // namespace engine::world
