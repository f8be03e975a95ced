#pragma once

#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "vehicle/car/ArcadeVehicleView.h"
#include "vehicle/car/CarTemplate.h"

namespace vehicle {

// Tank: wheels only follow the springs, tracks scroll with the forward speed, and a
// turret and gun aim at a world point. Turret pose is in the car frame, gun in the turret's.
class TankVehicleView final : public ArcadeVehicleView {
public:
    TankVehicleView(int wheelViewCount, const TankTemplate& tank);

    void Initialize(const ArcadeVehicle& vehicle, bool useSkidmarks) override;
    void UpdateWheels(float deltaTime) override;
    void UpdateGunRotation(const engine::Vec3& target, float deltaTime);

    float TrackOffset() const { return trackOffset_; }
    const engine::Quat& TurretLocalRotation() const { return turretRotation_; }
    const engine::Quat& GunLocalRotation() const { return gunRotation_; }
    // Shot origin in the world.
    engine::Vec3 MuzzlePosition() const;
    int ShotsPlayed() const { return shotsPlayed_; }
    void PlayShotFx() { ++shotsPlayed_; }

private:
    void RotateTop(const engine::Vec3& target, float deltaTime);
    void RotateGun(const engine::Vec3& target, float deltaTime);

    TankTemplate tank_;
    float trackOffset_ = 0.0f;
    float turretYaw_ = 0.0f;
    float currentAngleVelocity_ = 0.0f;
    engine::Quat turretRotation_;
    engine::Quat gunRotation_;
    std::vector<float> authoredWheelY_;
    int shotsPlayed_ = 0;
};

}  // namespace vehicle
