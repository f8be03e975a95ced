#pragma once

#include <memory>

#include "core/scopes/IController.h"
#include "core/state/MatchStateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/match/IHintPanel.h"

namespace gameplay::match {

// The start gate: the match enters PreGame when the scene is built and starts at once, or
// once the controls hint is closed when the mode shows one.
class StartGameController : public core::scopes::IController,
                            public engine::di::IInitializable,
                            public engine::di::IDisposable {
public:
    StartGameController(std::shared_ptr<BaseGameModeConfig> config, std::shared_ptr<core::state::MatchStateModel> matchState,
                        std::shared_ptr<IHintPanel> hintPanel);
    ~StartGameController() override { Dispose(); }

    void Initialize() override;
    void Dispose() override { closeClicked_.Disconnect(); }

protected:
    virtual void OnCloseButtonClick();

    std::shared_ptr<BaseGameModeConfig> config_;
    std::shared_ptr<core::state::MatchStateModel> matchState_;
    std::shared_ptr<IHintPanel> hintPanel_;

private:
    engine::Connection closeClicked_;
};

}  // namespace gameplay::match
