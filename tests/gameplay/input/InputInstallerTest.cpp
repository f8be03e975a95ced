/*
 * Runs one Escape press through the whole wiring: a global scope, a child scope filled by the
 * scene component, a controller made by the factory and a counter on the pause event. The model is
 * where they meet: the controller raises the event on it, and the core listens to the same object
 * through its interface.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ControlsConfig.h"
#include "core/gametime/IPauseInput.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/input/InputControllerFactory.h"
#include "gameplay/input/InputInstaller.h"
#include "gameplay/input/PlayerInputInstaller.h"

namespace gameplay::input {
namespace {

TEST(InputInstaller, ThePauseKeyOfThePlayersControllerReachesTheCoresPauseInput) {
    engine::scene::ComponentRegistry registry;
    InputInstaller::RegisterComponents(registry);
    engine::scene::SceneManager scene(engine::scene::AssetPaths{CP_ASSETS_DIR}, registry);
    engine::input::InputSystem input;

    engine::di::ContainerBuilder globalBuilder;
    globalBuilder.RegisterInstance(std::make_shared<core::config::ControlsConfig>());
    PlayerInputInstaller::InstallGlobal(globalBuilder, input, std::string(CP_ASSETS_DIR) + "/input/GameControls.json");
    std::shared_ptr<engine::di::LifetimeScope> global = engine::di::LifetimeScope::Build(std::move(globalBuilder));

    engine::scene::GameObject& object = scene.CreateObject("Installers");
    // The lookup is by string, so it fails if the component is no longer registered under exactly
    // this name.
    const engine::scene::ComponentRegistry::Factory* factory = registry.Find("InputInstaller");
    ASSERT_NE(factory, nullptr);
    // The cast is unchecked and holds only while the factory found under this name builds an
    // InputInstaller.
    auto& installer = static_cast<InputInstaller&>((*factory)(object, nlohmann::json::object()));
    engine::di::ContainerBuilder sceneBuilder;
    installer.Inject(sceneBuilder);
    std::shared_ptr<engine::di::LifetimeScope> match = global->CreateChild(std::move(sceneBuilder));

    auto model = match->Resolve<InputProviderModel>();
    // Identity matters here: with two instances, the controller would raise the event on one while
    // the core waited on the other.
    ASSERT_EQ(match->Resolve<core::gametime::IPauseInput>().get(), model.get());
    std::unique_ptr<BaseInputController> controller = match->Resolve<InputControllerFactory>()->Create(model);
    int pauses = 0;
    auto connection = match->Resolve<core::gametime::IPauseInput>()->PausePressed().Connect([&] { ++pauses; });

    auto script = engine::input::ScriptedInput::FromText(
        R"({"events": [{"frame": 1, "press": "<Keyboard>/escape", "frames": 2}]})", "pause script");
    // Five frames cover the press at frame 1, the two-frame hold and the release, so a pause
    // counted again on hold or release would show.
    for (std::uint64_t frame = 0; frame < 5; ++frame) {
        input.BeginFrame();
        script.Apply(frame, input);
        input.Update(static_cast<double>(frame) / 60.0);
        controller->Tick();
    }
    EXPECT_EQ(pauses, 1);
    // Taken down in reverse order of creation: the controller works on objects from the match
    // scope, which is itself a child of the global one.
    controller->Dispose();
    match->Dispose();
    global->Dispose();
}

}  // namespace
}  // namespace gameplay::input
