// Action maps read from assets/input: any text gives a definition or an InputActionError,
// and a definition that loads builds its maps.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionLoader.h"
#include "engine/input/InputSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto definition = engine::input::InputActionLoader::FromText(text, "fuzz.json");
        engine::input::InputSystem input;
        engine::input::InputActionAsset asset(definition, input);
        asset.Enable();
        input.BeginFrame();
        input.Update(0.0);
        input.Update(0.5);
    } catch (const engine::input::InputActionError&) {
    }
    return 0;
}
