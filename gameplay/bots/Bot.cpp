/*
 * Runs one bot car until it is disposed. The constructor subscribes to the death event and, if the
 * car is built, to the world's collisions and the damage taker's knockback. Tick and FixedTick
 * then drive the car while both activity flags are set. The view is held by handle and looked up
 * again in each method that needs it, because the scene object can disappear before the bot does.
 * Dispose cuts the subscriptions, which capture this.
 */
#include "gameplay/bots/Bot.h"

#include "core/config/Constants.h"
#include "core/gametime/GameTimeModel.h"
#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCarView.h"
#include "gameplay/bots/CarPush.h"
#include "gameplay/car/DamageTakerView.h"

namespace gameplay::bots {

Bot::Bot(BotModel model)
    : logicConfig_(std::move(model.LogicConfig)),
      navMesh_(std::move(model.NavMesh)),
      flipOverConfig_(model.FlipOverConfig),
      view_(model.View),
      inputModel_(std::move(model.InputModel)),
      inputController_(std::move(model.InputController)),
      health_(std::move(model.HealthModel)),
      gameTime_(std::move(model.GameTimeModel)),
      clock_(std::move(model.Clock)),
      vehicleConfig_(std::move(model.VehicleConfig)),
      name_(std::move(model.Name)) {
    deathConnection_ = health_->Death.Connect([this](car::HealthModel::SourcePtr source) { OnDeath(std::move(source)); });
    if (BotView* view = view_.Get(); view && view->CarView && view->CarView->IsBuilt()) {
        collisions_ = view->CarView->World().Collisions().Connect(
            [this](const engine::physics::CollisionEvent& event) { OnCollision(event); });
        if (view->DamageTaker) {
            knockback_ = view->DamageTaker->KnockbackTaken.Connect([this](const engine::Vec3& force) {
                BotView* own = view_.Get();
                if (own == nullptr || own->CarView == nullptr || !own->CarView->IsBuilt()) return;
                // Acceleration mode ignores mass, so the same knockback moves light and heavy cars
                // alike.
                own->CarView->World().AddForce(own->CarView->Body(), force, engine::physics::ForceMode::Acceleration);
            });
        }
    }
}

// The subscription covers the whole physics world, so events are first narrowed to new contacts of
// this bot's own object, then to a built car with the player tag.
void Bot::OnCollision(const engine::physics::CollisionEvent& event) {
    if (event.phase != engine::physics::ContactPhase::Enter) return;
    BotView* view = view_.Get();
    if (view == nullptr || view->CarView == nullptr || event.owner != view->GetGameObject().Serial()) return;
    engine::scene::GameObject* other = view->CarView->ObjectFromOwner(event.otherOwner);
    if (other == nullptr || !other->CompareTag(std::string(core::config::Constants::PLAYER_TAG))) return;
    car::BaseCarView* otherView = other->GetComponent<car::BaseCarView>();
    if (otherView == nullptr || !otherView->IsBuilt()) return;
    // The contact is remembered before the push conditions are checked, so touching a dead or
    // inactive bot still updates the last car and time.
    lastCollidedCar_ = other->Handle();
    lastCollisionTime_ = clock_ ? static_cast<float>(clock_->UnscaledTime()) : 0.0f;
    // A wreck or a bot held back by its mode touches without throwing.
    if (!health_->IsAlive() || !active_ || !CanPush()) return;
    PushCar(*view->CarView, *otherView, event.relativeVelocity, logicConfig_ ? logicConfig_->BotKnockbackForce : 0.0f);
}

Bot::~Bot() { Dispose(); }

engine::scene::ObjectHandle Bot::EntityView() const {
    const BotView* view = view_.Get();
    return view ? view->GetGameObject().Handle() : engine::scene::ObjectHandle{};
}

// Moves the car if it still exists and notifies listeners in either case. Health and the activity
// flags are left as they are.
void Bot::Respawn(const engine::Vec3& position, const engine::Quat& rotation) {
    if (BotView* view = view_.Get(); view && view->CarView) view->CarView->Warp(position, rotation);
    onRespawned_(*this);
}

// The order matters: the controller writes the input model, the flip check may kick the body, and
// only then is the input passed to the car, so steering takes effect in the same frame.
void Bot::Tick() {
    if (!active_ || !activeTemporal_) return;
    BotView* view = view_.Get();
    if (!view || !view->CarView || !view->CarView->IsBuilt()) return;
    vehicle::ArcadeVehicle& car = view->CarView->Vehicle();
    const float gameDelta = gameTime_ ? gameTime_->DeltaTime() : 0.0f;
    if (health_->IsAlive()) {
        inputController_->Tick();
        // Flip timing uses the clock's delta, whereas the view update below uses the game time's,
        // so the two can run at different rates.
        FlipCheck(clock_ ? clock_->DeltaTime() : 0.0f);
        car.SetInput(inputModel_->GetVehicleInput());
    } else {
        // A dead bot's car gets a fixed input instead of the model's, or its last throttle would
        // go on driving the wreck.
        car.SetInput({0.0f, 0.0f, true});
    }
    car.UpdateView(gameDelta);
}

void Bot::FixedTick() {
    if (!active_ || !activeTemporal_) return;
    BotView* view = view_.Get();
    if (!view || !view->CarView || !view->CarView->IsBuilt()) return;
    if (health_->IsAlive()) inputController_->FixedTick();
    // Runs for dead bots as well, so a wreck keeps its vehicle physics while its controller stands
    // still.
    view->CarView->Vehicle().UpdatePhysic(engine::Clock::kFixedDeltaTime);
}

// Uses the view without a check and relies on Tick having just confirmed that the car is built.
void Bot::FlipCheck(float frameSeconds) {
    car::BaseCarView& carView = *view_.Get()->CarView;
    const engine::Quat rotation = carView.Rotation();
    const FlipRecovery::Kick kick = flip_.Update(carView.Vehicle().Velocity().Total, rotation * engine::Vec3::Up(),
                                                 rotation * engine::Vec3::Forward(), frameSeconds, flipOverConfig_);
    if (!kick.Flip) return;
    // The push is a world-space impulse, while the torque is given in the car's own axes and so
    // turns it the same way whatever its heading.
    carView.World().AddForce(carView.Body(), kick.Impulse, engine::physics::ForceMode::Impulse);
    carView.World().AddRelativeTorque(carView.Body(), kick.LocalTorque, engine::physics::ForceMode::Impulse);
}

void Bot::OnDeath(std::shared_ptr<const core::state::IDamageSource> source) {
    // Disconnecting first makes death a one-time event, even if a listener causes further damage.
    deathConnection_.Disconnect();
    death_(*this, std::move(source));
}

void Bot::SetActive(bool active) {
    active_ = active;
    UpdateVisibility();
}

void Bot::SetTemporalActive(bool active) {
    // A dead bot ignores this switch, so a wreck stays shown or hidden as it was at death;
    // SetActive still works on it.
    if (!health_->IsAlive()) return;
    activeTemporal_ = active;
    UpdateVisibility();
}

void Bot::UpdateVisibility() {
    // Both flags must be set: a bot that is active but temporarily switched off is hidden, and it
    // returns once the second flag is set again.
    if (BotView* view = view_.Get()) view->GetGameObject().SetActive(active_ && activeTemporal_);
}

// Runs once however often it is called, so an explicit call followed by the destructor is fine.
// The damage taker is cleared only while it still holds this bot's health, so a model assigned to
// it later is left alone.
void Bot::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    deathConnection_.Disconnect();
    collisions_.Disconnect();
    knockback_.Disconnect();
    if (inputController_) inputController_->Dispose();
    // The health model goes with the bot: its damage taker lets go of it, so no hit
    // reaches a disposed bot.
    if (BotView* view = view_.Get(); view && view->DamageTaker && view->DamageTaker->Health() == health_) {
        view->DamageTaker->SetHealth(nullptr);
    }
}

}  // namespace gameplay::bots
