// A headless run that does what a player does with their progress, over and over, for the
// kill harness: in the menu it buys a car and a mode and claims quests when it can, then
// starts a match; in a match it drives with random input and presses buttons there too,
// and from the results it goes back to the menu.
// Usage: carparty_progress --data-dir DIR [--seed N] [--matches N]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "app/GameLauncher.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/state/MatchStateModel.h"
#include "engine/di/LifetimeScope.h"
#include "engine/host/EngineHost.h"
#include "engine/scene/SceneManager.h"
#include "tools/soak/GameDriving.h"
#include "tools/soak/RandomPilot.h"

namespace {

using namespace tools::soak;

constexpr float kFrameSeconds = 1.0f / 60.0f;
// The menu gets a press this often, frames; a match is left for the menu after this long.
constexpr int kMenuPressFrames = 20;
constexpr int kResultsFrames = 180;
constexpr int kMatchLimitFrames = 60 * 240;

// One round of the menu as a player goes through it: the car store (a tile, its price),
// the quests (a claim), the mode list (a price, then a mode to play). A step whose button
// is not showing is skipped.
const std::vector<std::string> kMenuRound{"Home/Buttons/Cars", "Tiles/Tile", "Locked/Prices/Soft", "Header/Back",
                                          "Home/Buttons/Quests", "/Claim", "Header/Back", "Home/Buttons/Play",
                                          "Primary/Prices/Soft", "Primary/Select"};

// A random one of the buttons whose path holds `part`, or empty.
std::string Find(const std::vector<std::string>& buttons, const std::string& part, std::mt19937_64& random) {
    std::vector<std::string> matching;
    for (const std::string& button : buttons) {
        if (button.find(part) != std::string::npos) matching.push_back(button);
    }
    if (matching.empty()) return {};
    return matching[std::uniform_int_distribution<std::size_t>(0, matching.size() - 1)(random)];
}

std::string Pick(const std::vector<std::string>& buttons, std::mt19937_64& random) {
    return buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random)];
}

}  // namespace

int main(int argc, char** argv) {
    app::LaunchOptions options;
    options.headless = true;
    options.seed = 1;
    long matchesWanted = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--data-dir") options.dataDir = argv[i + 1];
        else if (arg == "--seed") options.seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (arg == "--matches") matchesWanted = std::strtol(argv[i + 1], nullptr, 10);
        else {
            std::fprintf(stderr, "carparty_progress: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (options.dataDir.empty()) {
        std::fprintf(stderr, "carparty_progress: --data-dir is needed\n");
        return 2;
    }
    try {
        app::GameLauncher::Failure failure;
        auto game = app::GameLauncher::Create(options, failure);
        if (!game) {
            std::fprintf(stderr, "carparty_progress: %s\n", failure.message.c_str());
            return failure.exitStatus;
        }
        engine::host::EngineHost& host = game->Host();
        std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line out at once: the harness may kill us next
        std::mt19937_64 random(*options.seed);
        RandomPilot pilot(*options.seed + 1);
        const ControlWriter writer;
        PilotControls pending{};
        engine::Connection input = host.AddPhaseHandler(engine::FramePhase::PollInput, [&] { writer.Write(host.Input(), pending); });
        long matches = 0;
        std::size_t menuStep = 0;
        long frame = 0;
        int matchFrames = 0;
        int resultsFrames = 0;
        PilotView view;
        while (matches < matchesWanted) {
            host.RunFrames(1, kFrameSeconds);
            ++frame;
            pending = {};
            auto scope = SceneScope(host);
            auto state = scope ? scope->TryResolve<core::state::MatchStateModel>() : nullptr;
            if (!state) {
                matchFrames = resultsFrames = 0;
                if (frame % kMenuPressFrames == 0) {
                    const auto buttons = PressableButtons(host);
                    const std::string& step = kMenuRound[menuStep++ % kMenuRound.size()];
                    const std::string button = Find(buttons, step, random);
                    if (!button.empty()) {
                        std::printf("menu: %s\n", button.c_str());
                        PressButton(host, button);
                    }
                }
                continue;
            }
            ++matchFrames;
            if (state->State() == core::state::MatchState::MatchResults) {
                if (resultsFrames++ == 0) std::printf("match %ld ended\n", ++matches);
                if (resultsFrames % kMenuPressFrames == 0) {
                    const auto buttons = PressableButtons(host);
                    if (!buttons.empty()) PressButton(host, Pick(buttons, random));
                }
                if (resultsFrames < kResultsFrames) continue;
            }
            if (resultsFrames >= kResultsFrames || matchFrames > kMatchLimitFrames) {
                // Nothing on the results screen led back: leave the way its menu button does.
                if (auto sceneSwitch = scope->TryResolve<core::sceneswitch::SceneSwitchModel>()) sceneSwitch->RequestGoToMainMenu();
                matchFrames = resultsFrames = 0;
                continue;
            }
            if (frame % 15 == 0) view.pressableButtons = PressableButtons(host);
            view.seconds = matchFrames * kFrameSeconds;
            pending = pilot.Decide(view, kFrameSeconds);
            if (pending.pressButton) {
                PressButton(host, *pending.pressButton);
                view.pressableButtons.clear();
            }
        }
        host.RequestQuit();
        return game->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "carparty_progress: %s\n", e.what());
        return 1;
    }
}
