#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/config/ScenesConfig.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifecycleInterfaces.h"

namespace menu {

// A mode of the catalogue whose scene holds no mode yet (no mode installer registered a
// mode configuration) sends the player straight back to the menu when the scene starts,
// instead of leaving them in an empty scene. Added to every scene's scope; it does nothing
// in the menu, in scenes outside the catalogue and once the mode is built.
class PlaceholderModeReturn final : public engine::di::IStartable {
public:
    PlaceholderModeReturn(std::shared_ptr<const core::config::ScenesConfig> scenes,
                          std::shared_ptr<core::sceneswitch::SceneSwitchModel> sceneSwitch, std::string sceneName,
                          bool hasMode)
        : scenes_(std::move(scenes)), sceneSwitch_(std::move(sceneSwitch)), sceneName_(std::move(sceneName)), hasMode_(hasMode) {}

    static void InstallScene(engine::di::ContainerBuilder& builder, std::function<std::string()> activeSceneName);

    // A catalogue mode's scene without a mode.
    bool IsPlaceholder() const;
    void Start() override;

private:
    std::shared_ptr<const core::config::ScenesConfig> scenes_;
    std::shared_ptr<core::sceneswitch::SceneSwitchModel> sceneSwitch_;
    std::string sceneName_;
    bool hasMode_;
};

}  // namespace menu
