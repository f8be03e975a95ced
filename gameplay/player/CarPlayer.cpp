/*
 * Runs the player's car through its life: input, abilities, physics steps, contacts, death,
 * revival and replacement by another car. Tick() reads the input and passes it to the vehicle, and
 * FixedTick() advances the physics. Both reach the car through CarView(), which gives null while
 * the object is gone or not yet built, and the car's part is then skipped. HookCar() ties the
 * world's contact events to the current car and has to run again after a swap. Dispose() cuts the
 * callbacks, which capture this object.
 */
#include "gameplay/player/CarPlayer.h"

#include <cmath>

#include "core/modeservices/DamagingObjectView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/PhysicsScene.h"
#include "gameplay/bots/CarPush.h"

namespace gameplay::player {

CarPlayer::CarPlayer(Parts parts)
    : carObject_(std::move(parts.carObject)),
      health_(std::move(parts.health)),
      destruction_(std::move(parts.destruction)),
      input_(std::move(parts.input)),
      flip_(parts.flipOver),
      vehicleConfigId_(std::move(parts.vehicleConfigId)),
      gameMode_(std::move(parts.gameMode)),
      questEvents_(std::move(parts.questEvents)),
      clock_(std::move(parts.clock)),
      abilities_(std::move(parts.abilities)) {
    healthDeath_ = health_->Death.Connect([this](std::shared_ptr<const core::state::IDamageSource> source) {
        OnDeath(std::move(source));
    });
    HookCar();
    // The initialisers moved other members out of parts but left the two config ids in place for
    // this call.
    if (abilities_) abilities_->SetCar(CarView(), parts.nitroConfigId, parts.shootingConfigId);
}

void CarPlayer::Resurrect() {
    // The destruction has to be called off as well as the health restored, since Tick() advances
    // it whatever the player's health.
    if (destruction_) destruction_->CancelDestruction();
    health_->ResetHealth();
}

car::BaseCarView* CarPlayer::CarView() const {
    engine::scene::GameObject* object = carObject_.Get();
    car::BaseCarView* view = object != nullptr ? object->GetComponent<car::BaseCarView>() : nullptr;
    return view != nullptr && view->IsBuilt() ? view : nullptr;
}

void CarPlayer::HookCar() {
    // The old connections go first, so a call made without a built car leaves the player listening
    // to no contacts.
    collisions_.Disconnect();
    triggers_.Disconnect();
    car::BaseCarView* view = CarView();
    if (view == nullptr) return;
    collisions_ = view->World().Collisions().Connect([this](const engine::physics::CollisionEvent& event) {
        OnCollision(event);
    });
    triggers_ = view->World().Triggers().Connect([this](const engine::physics::TriggerEvent& event) { OnTrigger(event); });
    if (destruction_) destruction_->ListenToCollisions();
}

void CarPlayer::Respawn(const engine::Vec3& position, const engine::Quat& rotation) {
    if (car::BaseCarView* view = CarView()) view->Warp(position, rotation);
    // Raised even when there was no car to move.
    respawned_(*this);
}

void CarPlayer::SetActive(bool active) {
    // The flag is stored either way, but a dead player's object is left alone, so switching the
    // player off does not hide the wreck.
    isActive_ = active;
    if (IsAlive()) {
        if (engine::scene::GameObject* object = carObject_.Get()) object->SetActive(active);
    }
}

void CarPlayer::Tick() {
    // The wreck's timers run while the player is switched off after death too.
    if (destruction_) destruction_->Tick(clock_->DeltaTime());
    if (!isActive_) return;
    car::BaseCarView* view = CarView();
    // After death the input is no longer read, yet the vehicle below is still fed and updated, so
    // OnDeath() has to reset the input.
    if (IsAlive()) input_->Tick();
    if (view == nullptr) return;
    vehicle::ArcadeVehicle& vehicle = view->Vehicle();
    // Counted on real time, so the car is righted while the clock is slowed or stopped too.
    if (flip_.Tick(clock_->UnscaledDeltaTime(), vehicle.Velocity().Total, view->Rotation())) {
        engine::Vec3 position;
        engine::Quat rotation;
        car::FlipOverCheck::RightedPose(view->Position(), view->Rotation(), position, rotation);
        view->Warp(position, rotation);
    }
    vehicle.SetInput(input_->InputModel().GetVehicleInput());
    vehicle.UpdateView(clock_->DeltaTime());
    if (abilities_ && IsAlive()) abilities_->Tick(clock_->DeltaTime());
}

void CarPlayer::FixedTick() {
    if (!isActive_) return;
    if (IsAlive()) input_->FixedTick();
    if (abilities_ && IsAlive()) abilities_->FixedTick();
    // Not tied to being alive: the wreck still gets its physics steps while the player is active.
    if (car::BaseCarView* view = CarView()) view->Vehicle().UpdatePhysic(clock_->FixedDeltaTime());
}

void CarPlayer::OnCollision(const engine::physics::CollisionEvent& event) {
    if (event.phase != engine::physics::ContactPhase::Enter) return;
    engine::scene::GameObject* own = carObject_.Get();
    // The connection is to the whole world's contacts, so those not owned by this car are dropped.
    if (own == nullptr || event.owner != own->Serial()) return;
    car::BaseCarView* view = CarView();
    if (view == nullptr) return;
    engine::scene::GameObject* other = view->ObjectFromOwner(event.otherOwner);
    // Walls and anything else not tagged as a bot end here, with no push and no quest event.
    if (other == nullptr || !other->CompareTag("Bot")) return;
    car::BaseCarView* otherView = other->GetComponent<car::BaseCarView>();
    if (otherView == nullptr || !otherView->IsBuilt()) return;
    lastCollidedCar_ = other->Handle();
    // Taken from real time, so a slowed clock does not distort how long ago the hit was.
    lastCollisionTime_ = static_cast<float>(clock_->UnscaledTime());
    questEvents_->PlayerTouchedEnemy();
    Push(*view, *otherView, event.relativeVelocity);
}

// Every touch of a damaging object (a mine, a sweeping bar) resets the quest of minutes
// without touching one.
void CarPlayer::OnTrigger(const engine::physics::TriggerEvent& event) {
    if (event.phase != engine::physics::ContactPhase::Enter || event.isTrigger) return;
    engine::scene::GameObject* own = carObject_.Get();
    if (own == nullptr || event.owner != own->Serial()) return;
    car::BaseCarView* view = CarView();
    engine::scene::GameObject* other = view != nullptr ? view->ObjectFromOwner(event.otherOwner) : nullptr;
    if (other != nullptr && other->GetComponent<core::modeservices::DamagingObjectView>() != nullptr) {
        questEvents_->PlayerTouchedMine();
    }
}

void CarPlayer::Push(car::BaseCarView& own, car::BaseCarView& other, const engine::Vec3& relativeVelocity) {
    bots::PushCar(own, other, relativeVelocity, gameMode_->PlayerKnockbackForce);
}

void CarPlayer::OnDeath(std::shared_ptr<const core::state::IDamageSource> source) {
    // The destruction starts before the death event goes out, so listeners find it already under
    // way.
    if (destruction_) destruction_->DestroyCar();
    death_(*this, source);
    // Without this the last steering and throttle would go on driving the wreck from Tick().
    input_->ResetInput();
    // A car that was switched off when the player died is switched on again, so that its wreck is
    // there to see. The player's own active flag stays as it was.
    if (engine::scene::GameObject* object = carObject_.Get()) object->SetActive(true);
}

// Swaps the car in a fixed order: what is bound to the old car is let go, the old object is
// destroyed, and only then is the new one hooked up and given to the abilities. No new destruction
// object is made here, so later calls skip that part.
void CarPlayer::UpdateCar(engine::scene::ObjectHandle carObject, const bots::FlipOverConfig& flipOver,
                          std::string vehicleConfigId, const std::string& nitroConfigId,
                          const std::string& shootingConfigId) {
    collisions_.Disconnect();
    triggers_.Disconnect();
    // The panels belong to the old car's body.
    destruction_.reset();
    // Passing the handle of the current car must not destroy it; its configs and connections are
    // then simply renewed.
    if (engine::scene::GameObject* old = carObject_.Get(); old != nullptr && !(carObject == carObject_)) {
        old->Scene().Destroy(*old);
    }
    carObject_ = std::move(carObject);
    flip_.SetConfig(flipOver);
    vehicleConfigId_ = std::move(vehicleConfigId);
    // This has to follow the change of carObject_, because CarView() looks the car up there.
    HookCar();
    if (abilities_) abilities_->SetCar(CarView(), nitroConfigId, shootingConfigId);
}

void CarPlayer::Dispose() {
    // A second call returns here, so the input and the abilities are disposed of only once.
    if (disposed_) return;
    disposed_ = true;
    input_->Dispose();
    if (abilities_) abilities_->Dispose();
    // The connections are cut before destruction_ is released, so a late death or contact does not
    // reach a player that is half taken down.
    healthDeath_.Disconnect();
    collisions_.Disconnect();
    triggers_.Disconnect();
    destruction_.reset();
}

}  // namespace gameplay::player
