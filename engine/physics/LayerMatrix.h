#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine::physics {

// 32 named layers and which pairs collide. Starts with every pair colliding and the
// common engine's built-in names (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"). The matrix is kept symmetric.
class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    LayerMatrix();

    void SetName(int layer, std::string name);
    const std::string& Name(int layer) const;
    std::optional<int> LayerFromName(std::string_view name) const;

    void SetCollides(int a, int b, bool collides);
    bool Collides(int a, int b) const;
    // Bit i set: `layer` collides with layer i.
    std::uint32_t CollisionMask(int layer) const;
    void SetAll(bool collides);

    static bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

private:
    std::array<std::string, kLayerCount> names_;
    std::array<std::uint32_t, kLayerCount> masks_{};
};

// Reads {"layers": [names, index = position, "" or null for unnamed, at most 32],
// "collide": [["A", "B"], ...]}: only the listed pairs collide. Raises ConfigurationError
// naming the member on bad data.
LayerMatrix LoadLayerMatrix(const nlohmann::json& json);

}  // namespace engine::physics
