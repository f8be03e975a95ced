/*
 * Registers the camera factory, the controller and its entry point in a scope. The lambdas run on
 * resolving, not here, so they capture what they need. As a component, ReadFields has to run
 * before Inject, because Install copies the template name into the factory's lambda.
 */
#include "gameplay/camera/RigCameraInstaller.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "core/config/ControlsConfig.h"
#include "core/gametime/PauseModel.h"
#include "core/participants/BasePlayerModel.h"
#include "core/state/MatchStateModel.h"
#include "engine/loop/Clock.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/camera/CameraFactory.h"
#include "gameplay/camera/OrbitCameraController.h"
#include "gameplay/camera/PlayerCameraTarget.h"
#include "gameplay/camera/RigCameraEntryPoint.h"
#include "gameplay/input/InputProviderModel.h"

namespace gameplay::camera {

using engine::di::Lifetime;
using engine::di::Resolver;

void RigCameraInstaller::ReadFields(const nlohmann::json& fields) {
    // A missing key gives the default, but a value that is not a string makes the JSON library
    // throw.
    cameraTemplate_ = fields.value("cameraTemplate", std::string(kDefaultCameraTemplate));
}

void RigCameraInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    Install(builder, &Scene(), cameraTemplate_);
}

void RigCameraInstaller::Install(engine::di::ContainerBuilder& builder, engine::scene::SceneManager* scene,
                                 std::string cameraTemplate) {
    // Without a scene only the factory is left out. The lambda keeps the raw pointer, so the scene
    // must still exist when the factory is resolved.
    if (scene) {
        builder.Register<CameraFactory>(Lifetime::Scoped, [scene, cameraTemplate](Resolver&) {
            return std::make_shared<CameraFactory>(*scene, cameraTemplate);
        });
    }
    builder.Register<OrbitCameraController>(Lifetime::Scoped, [](Resolver& r) {
        std::shared_ptr<ICameraTargetProvider> target = r.TryResolve<ICameraTargetProvider>();
        // With neither a provider nor a player model the target stays null, which the controller
        // accepts.
        if (!target) {
            if (auto player = r.TryResolve<core::participants::PlayerModel>()) {
                target = std::make_shared<PlayerCameraTarget>(std::move(player));
            }
        }
        // Resolve is used for the config and the clock, which the controller dereferences
        // unchecked; TryResolve for those it tests for null.
        return std::make_shared<OrbitCameraController>(
            r.Resolve<core::config::ControlsConfig>(), r.TryResolve<core::participants::CameraModel>(),
            std::move(target), r.TryResolve<core::state::MatchStateModel>(), r.TryResolve<input::InputProviderModel>(),
            r.TryResolve<core::gametime::PauseModel>(), r.Resolve<engine::Clock>());
    });
    builder.RegisterEntryPoint<RigCameraEntryPoint, OrbitCameraController>();
}

}  // namespace gameplay::camera
