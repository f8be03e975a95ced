#pragma once

#include <memory>
#include <span>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace bench {

// A wheel of a btRaycastVehicle, hanging straight down with its axle along -x.
struct BulletWheel {
    btVector3 mount;
    float restLength = 0.5f;
    float radius = 0.33f;
    bool front = false;
};

// Bullet's own world with a static box floor (its top at y = 0) and btRaycastVehicles on it:
// what the car benchmarks time our physics against. Each benchmark shapes, tunes and drives
// its own cars. Header-only: only the programs that link Bullet include it.
class BulletVehicleWorld {
public:
    // Bullet loses precision on boxes much larger than 400 m (wheel rays start to miss).
    explicit BulletVehicleWorld(float groundHalfExtent)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          groundShape_(btVector3(groundHalfExtent, 0.5f, groundHalfExtent)) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        btRigidBody::btRigidBodyConstructionInfo groundInfo(0, nullptr, &groundShape_);
        groundInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        ground_ = std::make_unique<btRigidBody>(groundInfo);
        world_.addRigidBody(ground_.get());
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
    }
    BulletVehicleWorld(const BulletVehicleWorld&) = delete;
    BulletVehicleWorld& operator=(const BulletVehicleWorld&) = delete;

    ~BulletVehicleWorld() {
        for (auto& vehicle : vehicles_) world_.removeAction(vehicle.get());
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
        world_.removeRigidBody(ground_.get());
    }

    // A car of `hull` (kept alive by the caller) and `mass` at `start`, never put to sleep.
    void AddVehicle(btCollisionShape& hull, float mass, const btVector3& start,
                    const btRaycastVehicle::btVehicleTuning& tuning, std::span<const BulletWheel> wheels) {
        btVector3 inertia;
        hull.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &hull, inertia);
        info.m_startWorldTransform.setOrigin(start);
        auto body = std::make_unique<btRigidBody>(info);
        body->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(body.get());
        auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), raycaster_.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        for (const BulletWheel& wheel : wheels) {
            vehicle->addWheel(wheel.mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), wheel.restLength, wheel.radius, tuning,
                              wheel.front);
        }
        world_.addAction(vehicle.get());
        bodies_.push_back(std::move(body));
        vehicles_.push_back(std::move(vehicle));
    }

    const std::vector<std::unique_ptr<btRaycastVehicle>>& Vehicles() const { return vehicles_; }

    // One fixed step, no substeps.
    void Step(float seconds) { world_.stepSimulation(seconds, 0, seconds); }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape groundShape_;
    std::unique_ptr<btRigidBody> ground_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
};

}  // namespace bench
