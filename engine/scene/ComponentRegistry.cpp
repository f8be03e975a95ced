/*
 * Stores component factories by type name and looks them up for readers of scene data.
 */
#include "engine/scene/ComponentRegistry.h"

#include <spdlog/spdlog.h>

namespace engine::scene {

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    if (typeName.empty() || !factory) {
        spdlog::error("Component type refused: a name and a factory are both needed");
        return;
    }
    factories_[std::move(typeName)] = std::move(factory);
}

// Returns null for an unknown name. The pointer survives later registrations, but registering the
// same name again changes the factory it points to.
const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) const {
    const auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace engine::scene
