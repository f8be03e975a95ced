#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "gameplay/markers/OffScreenTarget.h"

namespace engine::scene {
class GameObject;
}

namespace gameplay::markers {

// The scene's off-screen targets, in the order added.
class OffScreenMarkersModel {
public:
    engine::Event<const OffScreenTarget&> TargetAdded;
    engine::Event<const OffScreenTarget&> TargetRemoved;

    const std::vector<OffScreenTarget>& Targets() const { return targets_; }
    std::vector<OffScreenTarget>& Targets() { return targets_; }

    // A white target with the renderers under the object as they are now.
    void AddTarget(engine::scene::GameObject& target, std::string arrowTexture);
    // The first target on that object; nothing when there is none.
    void RemoveTarget(const engine::scene::GameObject& target);
    // Nothing for an index outside the list.
    void RemoveTarget(std::size_t targetIndex);

private:
    std::vector<OffScreenTarget> targets_;
};

}  // namespace gameplay::markers
