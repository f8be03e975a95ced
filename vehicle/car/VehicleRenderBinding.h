#pragma once

#include <string>
#include <vector>

#include "engine/render/Handle.h"
#include "engine/render/RenderWorld.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"

namespace vehicle {

// Shows one car in a render world with the built-in primitives: the body boxes in a private
// copy of the paint material, a glass cabin, wheels, body parts and skid trails. Call
// Sync once per frame after the car's UpdateView. Removes what it made when destroyed.
class VehicleRenderBinding {
public:
    VehicleRenderBinding(engine::render::RenderWorld& renderWorld, VehicleInstance& car);
    ~VehicleRenderBinding();
    VehicleRenderBinding(const VehicleRenderBinding&) = delete;
    VehicleRenderBinding& operator=(const VehicleRenderBinding&) = delete;

    void Sync();

private:
    engine::render::MaterialHandle MaterialFor(const std::string& name);
    void RefreshLook();
    void RebuildTrails();

    engine::render::RenderWorld& render_;
    VehicleInstance& car_;
    engine::render::MaterialHandle bodyMaterial_;
    engine::render::MaterialHandle glassMaterial_;
    std::vector<std::pair<std::string, engine::render::MaterialHandle>> namedMaterials_;
    std::vector<std::pair<engine::render::ObjectHandle, engine::Mat4>> bodyParts_;  // local matrices
    std::vector<engine::render::ObjectHandle> wheels_;
    std::vector<engine::render::ObjectHandle> hubs_;
    std::vector<engine::render::TrailHandle> trails_;
    engine::render::ObjectHandle turret_;
    int lookRevision_ = -1;
    int trailGeneration_ = -1;
};

}  // namespace vehicle
