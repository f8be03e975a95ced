/*
 * Turns one scene field into a choice of container registrations: ReadFields stores the flag and
 * Inject acts on it, so the fields have to be read first.
 */
#include "gameplay/input/InputInstaller.h"

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "gameplay/input/PlayerInputInstaller.h"

namespace gameplay::input {

// A missing field means true; a value that is not a boolean makes the JSON library throw.
void InputInstaller::ReadFields(const nlohmann::json& fields) {
    registerPlayerInputModel_ = fields.value("registerPlayerInputModel", true);
}

void InputInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    PlayerInputInstaller::InstallMatchScene(builder);
    if (registerPlayerInputModel_) PlayerInputInstaller::RegisterPlayerInputModel(builder);
}

void InputInstaller::RegisterComponents(engine::scene::ComponentRegistry& registry) {
    registry.Register<InputInstaller>("InputInstaller");
}

}  // namespace gameplay::input
