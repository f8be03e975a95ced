/*
 * Keeps a fixed-size table of optional spawn points with two index lists over it: the filled
 * entries and those still free. A subclass fills the table through SetPoint and then calls
 * FinishSetup. From then on GetRandomSpawnPoint draws without using anything up, while
 * GetFreeSpawnPoint takes entries off the free list and falls back to repeats when none is left.
 * The exclusive flag splits the draws between player and bots.
 */
#include "gameplay/match/BaseSpawnPointsProvider.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace gameplay::match {

// A negative bot count counts as 0, so the table has at least one entry; 5 bots give 6.
BaseSpawnPointsProvider::BaseSpawnPointsProvider(const BaseGameModeConfig& config, const IBotCountProvider& botCount,
                                                 std::shared_ptr<core::utilities::RandomSource> random)
    : random_(std::move(random)),
      spawnPoints_(static_cast<std::size_t>(std::max(0, botCount.BotCount())) + 1),
      exclusive_(config.SpawningModeConfig && config.SpawningModeConfig->EnablePlayerExclusiveSpawnPoint),
      reserved_(config.SpawningModeConfig ? static_cast<std::size_t>(std::max(0, config.SpawningModeConfig->PlayerSpawnPointIndex))
                                          : 0) {
    freeIndices_.reserve(spawnPoints_.size());
}

void BaseSpawnPointsProvider::SetPoint(std::size_t index, const SpawnPoint& point) {
    if (index >= spawnPoints_.size()) return;
    // An index joins the lists on its first fill only; setting it again replaces the point without
    // doubling its chance in the draws.
    if (!spawnPoints_[index]) {
        freeIndices_.push_back(index);
        filledIndices_.push_back(index);
    }
    spawnPoints_[index] = point;
}

void BaseSpawnPointsProvider::FinishSetup() {
    if (filledIndices_.empty()) spdlog::error("spawn points: no point is set, cars cannot be placed");
    // The draws read spawnPoints_[reserved_] with no bounds check of their own, so the flag must
    // be cleared here when that entry is out of range or empty.
    if (exclusive_ && (reserved_ >= spawnPoints_.size() || !spawnPoints_[reserved_])) {
        spdlog::error("spawn points: reserved player point {} does not exist; the exclusive point is off", reserved_);
        exclusive_ = false;
    }
}

std::optional<SpawnPoint> BaseSpawnPointsProvider::AnyFilled() {
    if (filledIndices_.empty()) return std::nullopt;
    const int pick = random_->Range(0, static_cast<int>(filledIndices_.size()) - 1);
    return spawnPoints_[filledIndices_[static_cast<std::size_t>(pick)]];
}

std::optional<SpawnPoint> BaseSpawnPointsProvider::RandomForBot() {
    // Every filled point but the reserved one, equally likely; the reserved one only when
    // it is the only point there is.
    std::size_t others = 0;
    for (std::size_t index : filledIndices_) others += index != reserved_ ? 1 : 0;
    if (others == 0) return AnyFilled();
    // With entries 0 to 3 filled and 1 reserved, others is 3; a pick of 2 counts past 0, skips 1,
    // counts past 2 and returns 3.
    int pick = random_->Range(0, static_cast<int>(others) - 1);
    for (std::size_t index : filledIndices_) {
        if (index == reserved_) continue;
        if (pick-- == 0) return spawnPoints_[index];
    }
    return std::nullopt;
}

std::optional<SpawnPoint> BaseSpawnPointsProvider::GetRandomSpawnPoint(bool isForPlayer) {
    if (!exclusive_) return AnyFilled();
    if (isForPlayer) return spawnPoints_[reserved_];
    return RandomForBot();
}

std::optional<SpawnPoint> BaseSpawnPointsProvider::GetFreeSpawnPoint(bool isForPlayer) {
    // The reserved index is not taken off the free list, so the player can ask repeatedly and
    // FreeCount still includes it.
    if (exclusive_ && isForPlayer) return spawnPoints_[reserved_];
    std::vector<std::size_t> candidates;
    candidates.reserve(freeIndices_.size());
    for (std::size_t index : freeIndices_) {
        if (!exclusive_ || index != reserved_) candidates.push_back(index);
    }
    if (candidates.empty()) return exclusive_ ? RandomForBot() : AnyFilled();
    const std::size_t chosen =
        candidates[static_cast<std::size_t>(random_->Range(0, static_cast<int>(candidates.size()) - 1))];
    freeIndices_.erase(std::find(freeIndices_.begin(), freeIndices_.end(), chosen));
    return spawnPoints_[chosen];
}

}  // namespace gameplay::match
