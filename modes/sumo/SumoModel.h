#pragma once

#include <cstddef>
#include <optional>

#include "engine/events/Event.h"
#include "engine/math/Vec3.h"
#include "modes/sumo/SafeZonePoint.h"
#include "modes/sumo/SumoRoundState.h"

namespace modes::sumo {

class SafeZoneView;
class SumoLevelView;

// The state of one Sumo match: the round phase, the round index, where the zone stands
// and how large it is. Each setter raises its event after storing the value.
class SumoModel {
public:
    // Both views belong to the scene and outlive the model.
    SumoModel(SafeZoneView& safeZone, const SumoLevelView& level) : safeZone_(safeZone), level_(level) {}

    engine::Event<SumoRoundState> StateChanged;
    engine::Event<int> RoundChanged;
    engine::Event<std::size_t> SafeZoneChanged;

    SumoRoundState RoundState() const { return roundState_; }
    void SetRoundState(SumoRoundState state);
    int CurrentRound() const { return currentRound_; }
    void SetCurrentRound(int round);
    // Index into the level's points; none before the first round.
    std::optional<std::size_t> LastSafeZonePoint() const { return lastSafeZonePoint_; }
    void SetLastSafeZonePoint(std::size_t point);
    // Half the scale drawn for the current round; 0 before the first. The final shrink
    // leaves it as it is.
    float SafeZoneDiameter() const { return safeZoneDiameter_; }
    void SetSafeZoneDiameter(float diameter) { safeZoneDiameter_ = diameter; }

    SafeZoneView& SafeZone() const { return safeZone_; }
    const SumoLevelView& Level() const { return level_; }
    // The zone object's position now.
    engine::Vec3 SafeZoneCenter() const;

private:
    SafeZoneView& safeZone_;
    const SumoLevelView& level_;
    SumoRoundState roundState_ = SumoRoundState::BetweenRounds;
    int currentRound_ = -1;
    std::optional<std::size_t> lastSafeZonePoint_;
    float safeZoneDiameter_ = 0.0f;
};

}  // namespace modes::sumo
