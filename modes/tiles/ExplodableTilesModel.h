#pragma once

#include <vector>

#include "core/utilities/RandomSource.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/di/LifecycleInterfaces.h"
#include "modes/tiles/ExplodableTilesRootView.h"

namespace modes::tiles {

// The tiles still standing, the wander targets of the prey bots. A broken tile leaves them
// at once, even while it is still falling.
class ExplodableTilesModel final : public engine::di::IDisposable {
public:
    ExplodableTilesModel(ExplodableTilesRootView& root, core::utilities::RandomSource& random);
    ~ExplodableTilesModel() override { Dispose(); }

    // After each bomb blast (the prey bots search their paths again).
    engine::Event<> TilesExploded;

    const std::vector<ExplodableTileView*>& Tiles() const { return *tiles_; }
    const std::vector<ExplodableTileView*>& ActiveTiles() const { return activeTiles_; }
    // A uniformly drawn standing tile; null when none stands.
    ExplodableTileView* GetRandomActiveTile();
    void InvokeTilesExploded() { TilesExploded(); }
    void Dispose() override { connections_.Clear(); }

private:
    void OnBroken(ExplodableTileView& tile);

    const std::vector<ExplodableTileView*>* tiles_;
    core::utilities::RandomSource* random_;
    std::vector<ExplodableTileView*> activeTiles_;
    engine::ConnectionList connections_;
};

}  // namespace modes::tiles
