/*
 * Lets scene files create the Polygon installer by its name, with the services passed in by
 * reference, so they must outlive the registry's use of them.
 */
#include "modes/polygon/PolygonGameModeInstaller.h"

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace modes::polygon {

void RegisterPolygonComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    registry.Register("PolygonGameModeInstaller",
                      [&services](engine::scene::GameObject& owner, const nlohmann::json& fields) -> engine::scene::Component& {
                          auto& installer = owner.AddComponent<PolygonGameModeInstaller>(services);
                          // Read before returning, so the caller gets an installer that already
                          // has its fields.
                          installer.ReadFields(fields);
                          return installer;
                      });
}

}  // namespace modes::polygon
