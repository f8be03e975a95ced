/*
 * Sends the player to the main menu when the active scene belongs to a listed mode but its scope
 * has no mode configuration. InstallScene gathers those facts while the entry point is created,
 * and Start acts on them.
 */
#include "menu/PlaceholderModeReturn.h"

#include <spdlog/spdlog.h>

#include "gameplay/match/BaseGameModeConfig.h"

namespace menu {

void PlaceholderModeReturn::InstallScene(engine::di::ContainerBuilder& builder,
                                         std::function<std::string()> activeSceneName) {
    // The scene name is read when the factory runs, not when it is registered. Optional lookups
    // let this work in scopes that lack these services.
    builder.RegisterEntryPoint<PlaceholderModeReturn>([activeSceneName](engine::di::Resolver& r) {
        return std::make_shared<PlaceholderModeReturn>(
            r.TryResolve<core::config::ScenesConfig>(), r.TryResolve<core::sceneswitch::SceneSwitchModel>(),
            activeSceneName ? activeSceneName() : std::string(),
            r.TryResolve<gameplay::match::BaseGameModeConfig>() != nullptr);
    });
}

bool PlaceholderModeReturn::IsPlaceholder() const {
    // An unknown scene name or absent catalogue counts as "not a placeholder", so doubtful cases
    // stay put.
    if (hasMode_ || !scenes_ || sceneName_.empty() || sceneName_ == scenes_->MainMenuSceneName) return false;
    for (const auto& mode : scenes_->GameModesInfo) {
        for (const auto& subMode : mode.SubModes) {
            if (subMode.SceneName == sceneName_) return true;
        }
    }
    return false;
}

void PlaceholderModeReturn::Start() {
    if (!IsPlaceholder() || !sceneSwitch_) return;
    spdlog::warn("Scene '{}' holds no playable mode yet; back to the menu", sceneName_);
    sceneSwitch_->GoToMainMenu();
}

}  // namespace menu
