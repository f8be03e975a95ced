#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/scopes/BaseInstaller.h"

namespace engine::scene {
class ComponentRegistry;
}

namespace modes::tiles {

// The breakable floor of Hunter and Prey: instantiates the level template ("level"; touch
// and desktop builds share it) when the scope is built and registers its tile root. Put it
// before the bot installer, so the navmesh is baked with the floor.
class HunterLevelInstaller : public core::scopes::BaseInstaller {
public:
    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

private:
    std::string level_;
    class ExplodableTilesRootView* root_ = nullptr;
};

}  // namespace modes::tiles
