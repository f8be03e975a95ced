#pragma once

#include <memory>

#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "modes/sumo/SumoGameModeController.h"
#include "modes/sumo/SumoModel.h"

namespace gameplay::matchui {
class TimerPanelView;
}

namespace modes::sumo {

// Shows the round's time left on the match HUD's timer panel while a round runs; hidden in
// the pauses and the final shrink.
class SumoRoundTimerController final : public engine::di::IDisposable {
public:
    SumoRoundTimerController(std::shared_ptr<SumoGameModeController> rounds, std::shared_ptr<SumoModel> model,
                             gameplay::matchui::TimerPanelView* panel);

    void Dispose() override;

private:
    void Show(float remaining);

    std::shared_ptr<SumoGameModeController> rounds_;
    std::shared_ptr<SumoModel> model_;
    gameplay::matchui::TimerPanelView* panel_;
    engine::Connection ticked_;
    engine::Connection stateChanged_;
};

}  // namespace modes::sumo
