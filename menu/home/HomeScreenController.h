#pragma once

#include <memory>
#include <string>

#include "engine/events/Connection.h"
#include "gameplay/cars/CarSelectionModel.h"
#include "menu/common/MainMenuEventBus.h"
#include "progression/quests/QuestsConfig.h"
#include "ui/screens/BasePanelController.h"

namespace menu::home {

// The home panel, first in the router's set: Play opens the mode selection, Cars the car
// store for the first unlocked empty regular slot (hidden when there is none), Quests the
// quests panel, whose badge shows while a global stage waits to be claimed.
class HomeScreenController final : public ui::screens::BasePanelController<ui::screens::UIScreen> {
public:
    HomeScreenController(ui::screens::UIScreen& view, std::shared_ptr<common::MainMenuEventBus> bus,
                         std::shared_ptr<gameplay::cars::CarSelectionModel> cars,
                         std::shared_ptr<progression::quests::QuestsConfig> quests);

    // The id of the slot the car store would fill; empty when no regular slot is unlocked and empty.
    std::string FirstEmptyUnlockedSlotId() const;

protected:
    void Activate(bool active) override;
    void Subscribe(bool subscribe) override;

private:
    void Refresh();
    void OpenCarStore();

    std::shared_ptr<common::MainMenuEventBus> bus_;
    std::shared_ptr<gameplay::cars::CarSelectionModel> cars_;
    std::shared_ptr<progression::quests::QuestsConfig> quests_;
    engine::ConnectionList subscriptions_;
};

}  // namespace menu::home
