#pragma once

#include <memory>

#include "core/scopes/IController.h"
#include "core/state/MatchStateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace core::state {

// Listens to the match state of its scene and takes no action on it yet; the place where
// match-driven interstitial pacing hooks in.
class InterstitialAdController : public scopes::IController, public engine::di::IDisposable {
public:
    explicit InterstitialAdController(std::shared_ptr<MatchStateModel> matchState)
        : matchState_(std::move(matchState)),
          stateChanged_(matchState_->MatchStateChanged.Connect([](MatchState) {})) {}

    void Dispose() override { stateChanged_.Disconnect(); }

private:
    std::shared_ptr<MatchStateModel> matchState_;
    engine::Connection stateChanged_;
};

}  // namespace core::state
