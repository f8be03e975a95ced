#pragma once

#include <array>
#include <memory>

#include "core/timers/OwnedTimer.h"
#include "core/timers/Timer.h"
#include "core/timers/TimerFactory.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/math/Vec3.h"
#include "modes/tiles/BombConfig.h"
#include "modes/tiles/BombState.h"
#include "modes/tiles/HunterBombView.h"

namespace engine::nav {
class NavMesh;
}
namespace engine::scene {
class SceneManager;
}
namespace engine::world {
class Collider;
class PhysicsScene;
}

namespace modes::tiles {

// What a blast reaches: the physics for the overlap, the navmesh for the crater (either may
// be null) and the scene for the crater's marker.
struct BombWorld {
    engine::world::PhysicsScene* Physics = nullptr;
    engine::nav::NavMesh* NavMesh = nullptr;
    engine::scene::SceneManager* Scene = nullptr;
};

// One pooled bomb: dropped, it falls; its first contact lights the fuse; the blast breaks
// and throws the explodable pieces in its radius, may leave a crater in the navmesh and is
// given back after its explosion time, or after its lifetime when that ends first. Its
// three timers stop when it goes back to the pool and again when it is reused, so a stale
// fuse or lifetime never acts on the next drop.
class HunterBomb final {
public:
    static constexpr std::size_t MAX_COLLIDERS = 50;

    HunterBomb(HunterBombView& view, const BombConfig& config, core::timers::TimerFactory& timers, BombWorld world);
    ~HunterBomb() { Dispose(); }
    HunterBomb(const HunterBomb&) = delete;
    HunterBomb& operator=(const HunterBomb&) = delete;

    engine::Event<> Exploded;

    BombState State() const { return state_; }
    HunterBombView& View() const { return *view_; }
    const BombConfig& Config() const { return config_; }
    int ExplodedCount() const { return explodedCount_; }

    void Activate(const engine::Vec3& position);
    void Deactivate();
    void Dispose();

    // What the contact and the timers do (public for tests that drive them by hand).
    void OnCollision();
    void OnFuseEnded();

private:
    void Explode();
    void StopTimers();

    HunterBombView* view_;
    BombConfig config_;
    BombWorld world_;
    BombState state_ = BombState::None;
    core::timers::OwnedTimer<core::timers::Timer> explosionTimer_;
    core::timers::OwnedTimer<core::timers::Timer> explosionProcessTimer_;
    core::timers::OwnedTimer<core::timers::Timer> lifetimeTimer_;
    engine::ConnectionList active_;
    std::array<engine::world::Collider*, MAX_COLLIDERS> colliders_{};
    int explodedCount_ = 0;
    bool disposed_ = false;
};

}  // namespace modes::tiles
