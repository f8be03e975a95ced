#pragma once

#include "engine/scene/Component.h"
#include "engine/world/WorldServices.h"

namespace engine::world {

// A component that mirrors its object into a facility once a frame (see
// WorldServices::SyncFrame). Subclasses make their facility object in Awake (calling this
// Awake), show and hide it in OnEnable / OnDisable and free it in OnDestroy.
class FrameSyncedComponent : public scene::Component {
public:
    explicit FrameSyncedComponent(WorldServices& services) : services_(&services) {}
    FrameSyncedComponent(const FrameSyncedComponent&) = default;

    // Called only while active and enabled.
    virtual void SyncFrame() = 0;

    WorldServices& Services() const { return *services_; }

protected:
    void Awake() override { services_->AddSynced(HandleAs<FrameSyncedComponent>()); }

private:
    WorldServices* services_;
};

}  // namespace engine::world
