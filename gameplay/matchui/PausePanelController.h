#pragma once

#include <memory>

#include "core/participants/TutorialModel.h"
#include "core/scopes/IController.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "gameplay/matchui/GameUIEventBus.h"
#include "gameplay/matchui/PausePanelView.h"
#include "ui/screens/BasePanelController.h"

namespace gameplay::matchui {

// The pause panel: its buttons raise the controller's events (settings goes straight to
// the bus); the restart button shows only outside the tutorial.
class PausePanelController : public ui::screens::BasePanelController<ui::screens::UIScreen>, public core::scopes::IController {
public:
    PausePanelController(std::shared_ptr<GameUIEventBus> bus, PausePanelView& view,
                         std::shared_ptr<core::participants::TutorialModel> tutorial);

    engine::Event<> ContinueButtonClick;
    engine::Event<> RestartButtonClick;
    engine::Event<> MainMenuButtonClick;

protected:
    void Activate(bool active) override;
    void Subscribe(bool subscribe) override;

private:
    std::shared_ptr<GameUIEventBus> bus_;
    engine::ui::WidgetRef<PausePanelView> panel_;
    std::shared_ptr<core::participants::TutorialModel> tutorial_;
    engine::ConnectionList buttons_;
};

}  // namespace gameplay::matchui
