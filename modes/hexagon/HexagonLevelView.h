#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/scene/Component.h"
#include "modes/hexagon/HexagonTileView.h"

namespace engine::world {
class WorldServices;
}

namespace modes::hexagon {

struct HexagonTileCircle {
    std::vector<HexagonTileView*> Tiles;
};

// The arena: each direct child is a ring of tiles, the outermost first and the innermost
// last (the rounds, the bots' radius and the revive search rely on that order). Its
// position is the map centre. It routes the physics triggers to the tiles through one
// lookup, so a step's trigger events cost the same whatever the tile count, and gives all
// tiles one shared white material.
class HexagonLevelView final : public engine::scene::Component {
public:
    explicit HexagonLevelView(engine::world::WorldServices& services) : services_(&services) {}

    // Gathered from the children on first use (the installer asks before the scene wakes).
    const std::vector<HexagonTileCircle>& TileCircles();
    int RingCount() { return static_cast<int>(TileCircles().size()); }
    int TileCount();
    // The tile whose solid collider or trigger belongs to the object with this serial.
    HexagonTileView* TileFromOwner(std::uint64_t owner);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { triggers_.Disconnect(); }

private:
    void Collect();

    engine::world::WorldServices* services_;
    std::vector<HexagonTileCircle> circles_;
    std::vector<std::pair<std::uint64_t, HexagonTileView*>> byOwner_;  // sorted by serial
    engine::Connection triggers_;
    bool collected_ = false;
};

}  // namespace modes::hexagon
