/*
 * Drops bombs from a pool and holds back the next shot with a reload timer. Shoot clears the ready
 * flag, starts the timer with a newly drawn time and sets the flag again when the timer finishes.
 * Bombs received are remembered, so that their blasts reach the tiles model and Dispose can end
 * them. The variant with a view listens to the same timer, and the factory picks between the two.
 */
#include "modes/tiles/BombShooter.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCooldownView.h"

namespace modes::tiles {

BombShooter::BombShooter(BombShooterView& dropPoint, HunterBombPoolFactory& pool, const BombShooterConfig& config,
                         std::shared_ptr<ExplodableTilesModel> tiles, core::timers::TimerFactory& timers,
                         core::utilities::RandomSource& random)
    : dropPoint_(&dropPoint), pool_(&pool), config_(config), tiles_(std::move(tiles)), random_(&random) {
    const float first = random_->Range(config_.MinReloadTime, config_.MaxReloadTime);
    // The ready flag starts true, so the first shot does not wait for this timer.
    cooldown_ = timers.Create(first, true);
    cooldown_->SetMaxTime(first);
}

void BombShooter::Shoot() {
    if (!ready_ || disposed_) return;
    HunterBomb* bomb = pool_->GetBomb(config_.BombConfig, dropPoint_->GetTransform().Position() + config_.BombSpawnOffset);
    // The pool may return a bomb this shooter already holds, and a second connection would report
    // each blast twice. A null bomb is not recorded, yet the reload below still starts.
    if (bomb != nullptr && std::none_of(dropped_.begin(), dropped_.end(), [bomb](const Dropped& d) { return d.bomb == bomb; })) {
        Dropped entry{bomb, {}};
        entry.exploded = bomb->Exploded.Connect([this] {
            if (tiles_) tiles_->InvokeTilesExploded();
        });
        dropped_.push_back(std::move(entry));
    }
    ready_ = false;
    const float reload = random_->Range(config_.MinReloadTime, config_.MaxReloadTime);
    cooldown_->SetTime(reload);
    cooldown_->SetMaxTime(reload);
    cooldown_->Start();
    // Lasts for one reload: the handler drops its own connection, and the next shot makes a new
    // one.
    reloaded_ = cooldown_->TimerFinished.Connect([this] {
        reloaded_.Disconnect();
        cooldown_->Stop();
        ready_ = true;
    });
}

void BombShooter::Dispose() {
    // The destructor calls this as well, so a repeated call has to return before touching the
    // released timer.
    if (disposed_) return;
    disposed_ = true;
    reloaded_.Disconnect();
    for (Dropped& entry : dropped_) {
        // Disconnected before the bomb is disposed, so nothing the bomb raises while ending
        // reaches the tiles model.
        entry.exploded.Disconnect();
        entry.bomb->Dispose();
    }
    dropped_.clear();
    cooldown_.Reset();
}

BombShooterWithUi::BombShooterWithUi(BombShooterView& dropPoint, HunterBombPoolFactory& pool,
                                     const BombShooterConfig& config, std::shared_ptr<ExplodableTilesModel> tiles,
                                     core::timers::TimerFactory& timers, core::utilities::RandomSource& random,
                                     gameplay::car::BaseCooldownView* cooldownView)
    : BombShooter(dropPoint, pool, config, std::move(tiles), timers, random), cooldownView_(cooldownView) {
    // The base constructor has already created the timer, so it can be connected here.
    tick_ = cooldown_->TimerTick.Connect([this](float remaining) {
        const float full = cooldown_->MaxTime();
        // With 0.5 of 2 seconds left the fill is 1 - 0.25 = 0.75. A full time of 0 counts as ready
        // and avoids the division.
        const float fill = full > 0.0f ? 1.0f - remaining / full : 1.0f;
        if (cooldownView_ != nullptr) cooldownView_->SetCooldown(std::clamp(fill, 0.0f, 1.0f));
    });
}

void BombShooterWithUi::Dispose() {
    // The tick is disconnected first because the base call releases the timer it listens to.
    tick_.Disconnect();
    BombShooter::Dispose();
}

std::unique_ptr<BombShooter> BombShooterFactory::Create(BombShooterView& dropPoint, const BombShooterConfig& config,
                                                        gameplay::car::BaseCooldownView* cooldownView) {
    if (cooldownView != nullptr) {
        return std::make_unique<BombShooterWithUi>(dropPoint, *pool_, config, tiles_, *timers_, *random_, cooldownView);
    }
    return std::make_unique<BombShooter>(dropPoint, *pool_, config, tiles_, *timers_, *random_);
}

}  // namespace modes::tiles
