/*
 * Gathers the child tile views on the first request and returns the same cached list afterwards,
 * even if it is empty.
 */
#include "modes/colortiles/ColorTilesRootView.h"

#include "engine/scene/GameObject.h"

namespace modes::colortiles {

const std::vector<ColorTileView*>& ColorTilesRootView::TileViews() {
    if (!gathered_) {
        tiles_ = GetComponentsInChildren<ColorTileView>(true);
        gathered_ = true;
    }
    return tiles_;
}

}  // namespace modes::colortiles
