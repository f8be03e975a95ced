/*
 * Checks the game time on each tick and reports playtime once more than EVENT_SEND_INTERVAL has
 * passed since the last report.
 */
#pragma once

#include <memory>

#include "core/gametime/GameTimeModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/match/IMatchAnalytics.h"

namespace gameplay::match {

// Sends "level_playtime" with the mode's id each time another minute of game time passed.
class GameplayTimeAnalyticSender : public engine::di::IInitializable, public engine::di::ITickable {
public:
    static constexpr float EVENT_SEND_INTERVAL = 60.0f;

    GameplayTimeAnalyticSender(std::shared_ptr<BaseGameModeConfig> config, std::shared_ptr<core::gametime::GameTimeModel> gameTime,
                               std::shared_ptr<IMatchAnalytics> analytics)
        : config_(std::move(config)), gameTime_(std::move(gameTime)), analytics_(std::move(analytics)) {}

    void Initialize() override {}
    void Tick() override {
        const float now = gameTime_->GameTime();
        // The comparison is strict, so exactly 60.0 does not send yet.
        if (!(now > lastEventSendTime_ + EVENT_SEND_INTERVAL)) return;
        // Counts from the actual send time, not from a multiple of the interval: a send at 60.5
        // puts the next one after 120.5. One long jump, say from 0 to 200, gives a single event.
        // The time moves on even when there is no analytics object.
        lastEventSendTime_ = now;
        if (analytics_) analytics_->SendLevelPlaytime(config_->ID);
    }

private:
    std::shared_ptr<BaseGameModeConfig> config_;
    std::shared_ptr<core::gametime::GameTimeModel> gameTime_;
    std::shared_ptr<IMatchAnalytics> analytics_;
    float lastEventSendTime_ = 0.0f;
};

}  // namespace gameplay::match
