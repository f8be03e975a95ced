#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "modes/tiles/ExplodableTileView.h"

namespace modes::tiles {

// The root of a breakable floor: every ExplodableTileView below it, in hierarchy order,
// gathered on first use.
class ExplodableTilesRootView final : public engine::scene::Component {
public:
    const std::vector<ExplodableTileView*>& Tiles();

private:
    std::vector<ExplodableTileView*> tiles_;
    bool collected_ = false;
};

}  // namespace modes::tiles
