#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/state/DamageSourceType.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

namespace engine::world {
class Collider;
class Rigidbody;
class WorldServices;
}

namespace core::modeservices {

// A damaging object of an arena (a mine, a sweeping bar): a kinematic body with a trigger
// collider on this object. Raises TriggerEnter once per object whose bodies start touching
// the trigger (a car object for cars, however many colliders its body has; a wall's
// object), and again only after all of them have left. The player's car tests what it
// touches for this component. Kills by it count as Damage.
class DamagingObjectView : public engine::scene::Component, public state::IDamageSource {
public:
    explicit DamagingObjectView(engine::world::WorldServices& services) : services_(&services) {}

    state::DamageSourceType Type() const override { return state::DamageSourceType::Damage; }

    engine::Event<engine::scene::GameObject&> TriggerEnter;

    // The body and the trigger on this object; null when the scene gave none.
    engine::world::Rigidbody* Body() const;
    engine::world::Collider* TriggerCollider() const;
    // The point of the trigger's shape, as the physics world holds it now, nearest to
    // `point` (`point` itself inside); none without a trigger in the world.
    std::optional<engine::Vec3> ClosestPoint(const engine::Vec3& point) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Inside {
        std::uint64_t owner = 0;
        int colliders = 0;
    };

    void OnEnter(std::uint64_t owner);
    void OnExit(std::uint64_t owner);

    engine::world::WorldServices* services_;
    engine::Connection triggers_;
    std::vector<Inside> inside_;
};

}  // namespace core::modeservices
