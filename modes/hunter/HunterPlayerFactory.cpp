/*
 * Assembles the hunter from the scene and the settings: it checks the player configuration,
 * instantiates the craft, hangs the camera and interface under it, then creates the shooter for
 * the craft's drop point. The camera and the interface may each be absent; the craft's view and
 * drop point may not.
 */
#include "modes/hunter/HunterPlayerFactory.h"

#include <stdexcept>
#include <typeinfo>

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/camera/OrbitCamera.h"

namespace modes::hunter {

std::shared_ptr<const gameplay::match::HunterPlayerConfig> HunterPlayerFactory::CheckPlayerConfig(
    const gameplay::match::BaseGameModeConfig& config) {
    const gameplay::match::BasePlayerConfig* player = config.PlayerConfig.get();
    // Null is tested first because typeid on a dereferenced null pointer throws std::bad_typeid.
    // The types must be identical, so a class derived from HunterPlayerConfig is refused as well,
    // and the static cast below needs no further check.
    if (player == nullptr || typeid(*player) != typeid(gameplay::match::HunterPlayerConfig)) {
        throw std::invalid_argument("The player config for this game mode should be HunterPlayerConfig.");
    }
    return std::static_pointer_cast<const gameplay::match::HunterPlayerConfig>(config.PlayerConfig);
}

std::shared_ptr<HunterPlayer> HunterPlayerFactory::Create(std::unique_ptr<gameplay::input::BaseInputController> input,
                                                          std::shared_ptr<gameplay::input::InputProviderModel> inputModel) {
    // Throws before anything is instantiated, so a wrong configuration leaves no craft in the
    // scene.
    std::shared_ptr<const gameplay::match::HunterPlayerConfig> player = CheckPlayerConfig(*baseConfig_);
    engine::scene::GameObject* craft =
        scene_->Instantiate(config_->PlayerPrefab, config_->PlayerSpawnPosition, engine::Quat::Identity());
    HunterPlayerView* view = craft != nullptr ? craft->GetComponent<HunterPlayerView>() : nullptr;
    tiles::BombShooterView* dropPoint = view != nullptr ? view->BombShooterView() : nullptr;
    // One test covers a failed instantiation, a missing view and a missing drop point, since each
    // null carries on to the next. Past it, craft and view can be used unchecked.
    if (dropPoint == nullptr) {
        spdlog::error("hunter template '{}' needs a HunterPlayerView with a BombShooterView", config_->PlayerPrefab);
        return nullptr;
    }
    // The camera travels with the craft; the orbit rig stays still.
    engine::scene::GameObject* camera = camera_ ? camera_->CameraView().Get() : nullptr;
    if (camera != nullptr) {
        camera->GetTransform().SetParent(&craft->GetTransform(), false);
        camera->GetTransform().SetLocalPosition(engine::Vec3::Zero());
        camera->GetTransform().SetLocalRotation(engine::Quat::Euler(CAMERA_PITCH_DEGREES, 0.0f, 0.0f));
        if (auto* orbit = camera->GetComponent<gameplay::camera::OrbitCamera>()) orbit->SetEnabled(false);
        // The interface hangs under the camera, so without a camera it keeps its place in the
        // scene.
        if (ui_ != nullptr) ui_->GetTransform().SetParent(&camera->GetTransform(), false);
    }
    std::unique_ptr<tiles::BombShooter> shooter =
        shooters_->Create(*dropPoint, config_->BombShooterConfig, ui_ != nullptr ? ui_->ShootCooldownView() : nullptr);
    return std::make_shared<HunterPlayer>(std::move(input), std::move(inputModel), std::move(shooter), *view, gameTime_,
                                          config_, std::move(player), matchState_);
}

}  // namespace modes::hunter
