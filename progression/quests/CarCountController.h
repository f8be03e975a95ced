#pragma once

#include <memory>

#include "core/gameplayevents/QuestEventBus.h"
#include "core/scopes/IController.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/cars/CarSelectionModel.h"

namespace progression::quests {

// Feeds the car-count quests in the menu: the number of bought cars overwrites their
// progress when the menu starts, whenever a slot's car changes and after a car-count stage
// was claimed (so the next stage starts from the count at once).
class CarCountController : public core::scopes::IController,
                           public engine::di::IInitializable,
                           public engine::di::IDisposable {
public:
    CarCountController(std::shared_ptr<gameplay::cars::CarSelectionModel> cars,
                       std::shared_ptr<core::gameplayevents::QuestEventBus> bus);
    void Initialize() override { UpdateCarCountQuest(); }
    void Dispose() override { connections_.Clear(); }

private:
    void UpdateCarCountQuest();

    std::shared_ptr<gameplay::cars::CarSelectionModel> cars_;
    std::shared_ptr<core::gameplayevents::QuestEventBus> bus_;
    engine::ConnectionList connections_;
};

}  // namespace progression::quests
