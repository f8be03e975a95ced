/*
 * Samples the vehicle's speed once per Tick and passes the previous and current values, with the
 * frame's length, to the quest bus.
 */
#pragma once

#include <memory>

#include "core/gameplayevents/QuestEventBus.h"
#include "core/gametime/GameTimeModel.h"
#include "vehicle/car/Vehicle.h"

namespace gameplay::abilities {

// Reports the player's car speed in km/h to the quest bus every frame (the speed quests).
class SpeedQuestsController {
public:
    // For example, 10 m/s becomes 36 km/h.
    static constexpr float kMetresPerSecondToKmh = 3.6f;

    SpeedQuestsController(std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents, const vehicle::Vehicle& vehicle,
                          std::shared_ptr<const core::gametime::GameTimeModel> gameTime)
        : questEvents_(std::move(questEvents)), vehicle_(&vehicle), gameTime_(std::move(gameTime)) {}

    void Tick() {
        const float speed = vehicle_->Velocity().Total * kMetresPerSecondToKmh;
        if (questEvents_ && gameTime_) questEvents_->UpdateSpeed(previousSpeed_, speed, gameTime_->DeltaTime());
        // Stored after the report, so the bus sees both ends of the step; the first report starts
        // from 0. It is updated even without a bus or clock.
        previousSpeed_ = speed;
    }
    float PreviousSpeed() const { return previousSpeed_; }

private:
    std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents_;
    // Not owned: the vehicle must outlive this object.
    const vehicle::Vehicle* vehicle_;
    std::shared_ptr<const core::gametime::GameTimeModel> gameTime_;
    float previousSpeed_ = 0.0f;
};

}  // namespace gameplay::abilities
