#pragma once

#include <functional>

#include "core/timers/OwnedTimer.h"
#include "core/timers/TimerFactory.h"
#include "core/utilities/RandomSource.h"
#include "engine/events/Connection.h"
#include "gameplay/bots/BotSteering.h"
#include "modes/deathskip/DeathSkipGameModeConfig.h"
#include "modes/deathskip/DeathSkipModel.h"

namespace modes::deathskip {

// What a Death skip bot decides: a wander step of IdlePointOffset around itself, kept in
// the MinMaxBotIdlePosition square, on every arrival and every change of the bar's phase;
// and every SkipProximityCheckInterval (scaled time) whether the bar is coming at it close
// enough (nearer than both speeds × JumpDistanceSeconds, heading its way) to jump.
class DeathSkipBotBrain {
public:
    struct Car {
        engine::Vec3 position;
        engine::Vec3 velocity;
    };
    using CarSource = std::function<Car()>;
    using JumpTrigger = std::function<void()>;

    // Everything given outlives the brain.
    DeathSkipBotBrain(gameplay::bots::BotSteering& steering, DeathSkipModel& skip, const DeathSkipGameModeConfig& config,
                      core::timers::TimerFactory& timers, core::utilities::RandomSource& random, CarSource car,
                      JumpTrigger jump);
    ~DeathSkipBotBrain() { Dispose(); }

    // The proximity rule at once (the timer calls it); true when it asked for a jump.
    bool CheckSkipProximity();
    void SetIdleTarget();
    void Dispose();

private:
    gameplay::bots::BotSteering& steering_;
    DeathSkipModel& skip_;
    const DeathSkipGameModeConfig& config_;
    core::utilities::RandomSource& random_;
    CarSource car_;
    JumpTrigger jump_;
    core::timers::OwnedTimer<core::timers::Timer> proximityTimer_;
    engine::Connection proximity_;
    engine::Connection reached_;
    engine::Connection stateUpdated_;
};

}  // namespace modes::deathskip
