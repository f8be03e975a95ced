#pragma once

#include <memory>

#include "core/participants/BasePlayerModel.h"
#include "core/scopes/IController.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/ui/Element.h"
#include "gameplay/matchui/SpeedometerView.h"

namespace gameplay::matchui {

// Every frame, the player's engine revs and speed on the HUD's speedometer; nothing while
// the player or its car is missing.
class SpeedometerController : public core::scopes::IController, public engine::di::ITickable {
public:
    static constexpr float MPS_MULTIPLIER = 3.6f;

    SpeedometerController(SpeedometerView* view, std::shared_ptr<core::participants::BasePlayerModel> player);

    void Tick() override;

private:
    engine::ui::WidgetRef<SpeedometerView> view_;
    std::shared_ptr<core::participants::BasePlayerModel> player_;
};

}  // namespace gameplay::matchui
