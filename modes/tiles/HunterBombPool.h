#pragma once

#include <memory>
#include <vector>

#include "engine/di/LifecycleInterfaces.h"
#include "modes/tiles/HunterBomb.h"

namespace modes::tiles {

// Every bomb of the match in creation order; none is ever removed, so at most as many
// exist as were in the air at once.
class HunterBombPool {
public:
    // The first inactive bomb in creation order.
    HunterBomb* TryGetInactiveBomb() const;
    void AddBomb(std::shared_ptr<HunterBomb> bomb) { bombs_.push_back(std::move(bomb)); }
    const std::vector<std::shared_ptr<HunterBomb>>& Bombs() const { return bombs_; }

private:
    std::vector<std::shared_ptr<HunterBomb>> bombs_;
};

class BombRootView;

// Hands out a bomb at a position: a pooled inactive one, else a new one made from the
// template under the bomb root.
class HunterBombPoolFactory : public engine::di::IDisposable {
public:
    HunterBombPoolFactory(std::shared_ptr<HunterBombPool> pool, core::timers::TimerFactory& timers, BombRootView* root,
                          BombWorld world)
        : pool_(std::move(pool)), timers_(&timers), root_(root), world_(world) {}

    // Null (logged) when a new bomb's template cannot be made.
    HunterBomb* GetBomb(const BombConfig& config, const engine::Vec3& position);
    HunterBombPool& Pool() const { return *pool_; }
    int Drops() const { return drops_; }
    // Reports how many bombs served how many drops.
    void Dispose() override;

private:
    std::shared_ptr<HunterBombPool> pool_;
    core::timers::TimerFactory* timers_;
    BombRootView* root_;
    BombWorld world_;
    int drops_ = 0;
    bool reported_ = false;
};

}  // namespace modes::tiles
