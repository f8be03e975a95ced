#pragma once

#include <memory>
#include <vector>

#include "core/scopes/IController.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "modes/tiles/ExplodableTilesRootView.h"
#include "modes/tiles/ITileDestructionConfig.h"

namespace modes::tiles {

// Switches broken pieces off once they have fallen below the minimum height. Only pieces
// that have broken are looked at, and nothing at all while none is falling.
class ExplodableTileFallController final : public core::scopes::IController,
                                           public engine::di::ITickable,
                                           public engine::di::IDisposable {
public:
    ExplodableTileFallController(const ITileDestructionConfig& config, ExplodableTilesRootView& root);
    ~ExplodableTileFallController() override { Dispose(); }

    void Tick() override;
    void Dispose() override { connections_.Clear(); }

    std::size_t WatchedCount() const { return watched_.size(); }

private:
    std::vector<ExplodableTileView*> watched_;  // a set: each piece once
    float minHeight_;
    engine::ConnectionList connections_;
};

}  // namespace modes::tiles
