/*
 * Lets a scene file add a PlayerInstaller by name; the entry ignores its JSON fields and captures
 * the services by reference, so they must outlive the registry.
 */
#include "gameplay/player/PlayerComponents.h"

#include "engine/scene/GameObject.h"
#include "gameplay/player/PlayerInstaller.h"

namespace gameplay::player {

void RegisterPlayerComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    registry.Register("PlayerInstaller", [&services](engine::scene::GameObject& owner, const nlohmann::json&)
                                             -> engine::scene::Component& {
        return owner.AddComponent<PlayerInstaller>(services);
    });
}

}  // namespace gameplay::player
