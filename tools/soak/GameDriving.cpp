/*
 * Stands between a pilot and the running game: it turns the pilot's decisions into device input,
 * finds the scene's container, and lists and clicks UI buttons. A button's name is put together
 * while walking the active canvases and taken apart again for the click, so it points at the same
 * button only while the list of canvases keeps its order. Names are therefore best used soon after
 * listing.
 */
#include "tools/soak/GameDriving.h"

#include "core/scopes/InstallerLifetimeScope.h"
#include "engine/host/EngineHost.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "engine/ui/UiDriver.h"
#include "engine/world/CanvasComponent.h"
#include "engine/world/WorldServices.h"

namespace tools::soak {
namespace {

// The parse result is dereferenced unchecked, so the path has to be one that parses.
engine::input::Control MustParse(std::string_view path) { return *engine::input::ParseControlPath(path); }

void CollectButtons(const engine::ui::Element& element, std::size_t canvasIndex, std::vector<std::string>& out) {
    // Leaving here skips the children too: a button under an inactive parent is not listed, even
    // if it is active itself.
    if (!element.ActiveSelf()) return;
    if (auto* button = element.GetWidget<engine::ui::Button>(); button != nullptr && button->IsInteractable()) {
        out.push_back(std::to_string(canvasIndex) + ":" + element.Path());
    }
    for (const auto& child : element.Children()) CollectButtons(*child, canvasIndex, out);
}

}  // namespace

ControlWriter::ControlWriter()
    : throttle_(MustParse("<Gamepad>/leftStick/y")),
      steer_(MustParse("<Gamepad>/leftStick/x")),
      handbrake_(MustParse("<Keyboard>/space")),
      jump_(MustParse("<Keyboard>/shift")),
      boost_(MustParse("<Keyboard>/ctrl")),
      shoot_(MustParse("<Gamepad>/rightTrigger")),
      pause_(MustParse("<Keyboard>/escape")) {}

void ControlWriter::Write(engine::input::InputSystem& input, const PilotControls& c) const {
    // Released controls are written as 0 as well, so nothing stays held from the frame before.
    input.WriteControl(throttle_, {c.throttle, 0.0f});
    input.WriteControl(steer_, {c.steer, 0.0f});
    input.WriteControl(handbrake_, {c.handbrake ? 1.0f : 0.0f, 0.0f});
    input.WriteControl(jump_, {c.jump ? 1.0f : 0.0f, 0.0f});
    input.WriteControl(boost_, {c.boost ? 1.0f : 0.0f, 0.0f});
    input.WriteControl(shoot_, {c.shoot ? 1.0f : 0.0f, 0.0f});
    input.WriteControl(pause_, {c.pause ? 1.0f : 0.0f, 0.0f});
}

std::shared_ptr<engine::di::LifetimeScope> SceneScope(engine::host::EngineHost& host) {
    engine::scene::GameObject* object = host.Scene().Find("SceneScope");
    auto* scope = object != nullptr ? object->GetComponent<core::scopes::InstallerLifetimeScope>() : nullptr;
    return scope != nullptr ? scope->Container() : nullptr;
}

std::vector<std::string> PressableButtons(engine::host::EngineHost& host) {
    std::vector<std::string> buttons;
    const auto& canvases = host.World().ActiveCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) CollectButtons(canvases[i]->GetCanvas().Root(), i, buttons);
    return buttons;
}

bool PressButton(engine::host::EngineHost& host, const std::string& button) {
    // Splits at the first colon: "2:Menu/Play" is canvas 2 and path "Menu/Play", and a later colon
    // stays in the path.
    const auto colon = button.find(':');
    if (colon == std::string::npos) return false;
    const std::size_t index = std::stoul(button.substr(0, colon));
    const auto& canvases = host.World().ActiveCanvases();
    // Canvases may have closed since the button was listed, leaving fewer than its index.
    if (index >= canvases.size()) return false;
    engine::ui::UiDriver driver(canvases[index]->GetCanvas(), host.UiEvents());
    return driver.Click(button.substr(colon + 1));
}

}  // namespace tools::soak
