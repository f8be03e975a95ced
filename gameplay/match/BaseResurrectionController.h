#pragma once

#include <memory>

#include "core/participants/PlayersModel.h"
#include "core/scopes/IController.h"
#include "core/state/MatchStateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/match/ResurrectionModel.h"

namespace gameplay::match {

// Brings the player back after a revive paid for with an ad: ResurrectPlayer (the default
// heals the car, puts it among the living again and asks for a respawn at a player spawn
// point), then the match goes on.
class BaseResurrectionController : public core::scopes::IController, public engine::di::IDisposable {
public:
    BaseResurrectionController(std::shared_ptr<ResurrectionModel> model, std::shared_ptr<core::participants::PlayersModel> players,
                               std::shared_ptr<core::state::MatchStateModel> matchState);
    ~BaseResurrectionController() override { Dispose(); }

    void Dispose() override { request_.Disconnect(); }

protected:
    virtual void ResurrectPlayer();

    std::shared_ptr<ResurrectionModel> model_;
    std::shared_ptr<core::participants::PlayersModel> players_;
    std::shared_ptr<core::state::MatchStateModel> matchState_;

private:
    engine::Connection request_;
};

}  // namespace gameplay::match
