/*
 * Ties the scene switch to the cycle count: from construction until Dispose, each CoreLoopEnded
 * event calls TryEndCycle on the model. That call closes an open cycle, raises its id by one and
 * announces the change, which is what gets it saved. With no cycle open it does nothing, so a
 * repeated event does not count twice.
 */
#pragma once

#include <memory>

#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/scopes/IController.h"
#include "core/state/MatchResultModel.h"
#include "core/stats/CoreLoopModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace core::stats {

// In a match scene: going back to the menu closes the open cycle, whatever the result.
class CoreLoopEndController : public scopes::IController, public engine::di::IDisposable {
public:
    CoreLoopEndController(std::shared_ptr<CoreLoopModel> model, std::shared_ptr<sceneswitch::SceneSwitchModel> sceneSwitch,
                          std::shared_ptr<state::MatchResultModel> matchResult)
        : model_(std::move(model)), sceneSwitch_(std::move(sceneSwitch)), matchResult_(std::move(matchResult)) {
        // The handler captures a raw this, so it must not outlive the controller.
        coreLoopEnded_ = sceneSwitch_->CoreLoopEnded.Connect([this] { model_->TryEndCycle(); });
    }
    void Dispose() override { coreLoopEnded_.Disconnect(); }

private:
    std::shared_ptr<CoreLoopModel> model_;
    std::shared_ptr<sceneswitch::SceneSwitchModel> sceneSwitch_;
    std::shared_ptr<state::MatchResultModel> matchResult_;
    engine::Connection coreLoopEnded_;
};

}  // namespace core::stats
