/*
 * Registers the speedometer's controller, built from the HUD and the player model, together with
 * the entry point that receives it.
 */
#include "gameplay/matchui/SpeedometerUiInstaller.h"

#include "gameplay/matchui/GameUiView.h"
#include "gameplay/matchui/SpeedometerEntryPoint.h"

namespace gameplay::matchui {

void SpeedometerUiInstaller::Inject(engine::di::ContainerBuilder& builder) {
    builder.Register<SpeedometerController>(engine::di::Lifetime::Scoped, [](engine::di::Resolver& r) {
        // The HUD may be absent; the controller is then built with a null view and its Tick() does
        // nothing.
        std::shared_ptr<GameHudView> hud = r.TryResolve<GameHudView>();
        return std::make_shared<SpeedometerController>(hud ? hud->Speedometer() : nullptr,
                                                       r.TryResolve<core::participants::BasePlayerModel>());
    });
    builder.RegisterEntryPoint<SpeedometerEntryPoint, SpeedometerController>();
}

}  // namespace gameplay::matchui
