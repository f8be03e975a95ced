/*
 * Serves a drop with a bomb that has gone Inactive, or builds one when none is free. The pool
 * finds free bombs by their state alone, so nothing has to be handed back: a bomb's own Deactivate
 * makes it available.
 */
#include "modes/tiles/HunterBombPool.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace modes::tiles {

HunterBomb* HunterBombPool::TryGetInactiveBomb() const {
    for (const auto& bomb : bombs_) {
        if (bomb->State() == BombState::Inactive) return bomb.get();
    }
    return nullptr;
}

void HunterBombPoolFactory::Dispose() {
    if (reported_ || drops_ == 0) return;
    reported_ = true;
    spdlog::info("Bomb pool at the match end: {} bombs for {} drops", pool_->Bombs().size(), drops_);
}

HunterBomb* HunterBombPoolFactory::GetBomb(const BombConfig& config, const engine::Vec3& position) {
    // Counts requests, so one that ends in null is counted as well.
    ++drops_;
    if (HunterBomb* bomb = pool_->TryGetInactiveBomb()) {
        // A reused bomb keeps the config it was built with; `config` matters only when a new one
        // is made.
        bomb->Activate(position);
        return bomb;
    }
    if (world_.Scene == nullptr) return nullptr;
    engine::scene::GameObject* parent = root_ != nullptr ? &root_->GetGameObject() : nullptr;
    engine::scene::GameObject* object =
        world_.Scene->Instantiate(config.BombPrefab, position, engine::Quat::Identity(), parent);
    HunterBombView* view = object != nullptr ? object->GetComponent<HunterBombView>() : nullptr;
    if (view == nullptr) {
        spdlog::error("bomb template '{}' has no HunterBombView", config.BombPrefab);
        return nullptr;
    }
    auto bomb = std::make_shared<HunterBomb>(*view, config, *timers_, world_);
    bomb->Activate(position);
    // Taken before the move empties `bomb`; the pool's shared pointer keeps the object alive.
    HunterBomb* raw = bomb.get();
    pool_->AddBomb(std::move(bomb));
    return raw;
}

}  // namespace modes::tiles
