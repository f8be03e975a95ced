#pragma once

#include <span>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace vehicle {

class ArcadeVehicle;

// Pose of one wheel model and its skid trail in the car frame, refreshed every frame.
// A renderer copies these onto its objects; the view itself owns no render resources.
struct WheelView {
    engine::Vec3 LocalPosition;
    engine::Quat LocalRotation;
    engine::Quat SpinRotation;
    engine::Quat OffsetRotation;  // the model's authored rotation
    bool HasTrail = false;
    bool TrailEmitting = false;
    engine::Vec3 TrailLocalPosition;
};

class VehicleView {
public:
    virtual ~VehicleView() = default;
};

// Places, spins and steers each wheel model and drives the skid trails.
class ArcadeVehicleView : public VehicleView {
public:
    ArcadeVehicleView(int wheelViewCount, engine::Vec3 skidmarkOffset = {0.0f, 0.05f, 0.0f},
                      float emittingTolerance = 0.2f);

    virtual void Initialize(const ArcadeVehicle& vehicle, bool useSkidmarks);
    virtual void UpdateWheels(float deltaTime);
    void UpdateView(float deltaTime) { UpdateWheels(deltaTime); }

    bool UseSkidmarks() const { return useSkidmarks_; }
    // Off destroys every trail, on creates one per wheel view; the same value does nothing.
    void SetUseSkidmarks(bool use);
    // Counts trail creations, so a renderer can tell old trails from new ones.
    int TrailGeneration() const { return trailGeneration_; }

    std::span<const WheelView> WheelViews() const { return wheelViews_; }
    std::span<WheelView> MutableWheelViews() { return wheelViews_; }
    const ArcadeVehicle* Vehicle() const { return vehicle_; }

protected:
    std::vector<WheelView> wheelViews_;
    engine::Vec3 skidmarkOffset_;
    float emittingTolerance_;
    bool useSkidmarks_ = false;
    int trailGeneration_ = 0;
    const ArcadeVehicle* vehicle_ = nullptr;
};

}  // namespace vehicle
