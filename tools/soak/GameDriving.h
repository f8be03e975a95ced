#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/ControlPath.h"
#include "tools/soak/SoakPilot.h"

namespace engine::host {
class EngineHost;
}
namespace engine::di {
class LifetimeScope;
}
namespace engine::input {
class InputSystem;
}

namespace tools::soak {

// Writes a pilot's controls to the devices a player uses: the gamepad's left stick for
// throttle and steering, keys for the rest.
class ControlWriter {
public:
    ControlWriter();
    void Write(engine::input::InputSystem& input, const PilotControls& controls) const;

private:
    engine::input::Control throttle_;
    engine::input::Control steer_;
    engine::input::Control handbrake_;
    engine::input::Control jump_;
    engine::input::Control boost_;
    engine::input::Control shoot_;
    engine::input::Control pause_;
};

// The scene's container, or null while no scene scope is up.
std::shared_ptr<engine::di::LifetimeScope> SceneScope(engine::host::EngineHost& host);

// Buttons that are active and can be pressed now, as "<canvas index>:<path>".
std::vector<std::string> PressableButtons(engine::host::EngineHost& host);
// Clicks one of them through the UI driver; false when it is gone.
bool PressButton(engine::host::EngineHost& host, const std::string& button);

}  // namespace tools::soak
