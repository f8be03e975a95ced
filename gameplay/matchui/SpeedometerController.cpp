/*
 * Follows the player to its car's vehicle on each tick and hands the engine revs and the speed to
 * the view. The car is looked up anew every time, so a replaced or destroyed car needs no notice
 * here.
 */
#include "gameplay/matchui/SpeedometerController.h"

#include <cmath>

#include "gameplay/car/BaseCarView.h"

namespace gameplay::matchui {

SpeedometerController::SpeedometerController(SpeedometerView* view,
                                             std::shared_ptr<core::participants::BasePlayerModel> player)
    : view_(view), player_(std::move(player)) {}

void SpeedometerController::Tick() {
    SpeedometerView* view = view_.Get();
    if (view == nullptr || !player_ || !player_->Player()) return;
    engine::scene::GameObject* object = player_->PlayerView().Get();
    auto* car = object != nullptr ? object->GetComponent<car::BaseCarView>() : nullptr;
    if (car == nullptr) return;
    const vehicle::ArcadeVehicle& vehicle = car->Vehicle();
    const vehicle::IEngine& engine = vehicle.Engine();
    // Metres per second become km/h, cut to a whole number below: 10.5 m/s is 37.8, shown as 37. A
    // speed that is not finite becomes 0, because casting it to int is undefined.
    const float kmh = vehicle.Velocity().Total * MPS_MULTIPLIER;
    view->SetSpeed(engine.Rpm(), engine.MinRpm(), engine.MaxRpm(), std::isfinite(kmh) ? static_cast<int>(kmh) : 0);
}

}  // namespace gameplay::matchui
