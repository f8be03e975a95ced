/*
 * Registers the race results controller as GameOverPanelController, so resolving that base type
 * gives the variant that shows a place.
 */
#include "gameplay/matchui/FinishGameUiInstaller.h"

#include "gameplay/matchui/FinishGameOverUiController.h"
#include "gameplay/matchui/GameUiServices.h"
#include "gameplay/matchui/GameUiView.h"

namespace gameplay::matchui {

void FinishGameUiInstaller::RegisterGameOverPanel(engine::di::ContainerBuilder& builder, GameUiView& view) {
    engine::ui::WidgetRef<GameOverPanelView> panel(view.GameOverPanel());
    // The factory runs later, on resolve, so it captures a widget reference and obtains the view
    // through RequireView then.
    builder.Register<FinishGameOverUiController>(engine::di::Lifetime::Scoped, [panel](engine::di::Resolver& r) {
        return std::make_shared<FinishGameOverUiController>(*RequireView(panel), ResolveGameOverServices(r),
                                                            r.Resolve<core::participants::PlayersModel>());
    }).As<GameOverPanelController>();
}

}  // namespace gameplay::matchui
