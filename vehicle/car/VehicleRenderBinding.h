#pragma once

#include <string>
#include <vector>

#include "engine/render/Handle.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderWorld.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"

namespace vehicle {

// Shows one car in a render world. With a model library and a car model in the data, the
// body comes from the model's body node (sub-meshes of the model's "body" and "glass"
// materials take the car's private paint and tint copies), the turret and gun from their
// nodes, wheels and body parts from the models their hubs name (assets/models/<Mesh>.glb).
// Without either it draws the built-in primitives: body boxes, a glass cabin, cylinders.
// Call Sync once per frame after the car's UpdateView. Removes what it made when destroyed.
class VehicleRenderBinding {
public:
    VehicleRenderBinding(engine::render::RenderWorld& renderWorld, VehicleInstance& car,
                         engine::render::ModelLibrary* models = nullptr);
    ~VehicleRenderBinding();
    VehicleRenderBinding(const VehicleRenderBinding&) = delete;
    VehicleRenderBinding& operator=(const VehicleRenderBinding&) = delete;

    void Sync();

    engine::render::MaterialHandle BodyMaterial() const { return bodyMaterial_; }
    engine::render::MaterialHandle GlassMaterial() const { return glassMaterial_; }
    // Every object drawing the car (body, turret, wheels, parts).
    std::vector<engine::render::ObjectHandle> Objects() const;
    const std::vector<engine::render::ObjectHandle>& WheelObjects() const { return wheels_; }
    const std::vector<engine::render::ObjectHandle>& HubObjects() const { return hubs_; }

private:
    struct Piece {
        engine::render::ObjectHandle object;
        engine::Mat4 local;  // in the frame of what carries it (car, turret or gun)
    };
    engine::render::MaterialHandle MaterialFor(const std::string& name);
    // Points `object` at the first mesh node of the model named by `mesh` (a primitive
    // for "box", "cylinder" or when no library is given); sub-meshes of the model's "body"
    // material take `paint`. Returns the node's matrix in the model.
    engine::Mat4 ShowModel(engine::render::ObjectHandle object, const std::string& mesh,
                           engine::render::MaterialHandle paint, engine::render::PrimitiveType fallback);
    void BuildFromModel(const engine::render::ModelAsset& model);
    void BuildFromPrimitives();
    void RefreshLook();
    void RebuildTrails();

    engine::render::RenderWorld& render_;
    VehicleInstance& car_;
    engine::render::ModelLibrary* models_;
    bool modelled_ = false;
    engine::render::MaterialHandle bodyMaterial_;
    engine::render::MaterialHandle glassMaterial_;
    std::vector<std::pair<std::string, engine::render::MaterialHandle>> namedMaterials_;
    std::vector<Piece> bodyParts_;
    std::vector<Piece> turretParts_;
    std::vector<Piece> gunParts_;
    // Tread bars of the upper and lower track runs, slid along the car's z by the track offset.
    std::vector<Piece> treadUpperParts_;
    std::vector<Piece> treadLowerParts_;
    std::vector<engine::render::ObjectHandle> wheels_;
    std::vector<engine::Mat4> wheelModelLocal_;
    std::vector<bool> wheelIsModel_;
    std::vector<engine::render::ObjectHandle> hubs_;
    std::vector<engine::Mat4> hubModelLocal_;
    std::vector<bool> hubIsModel_;
    std::vector<engine::Vec3> hubPositions_;
    std::vector<engine::render::TrailHandle> trails_;
    engine::render::ObjectHandle turret_;  // primitive turret only
    int lookRevision_ = -1;
    int trailGeneration_ = -1;
};

}  // namespace vehicle
