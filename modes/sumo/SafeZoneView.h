#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

namespace engine::world {
class Collider;
class WorldServices;
}

namespace modes::sumo {

// The safe zone's object: its trigger collider (on this object) and visuals are sized for
// scale 1. Raises enter and exit once per object whose bodies touch the trigger (a car
// object for cars). While the object's scale changes (the final shrink) its collider is
// rebuilt each physics step; a rebuild drops the trigger's pairs silently and the world
// reports the bodies still inside as entering again, so the view hides those repeats and
// raises the exit of every object that did not come back in the step after a rebuild.
// Hiding the zone forgets who was inside without exits. Designer field: "ArrowTexture".
class SafeZoneView final : public engine::scene::Component {
public:
    explicit SafeZoneView(engine::world::WorldServices& services) : services_(&services) {}

    engine::Event<engine::scene::GameObject&> TriggerEnter;
    engine::Event<engine::scene::GameObject&> TriggerExit;
    std::string ArrowTexture;

    void ReadFields(const nlohmann::json& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    struct Inside {
        engine::scene::ObjectHandle object;
        int colliders = 0;  // touching pairs
        bool seen = false;  // entered again since the last rebuild
    };

    Inside* Find(std::uint64_t serial);
    void OnEnter(engine::scene::GameObject& other);
    void OnExit(engine::scene::GameObject& other);
    void RaiseExitsOfTheUnseen();

    engine::world::WorldServices* services_;
    engine::Connection triggers_;
    std::vector<Inside> inside_;
    engine::Vec3 builtScale_{1.0f, 1.0f, 1.0f};
    bool rebuilt_ = false;
};

}  // namespace modes::sumo
