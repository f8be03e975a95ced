#pragma once

#include <filesystem>

#include "engine/physics/LayerMatrix.h"

namespace engine::host {

// Named layers of the game: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
// 5 "UI", 8 "Player", 9 "Bot", 10 "Ground", 11 "Ghost". Every named layer collides with
// every other except "UI" (with nothing) and "Ghost" (a respawned car passing through
// cars: only with "Default", "TransparentFX", "Ignore Raycast", "Water" and "Ground").
// Unnamed layers collide with nothing.
physics::LayerMatrix DefaultLayerMatrix();

// <assetsRoot>/config/layers.json when present; the default when it is missing, or when it
// is broken (logged with the path and the member at fault).
physics::LayerMatrix LoadLayerConfig(const std::filesystem::path& assetsRoot);

}  // namespace engine::host
