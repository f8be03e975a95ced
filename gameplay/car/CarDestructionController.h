#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/events/Event.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/car/CarDestructionConfig.h"
#include "gameplay/car/ExplodableView.h"

namespace gameplay::car {

// Makes one car come apart. Hits wear panels off the side they land on (each panel goes
// once its side has taken its share of the car's health in damage; hard collisions may
// knock them off too), and death bursts the car once: every panel left flies off as a
// loose body, the destruction particles burst, the hull is thrown up and spun, and the
// blast throws the bodies around it. Loose panels and then the wreck are hidden after
// CarHideTime; CancelDestruction (a revive) puts it all back.
//
// Panels get their own bodies only when they come off, so an intact car drives exactly
// as one without panels.
class CarDestructionController {
public:
    struct Panel {
        BreakablePanelConfig config;
        // Damage its side has taken towards this panel.
        float damage = 0.0f;
        // Off the car until a revive repairs it.
        bool detached = false;
        // The loose body once it came off; null while on the car and once hidden.
        std::unique_ptr<ExplodableView> view;
        bool Detached() const { return detached; }
    };

    CarDestructionController(engine::physics::PhysicsWorld& world, engine::physics::BodyId hull, CarDestructionConfig config,
                             float maxHealth, std::uint32_t seed = 1);
    ~CarDestructionController();
    CarDestructionController(const CarDestructionController&) = delete;
    CarDestructionController& operator=(const CarDestructionController&) = delete;

    engine::Event<const Panel&> PanelBroken;
    // Raised once per death, after the burst.
    engine::Event<> Exploded;
    // The wreck's hide time ran out: its owner hides the car object.
    engine::Event<> CarHidden;

    // The car's destruction particles: burst `count` at the car, or stopped and cleared.
    struct Effect {
        std::function<void(const engine::Vec3& position, int count)> burst;
        std::function<void()> stop;
    };
    void SetEffect(Effect effect) { effect_ = std::move(effect); }

    // A hit of `damage` whose impulse on the car is `impulse` (world frame).
    void TakeHit(const engine::Vec3& impulse, float damage);
    // A collision: above PartBreakForce the panels of the hit side break by chance.
    void OnCollision(const engine::Vec3& impulse);
    // Listens to the world's collision events of the hull.
    void ListenToCollisions();
    void DestroyCar();
    void CancelDestruction();
    void Tick(float deltaTime);

    bool IsDestroyed() const { return destroyed_; }
    int ExplosionCount() const { return explosions_; }
    const std::vector<Panel>& Panels() const { return panels_; }
    // Front, Rear, Left or Right for an impulse on the car; None for a vertical or zero one.
    core::utilities::Direction HitSide(const engine::Vec3& impulse) const;

private:
    void BreakPanel(Panel& panel);
    void RemovePanelBody(Panel& panel);
    void Blast(const engine::Vec3& center);

    engine::physics::PhysicsWorld* world_;
    engine::physics::BodyId hull_;
    CarDestructionConfig config_;
    float maxHealth_;
    std::vector<Panel> panels_;
    std::mt19937 random_;
    Effect effect_;
    engine::Connection collisions_;
    bool destroyed_ = false;
    int explosions_ = 0;
    // Seconds left; negative when not running.
    float partHideTimer_ = -1.0f;
    float hideTimer_ = -1.0f;
    // The blast's query buffer, allocated once.
    std::array<engine::physics::OverlapHit, 50> overlaps_{};
};

}  // namespace gameplay::car
