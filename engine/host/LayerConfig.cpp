/*
 * Supplies the table of which layers collide, from a JSON file under the assets root or from code.
 * LoadLayerConfig uses one source or the other as a whole and does not merge them.
 */
#include "engine/host/LayerConfig.h"

#include <array>
#include <fstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/physics/ConfigurationError.h"

namespace engine::host {

physics::LayerMatrix DefaultLayerMatrix() {
    physics::LayerMatrix layers;
    layers.SetName(8, "Player");
    layers.SetName(9, "Bot");
    layers.SetName(10, "Ground");
    layers.SetName(11, "Ghost");
    // All pairs are cleared first, so only those switched on below collide.
    layers.SetAll(false);
    constexpr std::array<int, 7> kSolid{0, 1, 2, 4, 8, 9, 10};
    // The loops also cover a == b, so two objects on layer 8 collide. Layer 11 gets no such pair
    // with itself.
    for (const int a : kSolid) {
        for (const int b : kSolid) layers.SetCollides(a, b, true);
    }
    constexpr int kGhost = 11;
    for (const int b : {0, 1, 2, 4, 10}) layers.SetCollides(kGhost, b, true);
    return layers;
}

physics::LayerMatrix LoadLayerConfig(const std::filesystem::path& assetsRoot) {
    const std::filesystem::path path = assetsRoot / "config" / "layers.json";
    std::ifstream file(path);
    if (!file) return DefaultLayerMatrix();
    try {
        return physics::LoadLayerMatrix(nlohmann::json::parse(file));
    } catch (const std::exception& e) {
        spdlog::error("{}: {}; using the built-in layers", path.string(), e.what());
        return DefaultLayerMatrix();
    }
}

}  // namespace engine::host
