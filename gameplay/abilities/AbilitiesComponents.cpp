/*
 * Teaches the component registry to build four kinds of level component by name. Each factory adds
 * its component to the given owner, and three of them then hand the JSON fields to the new
 * component before returning it.
 */
#include "gameplay/abilities/AbilitiesComponents.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "gameplay/abilities/AngularVelocityReducer.h"
#include "gameplay/abilities/CarStopTrigger.h"
#include "gameplay/abilities/LetterTrigger.h"
#include "gameplay/abilities/LocalAxisTorqueController.h"

namespace gameplay::abilities {

void RegisterAbilitiesComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services,
                                 const engine::input::Keyboard& keyboard) {
    // These pointers are copied into the factories, which can run after this function has
    // returned; the services and the keyboard must still exist then.
    engine::world::WorldServices* world = &services;
    const engine::input::Keyboard* keys = &keyboard;
    registry.Register("CarStopTrigger", [world](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                            -> engine::scene::Component& {
        auto& trigger = owner.AddComponent<CarStopTrigger>(*world);
        trigger.ReadFields(fields);
        return trigger;
    });
    registry.Register("LetterTrigger", [world](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                           -> engine::scene::Component& {
        auto& trigger = owner.AddComponent<LetterTrigger>(*world);
        trigger.ReadFields(fields);
        return trigger;
    });
    // The JSON fields are ignored: the component uses the rigid body on its own object unless code
    // sets another.
    registry.Register("AngularVelocityReducer",
                      [](engine::scene::GameObject& owner, const nlohmann::json&) -> engine::scene::Component& {
                          return owner.AddComponent<AngularVelocityReducer>();
                      });
    registry.Register("LocalAxisTorqueController", [keys](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                                       -> engine::scene::Component& {
        auto& tool = owner.AddComponent<LocalAxisTorqueController>(keys);
        tool.ReadFields(fields);
        return tool;
    });
}

}  // namespace gameplay::abilities
