#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/world/PhysicsListener.h"

namespace engine::world {
class Collider;
}

namespace modes::sumo {

// The safe zone's object: its trigger and visuals are sized for scale 1 and it lies with
// its forward axis pointing up. Raises enter and exit once per collider. While the
// object's scale changes (the final shrink) its colliders are rebuilt each physics step;
// a rebuild drops the trigger's pairs silently and the world reports the cars still
// inside as entering again, so the view hides those repeats and raises the exit of every
// car that no longer came back in the step after a rebuild. Hiding the zone forgets who
// was inside without exits. Designer field: "ArrowTexture" (the off-screen arrow).
class SafeZoneView final : public engine::scene::Component, public engine::world::PhysicsListener {
public:
    engine::Event<engine::world::Collider&> TriggerEnter;
    engine::Event<engine::world::Collider&> TriggerExit;
    std::string ArrowTexture;

    void ReadFields(const nlohmann::json& fields);

    void OnTriggerEnter(engine::world::Collider& other) override;
    void OnTriggerExit(engine::world::Collider& other) override;

protected:
    void FixedUpdate() override;
    void OnDisable() override;

private:
    struct Inside {
        engine::scene::ComponentHandle<engine::world::Collider> collider;
        bool seen = false;  // entered again since the last rebuild
    };

    Inside* Find(const engine::world::Collider& collider);
    void RaiseExitsOfTheUnseen();

    std::vector<Inside> inside_;
    // The zone's own colliders, gathered at the first rebuild.
    std::vector<engine::scene::ComponentHandle<engine::world::Collider>> colliders_;
    engine::Vec3 builtScale_{1.0f, 1.0f, 1.0f};
    bool rebuilt_ = false;
};

}  // namespace modes::sumo
