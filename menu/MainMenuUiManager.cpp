/*
 * Connects the menu's navigation requests to its panels. The constructor hands the panels to the
 * base manager, and Subscribe ties each bus request to a panel switch through connections held in
 * one list, so clearing that list cuts all routes at once.
 */
#include "menu/MainMenuUiManager.h"

namespace menu {

// `home` is copied into the base, which is initialised first, and only then moved into its member.
// The body has to use the members, as the parameters are empty by then.
MainMenuUiManager::MainMenuUiManager(std::shared_ptr<common::MainMenuEventBus> bus,
                                     std::shared_ptr<home::HomeScreenController> home,
                                     std::shared_ptr<modeselection::GameModeSelectionPanelController> gameModeSelection,
                                     std::shared_ptr<carstore::CarSelectionPanelController> carSelection,
                                     std::shared_ptr<progression::quests::QuestsPanelController> quests)
    : BaseUiManager(home),
      bus_(std::move(bus)),
      home_(std::move(home)),
      gameModeSelection_(std::move(gameModeSelection)),
      carSelection_(std::move(carSelection)),
      quests_(std::move(quests)) {
    // The set's order is the menu's: home, mode selection, (settings, car slots,) car store,
    // (tuning panels,) quests, then the panels still to come.
    for (const PanelPtr& panel : std::initializer_list<PanelPtr>{home_, gameModeSelection_, carSelection_, quests_}) {
        if (panel) AddPanel(panel);
    }
}

// The connection keeps its own shared reference to the panel. A null panel gets no connection, so
// its request goes unanswered.
void MainMenuUiManager::Route(engine::Event<>& request, const PanelPtr& panel) {
    if (!panel) return;
    routes_ += request.Connect([this, panel] { SwitchToPanel(panel, true, true); });
}

void MainMenuUiManager::Subscribe(bool subscribe) {
    // Clearing first means a repeated Subscribe(true) cannot connect a request twice and switch
    // panels twice.
    routes_.Clear();
    if (!subscribe) return;
    Route(bus_->GoToGameModeSelectionRequest, gameModeSelection_);
    Route(bus_->GoToCarSelectionRequest, carSelection_);
    Route(bus_->GoToQuestsRequest, quests_);
    routes_ += bus_->GoBackRequest.Connect([this] { GoBack(); });
}

}  // namespace menu
