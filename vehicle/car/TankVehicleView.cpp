/*
 * Places a tank's wheels on their springs, scrolls its tracks with the forward speed and aims
 * turret and gun at a world point. The pose and wheel state come from the vehicle stored by
 * Initialize, and without one the updates do nothing. Turret yaw is solved before gun pitch,
 * because the gun's world position and frame hang on the turret rotation just computed.
 */
#include "vehicle/car/TankVehicleView.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "vehicle/car/ArcadeVehicle.h"

namespace vehicle {

using engine::Quat;
using engine::Vec3;

TankVehicleView::TankVehicleView(int wheelViewCount, const TankTemplate& tank)
    : ArcadeVehicleView(wheelViewCount), tank_(tank) {}

void TankVehicleView::Initialize(const ArcadeVehicle& vehicle, bool /*useSkidmarks*/) {
    // Skidmarks stay off for tanks whatever the caller asks.
    ArcadeVehicleView::Initialize(vehicle, false);
}

void TankVehicleView::UpdateWheels(float deltaTime) {
    if (!vehicle_) return;
    const auto wheels = vehicle_->AllWheels();
    const std::size_t count = std::min(wheels.size(), wheelViews_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 p = wheels[i].GetWheelLocalPosition(wheels[i].CurrentSpringLength());
        WheelView& view = wheelViews_[i];
        view.LocalPosition = {p.x, p.y + tank_.WheelsHeightOffset, p.z};
        view.LocalRotation = view.OffsetRotation;
    }
    trackOffset_ -= vehicle_->Velocity().Forward * tank_.TruckOffsetMultiplier * deltaTime;
}

void TankVehicleView::UpdateGunRotation(const Vec3& target, float deltaTime) {
    if (!vehicle_) return;
    RotateTop(target, deltaTime);
    RotateGun(target, deltaTime);
}

void TankVehicleView::RotateTop(const Vec3& target, float deltaTime) {
    const auto& pose = vehicle_->Pose();
    const Vec3 t = pose.Rotation.Inverse() * (target - pose.Position);
    const Vec3 d{t.x - tank_.TurretLocalPosition.x, 0.0f, t.z - tank_.TurretLocalPosition.z};
    // A target within 0.1 m of the turret axis, seen from above, gives no usable heading, so the
    // yaw is kept.
    if (d.SqrLength() < 0.01f) return;
    const float a = turretYaw_;
    const float b = std::atan2(d.x, d.z) * engine::kRadToDeg;
    const float delta = engine::DeltaAngle(a, b);
    // The goal is a + delta, not b, so the turret takes the short way round: from 350 to 10
    // degrees delta is 20 and the goal 370, which Repeat later wraps to 10.
    turretYaw_ = engine::SmoothDamp(a, a + delta, currentAngleVelocity_, tank_.RotationSmoothTime, deltaTime,
                                    tank_.RotationSpeed);
    turretYaw_ = engine::Repeat(turretYaw_, 360.0f);
    turretRotation_ = Quat::AngleAxis(turretYaw_, Vec3::Up());
}

void TankVehicleView::RotateGun(const Vec3& target, float deltaTime) {
    const auto& pose = vehicle_->Pose();
    const Quat turretWorld = pose.Rotation * turretRotation_;
    const Vec3 gunPosition = pose.TransformPoint(tank_.TurretLocalPosition) + turretWorld * tank_.GunLocalPosition;
    const Quat current = turretWorld * gunRotation_;
    const Quat look = Quat::LookRotation(target - gunPosition, Vec3::Up());
    const Quat turned = engine::RotateTowards(current, look, tank_.RotationSpeed * deltaTime);
    const Quat local = turretWorld.Inverse() * turned;
    // Only the pitch is kept, so the gun can't yaw or roll against the turret.
    float pitch = local.EulerAngles().x;
    // Angles arrive as 0 to 360, so 350 has to become -10 before the clamp against limits around
    // zero.
    if (pitch > 180.0f) pitch -= 360.0f;
    pitch = std::clamp(pitch, tank_.MinVerticalRotation, tank_.MaxVerticalRotation);
    gunRotation_ = Quat::AngleAxis(pitch, Vec3::Right());
}

Vec3 TankVehicleView::MuzzlePosition() const {
    if (!vehicle_) return {};
    const auto& pose = vehicle_->Pose();
    const Quat turretWorld = pose.Rotation * turretRotation_;
    return pose.TransformPoint(tank_.TurretLocalPosition) + turretWorld * (tank_.GunLocalPosition + gunRotation_ * Vec3{0, 0, 1.2f});
}

}  // namespace vehicle
