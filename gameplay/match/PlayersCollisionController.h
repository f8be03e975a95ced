/*
 * Connects the frame loop to PlayersCollisionModel, which keeps no clock of its own.
 */
#pragma once

#include <memory>

#include "engine/di/LifecycleInterfaces.h"
#include "engine/loop/Clock.h"
#include "gameplay/match/PlayersCollisionModel.h"

namespace gameplay::match {

// Drives the model's ghost phases each frame on scaled time.
class PlayersCollisionController : public engine::di::ITickable {
public:
    PlayersCollisionController(std::shared_ptr<PlayersCollisionModel> model, std::shared_ptr<engine::Clock> clock)
        : model_(std::move(model)), clock_(std::move(clock)) {}
    // The delta already carries the time scale: at half speed, a 0.02 s frame advances the phases
    // by 0.01 s.
    void Tick() override { model_->Tick(clock_->DeltaTime()); }

private:
    std::shared_ptr<PlayersCollisionModel> model_;
    std::shared_ptr<engine::Clock> clock_;
};

}  // namespace gameplay::match
