#pragma once

#include <filesystem>

#include "engine/di/ContainerBuilder.h"

namespace engine::input {
class InputSystem;
}

namespace gameplay::input {

// Registrations of the player's input.
struct PlayerInputInstaller {
    // Global scope: the run's input system and mouse (borrowed: the engine owns them) and the
    // action asset read once from `controlsFile` (assets/input/GameControls.json).
    static void InstallGlobal(engine::di::ContainerBuilder& builder, engine::input::InputSystem& input,
                              std::filesystem::path controlsFile);
    // A match scene: the InputControllerFactory, over the match interface (IInputHudView)
    // and the mode's jump rule (IJumpButtonRule) when the scene registers them.
    static void InstallMatchScene(engine::di::ContainerBuilder& builder);
    // The player's InputProviderModel for the player installer, also as IInputProvider and
    // as the core's IPauseInput, so the pause controller hears the pause key.
    static void RegisterPlayerInputModel(engine::di::ContainerBuilder& builder);
};

}  // namespace gameplay::input
