#pragma once

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/WidgetRegistry.h"
#include "menu/MainMenuInstaller.h"

namespace menu {

// What the launcher registers for the menu: the scene component "MainMenuInstaller", the
// widget kind "AdPurchaseButton" of its layouts, and the global scope's car store model
// (prices from "car_prices", read once per run).
struct MenuComponents {
    static void Register(engine::scene::ComponentRegistry& components, engine::ui::WidgetRegistry& widgets,
                         const MenuServices& services);
    static void InstallGlobal(engine::di::ContainerBuilder& builder);
};

}  // namespace menu
