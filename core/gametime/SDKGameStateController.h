#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/config/ScenesConfig.h"
#include "core/scopes/IController.h"
#include "core/sdk/Analytics.h"
#include "core/state/MatchStateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace core::gametime {

// Tells the platform facade when gameplay runs: start in StartZone and Game, stop in every
// other state and always in the menu scene (also when created there).
class SDKGameStateController : public scopes::IController, public engine::di::IDisposable {
public:
    SDKGameStateController(std::shared_ptr<state::MatchStateModel> matchState, std::shared_ptr<const config::ScenesConfig> scenes,
                           std::shared_ptr<sdk::Analytics> analytics, std::string activeSceneName);

    void Dispose() override { stateChanged_.Disconnect(); }

private:
    bool InMenu() const { return activeSceneName_ == scenes_->MainMenuSceneName; }

    std::shared_ptr<state::MatchStateModel> matchState_;
    std::shared_ptr<const config::ScenesConfig> scenes_;
    std::shared_ptr<sdk::Analytics> analytics_;
    std::string activeSceneName_;
    engine::Connection stateChanged_;
};

}  // namespace core::gametime
