#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/loop/RunLimits.h"
#include "engine/loop/WallClock.h"
#include "engine/render/Window.h"

namespace engine::host {

struct EngineHostOptions {
    // No window, no GL, no SDL: the null renderer, a silent mixer, 1/60 s simulated frames.
    bool headless = false;
    // Title and size (also the null renderer's pixel size), vsync, hidden (off-screen).
    render::WindowOptions window{};
    // Scenes, templates, layouts, configuration.
    std::filesystem::path assetsRoot = "assets";
    // Kept for the game's random source; the engine itself draws no random numbers.
    std::uint64_t seed = 0;
    // A ScriptedInput file replayed headless or windowed; empty for none.
    std::filesystem::path inputScript{};
    // The last frame is written here as PNG when the run ends; empty for none.
    std::filesystem::path screenshotPath{};
    RunLimits limits{};
    // Loaded at the first frame; empty for none (the game loads its own).
    std::string startScene{};
    // Open an audio device in windowed runs (headless runs never do).
    bool audioDevice = true;
    // Null: the system clock; tests and reproducible runs pass a ManualWallClock.
    std::shared_ptr<IWallClock> wallClock{};
};

}  // namespace engine::host
