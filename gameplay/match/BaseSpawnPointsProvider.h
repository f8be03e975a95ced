#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/utilities/RandomSource.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/match/ISpawnZone.h"

namespace gameplay::match {

// One point per car (bot count + 1), handed out at random. Only filled entries are ever
// handed out; with the exclusive point on, the player always gets its reserved point and
// bots never do while another free point is left.
class BaseSpawnPointsProvider : public ISpawnZone, public ISpawnZoneProvider {
public:
    BaseSpawnPointsProvider(const BaseGameModeConfig& config, const IBotCountProvider& botCount,
                            std::shared_ptr<core::utilities::RandomSource> random);

    std::optional<SpawnPoint> GetRandomSpawnPoint(bool isForPlayer) override;
    std::optional<SpawnPoint> GetFreeSpawnPoint(bool isForPlayer) override;
    ISpawnZone& GetSpawnPointProviderForPlayer(const core::participants::IGameParticipant&) override { return *this; }

    const std::vector<std::optional<SpawnPoint>>& SpawnPoints() const { return spawnPoints_; }
    std::size_t FreeCount() const { return freeIndices_.size(); }
    bool ExclusivePointOn() const { return exclusive_; }

protected:
    // Fills entry `index` and puts it on the free list (subclasses, while constructing).
    void SetPoint(std::size_t index, const SpawnPoint& point);
    // Call once the points are set: turns a reserved index that names no filled point off.
    void FinishSetup();
    std::size_t PointCount() const { return spawnPoints_.size(); }

private:
    std::optional<SpawnPoint> AnyFilled();
    std::optional<SpawnPoint> RandomForBot();

    std::shared_ptr<core::utilities::RandomSource> random_;
    std::vector<std::optional<SpawnPoint>> spawnPoints_;
    std::vector<std::size_t> freeIndices_;
    std::vector<std::size_t> filledIndices_;
    bool exclusive_;
    std::size_t reserved_;
};

}  // namespace gameplay::match
