/*
 * Waits for the player to be announced, then passes frame ticks, physics steps and disposal on to
 * it. The player is held as a plain participant, so each call casts it to the lifecycle interface
 * it needs and skips a player without it. Construct this before the player is created: the
 * subscription is the only way it learns of one.
 */
#pragma once

#include <memory>

#include "core/participants/BasePlayerModel.h"
#include "core/scopes/IController.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace gameplay::player {

// Ticks the created player every frame and physics step, and disposes it with the scene.
class PlayerController : public core::scopes::IController,
                         public engine::di::ITickable,
                         public engine::di::IFixedTickable,
                         public engine::di::IDisposable {
public:
    explicit PlayerController(std::shared_ptr<core::participants::BasePlayerModel> playerModel)
        : playerModel_(std::move(playerModel)) {
        created_ = playerModel_->PlayerCreated.Connect([this](const std::shared_ptr<core::participants::IGameParticipant>& p) {
            player_ = p;
            // One announcement is enough; a later one does not replace the player.
            created_.Disconnect();
        });
    }
    ~PlayerController() override { Dispose(); }

    void Tick() override {
        // Casting a null pointer gives null, so ticks that come before the player exists do
        // nothing.
        if (auto* tickable = dynamic_cast<engine::di::ITickable*>(player_.get())) tickable->Tick();
    }
    void FixedTick() override {
        if (auto* tickable = dynamic_cast<engine::di::IFixedTickable*>(player_.get())) tickable->FixedTick();
    }
    void Dispose() override {
        created_.Disconnect();
        if (auto* disposable = dynamic_cast<engine::di::IDisposable*>(player_.get())) disposable->Dispose();
    }

private:
    std::shared_ptr<core::participants::BasePlayerModel> playerModel_;
    std::shared_ptr<core::participants::IGameParticipant> player_;
    engine::Connection created_;
};

}  // namespace gameplay::player
