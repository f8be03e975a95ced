#pragma once

#include "engine/world/FrameSyncedComponent.h"

namespace engine::world {

// Where the mixer hears positioned sources from: its object's pose, each frame while active.
class AudioListenerComponent final : public FrameSyncedComponent {
public:
    using FrameSyncedComponent::FrameSyncedComponent;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<AudioListenerComponent>(*this); }

    void SyncFrame() override;
};

}  // namespace engine::world
