/*
 * Collects tiles as they break and, on each tick, deactivates those below a height limit read once
 * at construction. The Broken handlers fill the watch list and Tick drains it.
 */
#include "modes/tiles/ExplodableTileFallController.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace modes::tiles {

ExplodableTileFallController::ExplodableTileFallController(const ITileDestructionConfig& config,
                                                           ExplodableTilesRootView& root)
    : minHeight_(config.MinTileFallHeight()) {
    watched_.reserve(root.Tiles().size());
    for (ExplodableTileView* tile : root.Tiles()) {
        connections_ += tile->Broken.Connect([this](ExplodableTileView& t) {
            // A tile can raise Broken more than once, so one already watched is not added again.
            if (std::find(watched_.begin(), watched_.end(), &t) == watched_.end()) watched_.push_back(&t);
        });
    }
}

void ExplodableTileFallController::Tick() {
    if (watched_.empty()) return;
    // Pieces that dropped below the height go off and out of the watch, in one pass.
    const auto fallen = std::remove_if(watched_.begin(), watched_.end(), [this](ExplodableTileView* tile) {
        // A tile exactly at the limit stays watched; with a limit of -10, one at -10.1 is switched
        // off.
        if (tile->GetTransform().Position().y >= minHeight_) return false;
        tile->GetGameObject().SetActive(false);
        return true;
    });
    watched_.erase(fallen, watched_.end());
}

}  // namespace modes::tiles
