#pragma once

#include <optional>

#include "core/participants/IGameParticipant.h"
#include "gameplay/match/SpawnPoint.h"

namespace gameplay::match {

// Hands out start and respawn points; empty when it has no point at all.
class ISpawnZone {
public:
    virtual ~ISpawnZone() = default;
    virtual std::optional<SpawnPoint> GetRandomSpawnPoint(bool isForPlayer) = 0;
    virtual std::optional<SpawnPoint> GetFreeSpawnPoint(bool isForPlayer) = 0;
};

// The zone a participant respawns in (modes with checkpoints answer per participant).
class ISpawnZoneProvider {
public:
    virtual ~ISpawnZoneProvider() = default;
    virtual ISpawnZone& GetSpawnPointProviderForPlayer(const core::participants::IGameParticipant& participant) = 0;
};

}  // namespace gameplay::match
