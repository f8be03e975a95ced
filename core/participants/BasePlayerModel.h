#pragma once

#include <memory>

#include "core/participants/IGameParticipant.h"
#include "engine/events/Event.h"

namespace core::participants {

// The scene's player car, for the parts that need it.
class BasePlayerModel {
public:
    virtual ~BasePlayerModel() = default;

    engine::Event<const std::shared_ptr<IGameParticipant>&> PlayerCreated;
    engine::Event<const std::shared_ptr<IGameParticipant>&> PlayerUpdated;

    const std::shared_ptr<IGameParticipant>& Player() const { return player_; }
    engine::scene::ObjectHandle PlayerView() const { return player_ ? player_->EntityView() : engine::scene::ObjectHandle(); }

    void SetPlayer(std::shared_ptr<IGameParticipant> player) {
        player_ = std::move(player);
        PlayerCreated(player_);
    }
    void NotifyPlayerUpdated() { PlayerUpdated(player_); }

private:
    std::shared_ptr<IGameParticipant> player_;
};

// Registered as itself and as BasePlayerModel by the player's installer.
class PlayerModel : public BasePlayerModel {};

// The scene's camera object.
class CameraModel {
public:
    explicit CameraModel(engine::scene::ObjectHandle cameraView) : cameraView_(std::move(cameraView)) {}
    const engine::scene::ObjectHandle& CameraView() const { return cameraView_; }

private:
    engine::scene::ObjectHandle cameraView_;
};

}  // namespace core::participants
