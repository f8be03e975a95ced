/*
 * Times one input frame with two action assets, built from one definition, enabled on one
 * InputSystem. Simulated time advances by a sixtieth of a second per iteration, so results do not
 * depend on the real clock.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionLoader.h"
#include "engine/input/InputSystem.h"

namespace {

// One frame of input with the player's controls and the menu's own copy enabled.
void PlayerActionsFrame(benchmark::State& state) {
    using namespace engine::input;
    InputSystem input;
    const auto definition = InputActionLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/input/GameControls.json");
    InputActionAsset player(definition, input);
    InputActionAsset menu(definition, input);
    player.Enable();
    menu.Enable();
    double now = 0.0;
    int frame = 0;
    for (auto _ : state) {
        input.BeginFrame();
        // W goes down on frames 30, 60 and 90 and up on frames 45 and 75, so it is held half the
        // time.
        if (++frame % 30 == 0) input.GetKeyboard().Press(SDL_SCANCODE_W);
        if (frame % 30 == 15) input.GetKeyboard().Release(SDL_SCANCODE_W);
        now += 1.0 / 60.0;
        input.Update(now);
        benchmark::DoNotOptimize(player.FindAction("Drive")->ReadValue());
    }
}
BENCHMARK(PlayerActionsFrame);

}  // namespace
