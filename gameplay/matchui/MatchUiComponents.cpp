/*
 * Registers the match interface's widget kinds and scene components by name, so that scene data
 * can create them. Two of the installers need the shared interface services and go through a
 * custom factory; the third uses the registry's own typed registration.
 */
#include "gameplay/matchui/MatchUiComponents.h"

#include "engine/scene/GameObject.h"
#include "gameplay/matchui/FinishGameUiInstaller.h"
#include "gameplay/matchui/GameUiInstaller.h"
#include "gameplay/matchui/MatchUiWidgetKinds.h"
#include "gameplay/matchui/SpeedometerUiInstaller.h"

namespace gameplay::matchui {

namespace {

template <typename T>
void AddUiInstaller(engine::scene::ComponentRegistry& registry, const char* name, ui::layout::UiServices& services) {
    // The factory runs later, when a component is created, and holds services by reference. The
    // installer is constructed with the services first and then reads its fields, so values set by
    // the constructor act as defaults.
    registry.Register(name, [&services](engine::scene::GameObject& owner, const nlohmann::json& fields) -> engine::scene::Component& {
        T& installer = owner.AddComponent<T>(services);
        installer.ReadFields(fields);
        return installer;
    });
}

}  // namespace

void RegisterMatchUiComponents(engine::scene::ComponentRegistry& registry, engine::ui::WidgetRegistry& widgets,
                               ui::layout::UiServices& services) {
    RegisterMatchUiWidgetKinds(widgets);
    AddUiInstaller<GameUiInstaller>(registry, "GameUiInstaller", services);
    AddUiInstaller<FinishGameUiInstaller>(registry, "FinishGameUiInstaller", services);
    registry.Register<SpeedometerUiInstaller>("SpeedometerUiInstaller");
}

}  // namespace gameplay::matchui
