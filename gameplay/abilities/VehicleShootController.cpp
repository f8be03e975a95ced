/*
 * Runs a tank car's gun from aim ray to explosion. SetVehicle picks the car and decides whether
 * there is a gun; Tick then ages the explosions, turns the gun toward the last aim point, and
 * advances the aim and shot cooldowns. The shoot input calls TryShoot, which casts a ray from the
 * muzzle and adds an explosion to the list that Tick works through. HasGun guards both paths: a
 * set tank_ implies a set car_, so the code behind it uses both pointers unchecked.
 */
#include "gameplay/abilities/VehicleShootController.h"

#include <span>

namespace gameplay::abilities {

VehicleShootController::VehicleShootController(std::shared_ptr<IShootingCamera> camera,
                                               std::shared_ptr<input::InputProviderModel> inputModel,
                                               std::shared_ptr<IShootingHud> hud,
                                               std::shared_ptr<IExplosionEffectFactory> effects,
                                               ExplosionController::DamageLookup damage)
    : camera_(std::move(camera)),
      inputModel_(std::move(inputModel)),
      hud_(std::move(hud)),
      effects_(std::move(effects)),
      damage_(std::move(damage)) {
    // Room for the shells a few seconds of firing leave alive, so a shot does not allocate.
    explosions_.reserve(8);
    if (inputModel_) shootInput_ = inputModel_->ShootInput().Connect([this] { TryShoot(); });
}

VehicleShootController::~VehicleShootController() {
    Dispose();
    // Explosions still running are ended here, since no later Tick will do it.
    for (auto& explosion : explosions_) explosion->Destroy();
}

void VehicleShootController::Dispose() { shootInput_.Disconnect(); }

void VehicleShootController::SetVehicle(std::optional<VehicleShootingConfig> config, vehicle::VehicleInstance* car) {
    config_ = std::move(config);
    car_ = car;
    tank_ = car != nullptr ? dynamic_cast<vehicle::TankVehicleView*>(&car->View()) : nullptr;
    const bool armed = HasGun();
    // A tank without a config counts as unarmed, so its pointer is dropped and MuzzleForward falls
    // back to the world's forward.
    if (!armed) tank_ = nullptr;
    if (hud_) {
        hud_->ActivateCrosshair(armed);
        hud_->SetShootButtonActive(armed);
    }
}

engine::Vec3 VehicleShootController::MuzzleForward() const {
    if (car_ == nullptr || tank_ == nullptr) return engine::Vec3::Forward();
    // Applied right to left: the gun's pitch within the turret, the turret's turn within the hull,
    // then the hull's pose in the world.
    const engine::Quat rotation =
        car_->Car().Pose().Rotation * tank_->TurretLocalRotation() * tank_->GunLocalRotation();
    return rotation * engine::Vec3::Forward();
}

void VehicleShootController::Tick(float deltaTime) {
    // Explosions run before the gun check, so those already started finish after a swap to a car
    // without a gun.
    for (auto& explosion : explosions_) explosion->Tick(deltaTime);
    for (std::size_t i = 0; i < explosions_.size();) {
        if (explosions_[i]->Alive()) {
            ++i;
            continue;
        }
        explosions_[i]->Destroy();
        // The next element moves into slot i, so i stays where it is.
        explosions_.erase(explosions_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!HasGun()) return;
    tank_->UpdateGunRotation(target_, deltaTime);
    raycastCooldownTimer_ += deltaTime;
    if (raycastCooldownTimer_ >= config_->RaycastCooldown) {
        // Subtracting keeps the remainder: with 0.05 s and frames of 0.03 s the timer reaches
        // 0.06, casts, and goes on from 0.01. One ray at most is cast per frame, so a long frame's
        // surplus is worked off in the following ones.
        raycastCooldownTimer_ -= config_->RaycastCooldown;
        RefreshAim();
    }
    if (!canShoot_) {
        shootCooldownTimer_ += deltaTime;
        if (shootCooldownTimer_ > config_->ShootCooldown) {
            canShoot_ = true;
            shootCooldownTimer_ = 0.0f;
        }
    }
}

void VehicleShootController::RefreshAim() {
    engine::Vec3 origin;
    engine::Vec3 forward;
    // Without an aim ray the gun keeps its previous target.
    if (!camera_ || !camera_->AimRay(origin, forward)) return;
    ++aimRefreshes_;
    engine::physics::QueryFilter filter;
    filter.layerMask = config_->RaycastLayerMask;
    filter.hitTriggers = false;
    const auto hit = car_->Car().World().Raycast(origin, forward, config_->RaycastDistance, filter);
    target_ = hit ? hit->point : origin + forward * kFarAimDistance;
}

bool VehicleShootController::TryShoot() {
    if (!HasGun() || !canShoot_) return false;
    // The cooldown starts before the ray is cast, so a shot that hits nothing costs as much as a
    // hit and still returns true.
    canShoot_ = false;
    tank_->PlayShotFx();
    engine::physics::QueryFilter filter;
    filter.layerMask = config_->ShootLayerMask;
    filter.hitTriggers = false;
    // The shell leaves the tank: its own hull is never the target.
    const engine::physics::BodyId own[] = {car_->Body()};
    // The filter refers to the local array, which has to stay in scope until the raycast is done.
    filter.excludeBodies = std::span<const engine::physics::BodyId>(own);
    engine::physics::PhysicsWorld& world = car_->Car().World();
    const auto hit = world.Raycast(tank_->MuzzlePosition(), MuzzleForward(), kShellRange, filter);
    if (!hit) return true;
    engine::scene::ObjectHandle effect =
        effects_ ? effects_->Spawn(hit->point, config_->Explosion.ExplosionScale) : engine::scene::ObjectHandle();
    auto explosion =
        std::make_unique<ExplosionController>(world, config_->Explosion, hit->point, std::move(effect), damage_);
    explosion->Explode();
    explosions_.push_back(std::move(explosion));
    return true;
}

}  // namespace gameplay::abilities
