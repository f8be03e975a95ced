#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/events/Connection.h"
#include "gameplay/abilities/ExplosionController.h"
#include "gameplay/abilities/IExplosionEffectFactory.h"
#include "gameplay/abilities/IShootingCamera.h"
#include "gameplay/abilities/IShootingHud.h"
#include "gameplay/abilities/VehicleShootingConfig.h"
#include "gameplay/input/InputProviderModel.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"
#include "vehicle/car/TankVehicleView.h"

namespace gameplay::abilities {

// The tank car's gun: the turret follows the point under the camera's aim (refreshed every
// RaycastCooldown seconds), and the shoot input fires a shell along the muzzle that explodes
// where it hits, at most once per ShootCooldown. A car that is not a tank shows neither
// crosshair nor shoot button and never fires. Follows the player's car across swaps.
class VehicleShootController {
public:
    // Beyond the aim ray's reach the gun aims this far along the camera's look.
    static constexpr float kFarAimDistance = 100.0f;
    // The shell flies as far as any level reaches (the physics needs a finite ray).
    static constexpr float kShellRange = 5000.0f;

    // `hud`, `effects` and `damage` may be null.
    VehicleShootController(std::shared_ptr<IShootingCamera> camera, std::shared_ptr<input::InputProviderModel> inputModel,
                           std::shared_ptr<IShootingHud> hud, std::shared_ptr<IExplosionEffectFactory> effects = nullptr,
                           ExplosionController::DamageLookup damage = {});
    ~VehicleShootController();
    VehicleShootController(const VehicleShootController&) = delete;
    VehicleShootController& operator=(const VehicleShootController&) = delete;

    // At creation and every car swap; `car` null or not a tank switches the gun off.
    void SetVehicle(std::optional<VehicleShootingConfig> config, vehicle::VehicleInstance* car);
    // Each frame with the frame's scaled seconds.
    void Tick(float deltaTime);
    // True when a shell left the gun.
    bool TryShoot();
    void Dispose();

    bool HasGun() const { return config_.has_value() && tank_ != nullptr; }
    bool CanShoot() const { return canShoot_; }
    const engine::Vec3& Target() const { return target_; }
    // Aim rays cast so far (they refresh the target).
    int AimRefreshes() const { return aimRefreshes_; }
    const std::vector<std::unique_ptr<ExplosionController>>& Explosions() const { return explosions_; }
    engine::Vec3 MuzzleForward() const;

private:
    void RefreshAim();

    std::shared_ptr<IShootingCamera> camera_;
    std::shared_ptr<input::InputProviderModel> inputModel_;
    std::shared_ptr<IShootingHud> hud_;
    std::shared_ptr<IExplosionEffectFactory> effects_;
    ExplosionController::DamageLookup damage_;
    std::optional<VehicleShootingConfig> config_;
    vehicle::VehicleInstance* car_ = nullptr;
    vehicle::TankVehicleView* tank_ = nullptr;
    engine::Vec3 target_{};
    float raycastCooldownTimer_ = 0.0f;
    bool canShoot_ = true;
    float shootCooldownTimer_ = 0.0f;
    int aimRefreshes_ = 0;
    std::vector<std::unique_ptr<ExplosionController>> explosions_;
    engine::Connection shootInput_;
};

}  // namespace gameplay::abilities
