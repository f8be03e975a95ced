// The scripted input file (--input FILE): any text gives a script or an InputScriptError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        engine::input::ScriptedInput script = engine::input::ScriptedInput::FromText(text, "fuzz.json");
        engine::input::InputSystem input;
        // Replay the first frames the way the host does.
        for (std::uint64_t frame = 0; frame < 4 && !script.Finished(); ++frame) {
            input.BeginFrame();
            script.Apply(frame, input);
            input.Update(frame / 60.0);
        }
        script.Apply(script.LastFrame(), input);
    } catch (const engine::input::InputScriptError&) {
    }
    return 0;
}
