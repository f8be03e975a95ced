#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/menuservices/InterstitialPopupsConfig.h"
#include "core/scopes/EngineServices.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/events/Connection.h"
#include "engine/scene/Component.h"

namespace core::scopes {

using Installer = std::function<void(engine::di::ContainerBuilder&)>;

// The scope of the whole run, on an object of the boot scene. It does not build when its
// object wakes: Initialize builds it once at the end of start-up; its object then survives
// scene loads and its singletons live for the run. The build creates the eager controllers
// first, so all saved state is loaded when it returns. The timer service is ticked in the
// frame's Timers phase.
class GlobalLifetimeScope : public engine::scene::Component {
public:
    GlobalLifetimeScope() = default;
    explicit GlobalLifetimeScope(EngineServices engine) : engine_(std::move(engine)) {}

    // Registrations of later features, applied after the core's own, in the order added.
    void AddInstaller(Installer installer) { installers_.push_back(std::move(installer)); }
    // Registrations every scene scope makes before its own installers, in the order added.
    void AddSceneInstaller(Installer installer) { sceneInstallers_.push_back(std::move(installer)); }
    const std::vector<Installer>& SceneInstallers() const { return sceneInstallers_; }
    void SetPopupsConfig(std::shared_ptr<const menuservices::InterstitialPopupsConfig> config) {
        popupsConfig_ = std::move(config);
    }

    // Once per run; later calls are ignored with a warning.
    void Initialize();
    bool IsBuilt() const { return container_ != nullptr; }
    const std::shared_ptr<engine::di::LifetimeScope>& Container() const { return container_; }
    const EngineServices& Engine() const { return engine_; }

protected:
    void OnDestroy() override;

private:
    void Configure(engine::di::ContainerBuilder& builder);
    static void ResolveNonLazy(engine::di::Resolver& resolver);
    void ConnectTimers();

    EngineServices engine_;
    std::shared_ptr<const menuservices::InterstitialPopupsConfig> popupsConfig_ =
        std::make_shared<menuservices::InterstitialPopupsConfig>();
    std::vector<Installer> installers_;
    std::vector<Installer> sceneInstallers_;
    std::shared_ptr<engine::di::LifetimeScope> container_;
    engine::Connection timerTick_;
};

}  // namespace core::scopes
