/*
 * Turns the simulated wheels into poses and skid trail flags for a renderer to copy. Initialize
 * must come first, since it stores the car and the models' authored rotations; UpdateWheels does
 * nothing until then.
 */
#include "vehicle/car/ArcadeVehicleView.h"

#include "vehicle/car/ArcadeVehicle.h"

namespace vehicle {

using engine::Quat;
using engine::Vec3;

ArcadeVehicleView::ArcadeVehicleView(int wheelViewCount, Vec3 skidmarkOffset, float emittingTolerance)
    : wheelViews_(static_cast<std::size_t>(wheelViewCount > 0 ? wheelViewCount : 0)),
      skidmarkOffset_(skidmarkOffset),
      emittingTolerance_(emittingTolerance) {}

void ArcadeVehicleView::Initialize(const ArcadeVehicle& vehicle, bool useSkidmarks) {
    vehicle_ = &vehicle;
    for (WheelView& view : wheelViews_) {
        // Read before UpdateWheels overwrites LocalRotation, so authored rotations must be set on
        // the views before this call.
        view.OffsetRotation = view.LocalRotation;
        view.SpinRotation = Quat::Identity();
    }
    SetUseSkidmarks(useSkidmarks);
}

void ArcadeVehicleView::SetUseSkidmarks(bool use) {
    if (use == useSkidmarks_) return;
    useSkidmarks_ = use;
    if (use) ++trailGeneration_;
    for (WheelView& view : wheelViews_) {
        view.HasTrail = use;
        view.TrailEmitting = false;
        view.TrailLocalPosition = skidmarkOffset_;
    }
}

void ArcadeVehicleView::UpdateWheels(float deltaTime) {
    if (!vehicle_) return;
    const auto wheels = vehicle_->AllWheels();
    const bool sliding = vehicle_->Velocity().SideRatio > emittingTolerance_;
    const std::size_t count = std::min(wheels.size(), wheelViews_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const RaycastWheel& wheel = wheels[i];
        WheelView& view = wheelViews_[i];
        // One rpm is 360 / 60 = 6 degrees per second: 60 rpm over 0.5 s turns the wheel 180
        // degrees.
        view.SpinRotation = view.SpinRotation * Quat::AngleAxis(wheel.Rpm() * 6.0f * deltaTime, Vec3::Right());
        // Renormalise now and then: the spin accumulates without bound.
        view.SpinRotation = view.SpinRotation.Normalized();
        Quat r = view.SpinRotation;
        // Steering multiplies from the left, so it turns the spun wheel about the car's up axis
        // and not about the wheel's own rotated one.
        if (wheel.SteeringAngle() != 0.0f) r = Quat::AngleAxis(wheel.SteeringAngle(), Vec3::Up()) * r;
        const Vec3 p = wheel.GetWheelLocalPosition(wheel.CurrentSpringLength());
        view.LocalPosition = p;
        view.LocalRotation = r * view.OffsetRotation;
        if (useSkidmarks_) {
            // Drops from the wheel centre to its bottom, then adds the offset: radius 0.33 with
            // the default 0.05 lift puts the trail 0.28 below the centre.
            view.TrailLocalPosition = p + skidmarkOffset_ - Vec3{0.0f, wheel.Radius(), 0.0f};
            view.TrailEmitting = wheel.IsGrounded() && sliding;
        }
    }
}

}  // namespace vehicle
