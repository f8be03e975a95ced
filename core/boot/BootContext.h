#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SennetSDK.h"
#include "core/boot/SaveRepairStep.h"
#include "core/config/GameConfig.h"
#include "engine/loop/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "platform/IRemoteConfig.h"

namespace core::scopes {
class GlobalLifetimeScope;
}

namespace core::boot {

// What the boot component needs of the run, made by the game's bootstrap and shared with
// every Boot the boot scene creates.
struct BootContext {
    SennetSDK* sdk = nullptr;
    const engine::Clock* clock = nullptr;
    std::shared_ptr<config::GameConfig> gameConfig;
    std::shared_ptr<platform::IRemoteConfig> remoteConfig;
    // In order; the save upgrade steps come before the repairs.
    std::vector<SaveRepairStep> saveRepairSteps;
    // Makes a global scope on `owner` when the boot scene has none.
    std::function<scopes::GlobalLifetimeScope&(engine::scene::GameObject& owner)> createGlobalScope;
    // Finds the loading bar for a boot object; may be empty or return null.
    std::function<engine::ui::Slider*(engine::scene::GameObject& bootObject)> findLoadingBar;
    // Finds the language panel's confirm button, which asks for the first scene again.
    std::function<engine::ui::Button*(engine::scene::GameObject& bootObject)> findLanguageButton;
    // Unscaled seconds a service may take before start-up goes on without it.
    float serviceTimeoutSeconds = 10.0f;
    // Unscaled seconds between the last service and the rest of start-up.
    float settleSeconds = 0.1f;
    // When set, start-up loads this scene instead of choosing (a developer's direct start);
    // the tutorial is off and the login date is left alone.
    std::string firstSceneOverride;
    // The first scene is chosen once per run, however often the choice is reached.
    bool firstSceneChosen = false;
};

}  // namespace core::boot
