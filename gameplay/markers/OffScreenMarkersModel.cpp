/*
 * Keeps the target list and announces changes to it. Both removal overloads end in the indexed
 * one, so erasing and notifying happen in one place.
 */
#include "gameplay/markers/OffScreenMarkersModel.h"

#include "engine/scene/GameObject.h"
#include "engine/world/MeshRenderer.h"

namespace gameplay::markers {

void OffScreenMarkersModel::AddTarget(engine::scene::GameObject& target, std::string arrowTexture) {
    OffScreenTarget entry;
    entry.Transform = target.Handle();
    entry.Arrow = std::move(arrowTexture);
    for (engine::world::MeshRenderer* renderer : target.GetComponentsInChildren<engine::world::MeshRenderer>(true)) {
        entry.Renderers.push_back(renderer->HandleAs<engine::world::MeshRenderer>());
    }
    // Stored before the event is raised, so listeners find the target in the list. The reference
    // they receive points into the vector and can dangle after the next change.
    targets_.push_back(std::move(entry));
    TargetAdded(targets_.back());
}

void OffScreenMarkersModel::RemoveTarget(const engine::scene::GameObject& target) {
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        // Comparing serials identifies the object without having to reach it through the handle.
        if (targets_[i].Transform.Serial() == target.Serial()) {
            RemoveTarget(i);
            return;
        }
    }
}

void OffScreenMarkersModel::RemoveTarget(std::size_t targetIndex) {
    if (targetIndex >= targets_.size()) return;
    // Moved out before the erase, so listeners receive the intact entry when the list no longer
    // contains it.
    const OffScreenTarget removed = std::move(targets_[targetIndex]);
    targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(targetIndex));
    TargetRemoved(removed);
}

}  // namespace gameplay::markers
