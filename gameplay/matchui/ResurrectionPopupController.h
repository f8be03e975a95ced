#pragma once

#include <memory>

#include "core/scopes/IController.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "engine/events/Connection.h"
#include "gameplay/match/IResurrectionPopup.h"
#include "gameplay/match/ResurrectionModel.h"
#include "gameplay/matchui/ResurrectionPopupView.h"
#include "ui/screens/BasePanelController.h"

namespace gameplay::matchui {

// The revive offer's panel: opening it starts the countdown and the decline delay; the ad
// button starts the revive's ad; declining or running out of time is a defeat by whatever
// killed the player.
class ResurrectionPopupController : public ui::screens::BasePanelController<ui::screens::UIScreen>,
                                    public core::scopes::IController,
                                    public match::IResurrectionPopup {
public:
    ResurrectionPopupController(ResurrectionPopupView& view, std::shared_ptr<match::ResurrectionModel> model,
                                std::shared_ptr<core::state::MatchStateModel> matchState,
                                std::shared_ptr<core::state::MatchResultModel> matchResult);
    ~ResurrectionPopupController() override;

    // The state model opens the popup; nothing to do here.
    void Show() override {}
    void Cleanup() override;
    ResurrectionPopupView* Popup() const { return popup_.Get(); }

protected:
    void Activate(bool active) override;
    void Subscribe(bool subscribe) override;

private:
    void Defeat();

    engine::ui::WidgetRef<ResurrectionPopupView> popup_;
    std::shared_ptr<match::ResurrectionModel> model_;
    std::shared_ptr<core::state::MatchStateModel> matchState_;
    std::shared_ptr<core::state::MatchResultModel> matchResult_;
    engine::ConnectionList modelEvents_;
    engine::ConnectionList buttons_;
};

}  // namespace gameplay::matchui
