/*
 * Keeps a list of the tiles still in place and picks one from it at random. The list starts as a
 * copy of the root's tiles and shrinks as Broken events arrive.
 */
#include "modes/tiles/ExplodableTilesModel.h"

#include <algorithm>

namespace modes::tiles {

ExplodableTilesModel::ExplodableTilesModel(ExplodableTilesRootView& root, core::utilities::RandomSource& random)
    : tiles_(&root.Tiles()), random_(&random), activeTiles_(root.Tiles()) {
    for (ExplodableTileView* tile : activeTiles_) {
        connections_ += tile->Broken.Connect([this](ExplodableTileView& t) { OnBroken(t); });
    }
}

void ExplodableTilesModel::OnBroken(ExplodableTileView& tile) {
    const auto it = std::find(activeTiles_.begin(), activeTiles_.end(), &tile);
    // A tile that breaks again is no longer listed, so there is nothing to erase.
    if (it != activeTiles_.end()) activeTiles_.erase(it);
}

ExplodableTileView* ExplodableTilesModel::GetRandomActiveTile() {
    if (activeTiles_.empty()) return nullptr;
    // The upper bound is the last index: five tiles give a draw from 0 to 4.
    return activeTiles_[static_cast<std::size_t>(random_->Range(0, static_cast<int>(activeTiles_.size()) - 1))];
}

}  // namespace modes::tiles
