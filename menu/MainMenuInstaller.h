#pragma once

#include <filesystem>

#include "core/scopes/BaseInstaller.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/WidgetRegistry.h"
#include "ui/layout/UiServices.h"

namespace menu {

// What the menu's installer needs of the run: the widget kinds (for its templates), the
// assets folder and the UI services (tweens, language). Outlives the scenes.
struct MenuServices {
    const engine::ui::WidgetRegistry* widgets = nullptr;
    std::filesystem::path assetsRoot;
    ui::layout::UiServices* ui = nullptr;
};

// The menu scene's installer, on an object under its InstallerLifetimeScope; the menu canvas
// ("menu_main") is a root object listed before the scope, so its layout is loaded when the
// scope builds. It registers, in this order: the two buses, the router and the panels it
// makes, the header, the mode update with the menu's own mode, the car-count quests, the
// login-day check, the core-loop start, the menu view (also the scene's UI input), the
// menu's mode configuration and the entry point.
class MainMenuInstaller final : public core::scopes::BaseInstaller {
public:
    explicit MainMenuInstaller(const MenuServices& services) : services_(&services) {}

    void Inject(engine::di::ContainerBuilder& builder) override;
    // The controllers nothing asks for: the header and the core-loop start.
    void ResolveNonLazy(engine::di::Resolver& resolver) override;

    // "MainMenuInstaller" on `services`, which must outlive the scenes.
    static void RegisterComponents(engine::scene::ComponentRegistry& registry, const MenuServices& services);

private:
    const MenuServices* services_;
};

}  // namespace menu
