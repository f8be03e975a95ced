/*
 * The first call gathers the tiles and binds each one; later calls return the same list, so tiles
 * added afterwards stay out of it.
 */
#include "modes/tiles/ExplodableTilesRootView.h"

#include "engine/scene/GameObject.h"

namespace modes::tiles {

const std::vector<ExplodableTileView*>& ExplodableTilesRootView::Tiles() {
    if (!collected_) {
        collected_ = true;
        tiles_ = GetGameObject().GetComponentsInChildren<ExplodableTileView>(true);
        for (ExplodableTileView* tile : tiles_) tile->Bind();
    }
    return tiles_;
}

}  // namespace modes::tiles
