/*
 * Runs the home panel: on activation it resets the slot selection and refreshes what is shown, and
 * its button clicks become requests on the menu bus. FirstEmptyUnlockedSlotId decides both whether
 * the Cars button is visible and which slot OpenCarStore selects, so the two follow one rule.
 */
#include "menu/home/HomeScreenController.h"

#include "engine/ui/Button.h"
#include "menu/common/WidgetLookup.h"

namespace menu::home {

HomeScreenController::HomeScreenController(ui::screens::UIScreen& view, std::shared_ptr<common::MainMenuEventBus> bus,
                                           std::shared_ptr<gameplay::cars::CarSelectionModel> cars,
                                           std::shared_ptr<progression::quests::QuestsConfig> quests)
    : BasePanelController(view), bus_(std::move(bus)), cars_(std::move(cars)), quests_(std::move(quests)) {}

std::string HomeScreenController::FirstEmptyUnlockedSlotId() const {
    // The first match in CarSlots order wins; an empty string stands for no match, so callers test
    // for that before using the id.
    for (const auto& slot : cars_->CarSlots()) {
        if (slot->IsUnlocked() && !slot->HasCar()) return slot->ID();
    }
    return {};
}

void HomeScreenController::Activate(bool active) {
    BasePanelController::Activate(active);
    if (!active) return;
    // OpenCarStore moves the selection to an empty slot, so returning home puts it back on the
    // equipped one.
    cars_->SelectEquippedCarSlot();
    Refresh();
}

void HomeScreenController::Refresh() {
    ui::screens::UIScreen* view = View();
    if (!view) return;
    if (engine::ui::Element* store = view->Owner().Find("Buttons/Cars")) store->SetActive(!FirstEmptyUnlockedSlotId().empty());
    if (engine::ui::Element* badge = view->Owner().Find("Buttons/Quests/Badge")) {
        badge->SetActive(quests_ && quests_->GlobalQuestsRewardsAvailable());
    }
}

void HomeScreenController::OpenCarStore() {
    const std::string slot = FirstEmptyUnlockedSlotId();
    // The button's visibility dates from the last Refresh, so the slot is looked up again at the
    // click. It is selected before the request, because listeners may read the selection as soon
    // as they are called.
    if (slot.empty()) return;
    cars_->SelectCarSlotWithId(slot);
    bus_->GoToCarSelection();
}

void HomeScreenController::Subscribe(bool subscribe) {
    // Clearing first keeps a repeated subscribe from connecting a button twice, which would run
    // its action twice per click.
    subscriptions_.Clear();
    ui::screens::UIScreen* view = View();
    if (!subscribe || !view) return;
    // This helper captures locals by reference and must stay within the call; the actions it
    // stores capture just this.
    auto onClick = [&](std::string_view path, std::function<void()> action) {
        if (auto* button = common::WidgetAt<engine::ui::Button>(&view->Owner(), path)) {
            subscriptions_ += button->onClick.Connect(std::move(action));
        }
    };
    onClick("Buttons/Play", [this] { bus_->GoToGameModeSelection(); });
    onClick("Buttons/Cars", [this] { OpenCarStore(); });
    onClick("Buttons/Quests", [this] { bus_->GoToQuests(); });
}

}  // namespace menu::home
