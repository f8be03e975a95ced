/*
 * Runs the bomb's fuse and moves its marker. PostInitialize draws the first holder and starts the
 * fuse. Later draws come from the fuse's end, after the holder was damaged, or from Tick finding
 * the holder dead; both go through Reselect, which restarts the fuse or hides the marker. The
 * holder is kept in the shared players model, so a pass made there shows here at the next Tick.
 */
#include "modes/hotpotato/HotPotatoController.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "gameplay/car/DamageTakerView.h"

namespace modes::hotpotato {
namespace {

// Above the car's roof, where floating markers sit.
constexpr engine::Vec3 kHoverPanelOffset{0.0f, 1.4f, 0.0f};

}  // namespace

HotPotatoController::HotPotatoController(std::shared_ptr<const HotPotatoGameModeConfig> config, HotPotatoView* marker,
                                         std::shared_ptr<core::participants::CameraModel> camera,
                                         std::shared_ptr<HotPotatoPlayersModel> players, core::timers::TimerFactory& timers,
                                         gameplay::matchui::TimerPanelView* fusePanel)
    : config_(std::move(config)),
      marker_(marker),
      camera_(std::move(camera)),
      players_(std::move(players)),
      source_(std::make_shared<core::state::TypedDamageSource>(core::state::DamageSourceType::Damage)) {
    fuse_ = timers.Create(config_->BombExplosionTime, true);
    // Subscribes to the fuse and keeps a reference to the config, so both have to exist before it.
    hud_ = std::make_unique<HotPotatoTimerController>(*config_, *fuse_, fusePanel);
    fuseEnd_ = fuse_->TimerFinished.Connect([this] { OnFuseEnd(); });
}

void HotPotatoController::PostInitialize() {
    // The result is not needed: without a holder the fuse still runs, and its end tries another
    // draw.
    players_->ChooseNewOwner(false);
    fuse_->Restart();
}

void HotPotatoController::AppendEndState(std::vector<float>& values) const {
    const auto& all = players_->Players();
    auto indexOf = [&all](const core::participants::PlayersModel::ParticipantPtr& p) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i] == p) return static_cast<int>(i);
        }
        return -1;
    };
    // With the third participant holding, nobody immune, 4.5 s left and the marker visible, the
    // values are 2, -1, 4.5 and 0.
    values.push_back(static_cast<float>(indexOf(players_->HotPotatoOwner())));
    values.push_back(static_cast<float>(indexOf(players_->ImmuneParticipant())));
    values.push_back(static_cast<float>(fuse_ ? fuse_->RemainingTime() : 0.0f));
    values.push_back(static_cast<float>(markerHidden_));
}

void HotPotatoController::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    // Both subscriptions to the fuse are cut before the timer is released. The destructor calls
    // Dispose too, hence the flag.
    fuseEnd_.Disconnect();
    if (hud_) hud_->Dispose();
    fuse_.Reset();
}

void HotPotatoController::OnFuseEnd() {
    // Without a holder (none could be drawn) the fuse hurts nobody.
    if (const auto holder = players_->HotPotatoOwner()) {
        engine::scene::GameObject* car = holder->EntityView().Get();
        if (auto* taker = car ? car->GetComponent<gameplay::car::DamageTakerView>() : nullptr) {
            spdlog::info("Hot potato: the bomb goes off on '{}'", car->Name());
            taker->TakeDamage(config_->HotPotatoDamage, source_);
        }
    }
    Reselect();
}

void HotPotatoController::Reselect() {
    // True also when the search found nobody else and the holder stays, so the same car can start
    // a new fuse.
    if (players_->ChooseNewOwner(true)) {
        fuse_->Restart();
        return;
    }
    markerHidden_ = true;
    if (marker_) marker_->GetGameObject().SetActive(false);
}

void HotPotatoController::Tick() {
    const auto holder = players_->HotPotatoOwner();
    if (!holder || markerHidden_) return;
    if (!holder->IsAlive()) {
        // The marker keeps its place for this frame; the next Tick moves it over the new holder.
        Reselect();
        return;
    }
    PlaceMarker(*holder);
}

void HotPotatoController::PlaceMarker(const core::participants::IGameParticipant& holder) {
    engine::scene::GameObject* car = holder.EntityView().Get();
    if (marker_ == nullptr || car == nullptr) return;
    const bool human = holder.IsBasePlayer();
    engine::scene::Transform& transform = marker_->GetGameObject().GetTransform();
    transform.SetLocalScale(human ? config_->BombPlayerScale : config_->BombNormalScale);
    // Offsets are added in world axes, so a tilted car does not swing the marker. With the default
    // offset, a car at height 2 puts it at 2 + 1.4 + 1 = 4.4.
    const engine::Vec3 position =
        car->GetTransform().Position() + kHoverPanelOffset + (human ? config_->BombIconPlayerOffset : config_->BombIconOffset);
    engine::Quat rotation = transform.Rotation();
    if (const engine::scene::GameObject* camera = camera_ ? camera_->CameraView().Get() : nullptr) {
        const engine::Vec3 toCamera = camera->GetTransform().Position() - position;
        // A camera almost at the marker gives no usable direction, so the previous rotation stays,
        // as it does without a camera.
        if (toCamera.SqrLength() > 1e-8f) rotation = engine::Quat::LookRotation(toCamera);
    }
    transform.SetPositionAndRotation(position, rotation);
}

}  // namespace modes::hotpotato
