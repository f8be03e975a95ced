#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/scopes/BaseInstaller.h"

namespace engine::scene {
class ComponentRegistry;
}

namespace gameplay::input {

// The match scene's input registrations as a scene component: the InputControllerFactory
// and, unless the designer field "registerPlayerInputModel" is false (a player installer
// registers its own), the player's InputProviderModel with its pause input.
class InputInstaller : public core::scopes::BaseInstaller {
public:
    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

    // Registers "InputInstaller".
    static void RegisterComponents(engine::scene::ComponentRegistry& registry);

private:
    bool registerPlayerInputModel_ = true;
};

}  // namespace gameplay::input
