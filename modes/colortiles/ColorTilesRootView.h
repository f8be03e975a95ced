#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "modes/colortiles/ColorTileView.h"

namespace modes::colortiles {

// The tile field: every ColorTileView on this object's children, in hierarchy order.
class ColorTilesRootView final : public engine::scene::Component {
public:
    // Gathers the tiles once (the installer calls it; the field never changes).
    const std::vector<ColorTileView*>& TileViews();

private:
    std::vector<ColorTileView*> tiles_;
    bool gathered_ = false;
};

}  // namespace modes::colortiles
