#pragma once

#include <functional>

#include "core/participants/IGameParticipant.h"
#include "engine/events/Connection.h"
#include "gameplay/car/IGhostCar.h"
#include "gameplay/match/RespawnConfig.h"

namespace gameplay::match {

// The ghost phase of one car after each respawn: the car sits on the ghost layer for
// DisableCollisionDuration seconds of scaled time while its body colour blinks, then gets
// its layer and colour back. A phase that ends early (a new respawn, death, dispose) also
// gives them back while the car still exists.
class CarCollisionDisableController {
public:
    using CarLookup = std::function<car::IGhostCar*()>;

    CarCollisionDisableController(const RespawnConfig& config, core::participants::IRespawnableGameParticipant& participant,
                                  CarLookup car);
    ~CarCollisionDisableController();
    CarCollisionDisableController(const CarCollisionDisableController&) = delete;
    CarCollisionDisableController& operator=(const CarCollisionDisableController&) = delete;

    void TryDisableCarCollision();
    // Scaled seconds of the frame.
    void Tick(float deltaTime);
    // Ends a running phase (restoring the car) and stops listening.
    void Dispose();

    bool IsRunning() const { return running_; }
    float ElapsedSeconds() const { return elapsed_; }

    // The blink colour `seconds` into the phase: in-out sine legs back and forth.
    static engine::Color BlinkColor(const RespawnConfig& config, float seconds);

private:
    void EndPhase();

    RespawnConfig config_;
    CarLookup car_;
    engine::Connection respawned_;
    int initialLayer_ = 0;
    engine::Color initialColor_ = engine::Color::White();
    float elapsed_ = 0.0f;
    bool running_ = false;
};

}  // namespace gameplay::match
