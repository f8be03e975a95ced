#pragma once

#include <memory>

#include "core/timers/TimerFactory.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "modes/sumo/ISumoHudView.h"
#include "modes/sumo/SumoGameModeConfig.h"
#include "modes/sumo/SumoModel.h"

namespace modes::sumo {

// The Sumo prompts and round bar: a round shows the bar and "go to the zone", the final
// shrink hides the bar and shows "stay in the zone", a pause hides both. A prompt hides
// TextsDuration seconds of game time after it shows; a new prompt restarts that time.
class SumoHudController final : public engine::di::IDisposable {
public:
    SumoHudController(std::shared_ptr<ISumoHudView> view, std::shared_ptr<SumoModel> model,
                      core::timers::TimerFactory& timers, std::shared_ptr<const SumoGameModeConfig> config);

    void Dispose() override;

private:
    void OnStateChanged(SumoRoundState state);
    void ShowPrompt(bool goToSafeZone);
    void DeactivateTexts();

    std::shared_ptr<ISumoHudView> view_;
    std::shared_ptr<SumoModel> model_;
    std::shared_ptr<const SumoGameModeConfig> config_;
    core::timers::OwnedTimer<core::timers::Timer> deactivationTimer_;
    engine::Connection finished_;
    engine::Connection stateChanged_;
};

}  // namespace modes::sumo
