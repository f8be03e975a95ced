#pragma once

#include <memory>
#include <vector>

#include "core/timers/OwnedTimer.h"
#include "core/timers/Timer.h"
#include "core/timers/TimerFactory.h"
#include "core/utilities/RandomSource.h"
#include "engine/events/Connection.h"
#include "modes/tiles/BombConfig.h"
#include "modes/tiles/ExplodableTilesModel.h"
#include "modes/tiles/HunterBombPool.h"
#include "modes/tiles/HunterBombView.h"

namespace gameplay::car {
class BaseCooldownView;
}

namespace modes::tiles {

// Drops a pooled bomb from its drop point, then reloads for a drawn time; a shot during the
// reload is dropped. Each blast of one of its bombs tells the tiles model, so the prey bots
// search their paths again.
class BombShooter {
public:
    BombShooter(BombShooterView& dropPoint, HunterBombPoolFactory& pool, const BombShooterConfig& config,
                std::shared_ptr<ExplodableTilesModel> tiles, core::timers::TimerFactory& timers,
                core::utilities::RandomSource& random);
    virtual ~BombShooter() { Dispose(); }
    BombShooter(const BombShooter&) = delete;
    BombShooter& operator=(const BombShooter&) = delete;

    bool IsReady() const { return ready_; }
    core::timers::Timer& ShootCooldownTimer() { return *cooldown_; }
    std::size_t DroppedBombCount() const { return dropped_.size(); }

    void Shoot();
    virtual void Dispose();

protected:
    core::timers::OwnedTimer<core::timers::Timer> cooldown_;

private:
    struct Dropped {
        HunterBomb* bomb;
        engine::Connection exploded;
    };

    BombShooterView* dropPoint_;
    HunterBombPoolFactory* pool_;
    BombShooterConfig config_;
    std::shared_ptr<ExplodableTilesModel> tiles_;
    core::utilities::RandomSource* random_;
    std::vector<Dropped> dropped_;
    engine::Connection reloaded_;
    bool ready_ = true;
    bool disposed_ = false;
};

// The human hunter's shooter: the reload shows on the cooldown view, 0 just after a shot to
// 1 when ready. Each reload's full time is that reload's own draw, so the fill stays in 0..1.
class BombShooterWithUi final : public BombShooter {
public:
    BombShooterWithUi(BombShooterView& dropPoint, HunterBombPoolFactory& pool, const BombShooterConfig& config,
                      std::shared_ptr<ExplodableTilesModel> tiles, core::timers::TimerFactory& timers,
                      core::utilities::RandomSource& random, gameplay::car::BaseCooldownView* cooldownView);

    void Dispose() override;

private:
    gameplay::car::BaseCooldownView* cooldownView_;
    engine::Connection tick_;
};

// Makes a hunter's shooter: with a cooldown view the one that shows its reload.
class BombShooterFactory {
public:
    BombShooterFactory(std::shared_ptr<HunterBombPoolFactory> pool, core::timers::TimerFactory& timers,
                       std::shared_ptr<ExplodableTilesModel> tiles, core::utilities::RandomSource& random)
        : pool_(std::move(pool)), timers_(&timers), tiles_(std::move(tiles)), random_(&random) {}

    std::unique_ptr<BombShooter> Create(BombShooterView& dropPoint, const BombShooterConfig& config,
                                        gameplay::car::BaseCooldownView* cooldownView);

private:
    std::shared_ptr<HunterBombPoolFactory> pool_;
    core::timers::TimerFactory* timers_;
    std::shared_ptr<ExplodableTilesModel> tiles_;
    core::utilities::RandomSource* random_;
};

}  // namespace modes::tiles
