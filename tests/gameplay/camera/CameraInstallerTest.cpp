/*
 * Builds the camera wiring of a match from a rig template and two installers in a dependency
 * injection scope, then checks that the camera follows the player's anchor. The order counts:
 * component types are registered before the template is used, player and anchor exist before the
 * scope starts, and the scope's tick runs before the scene's late update places the camera. Scene
 * and clock belong to the test scene object, which outlives the scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ControlsConfig.h"
#include "core/gametime/PauseModel.h"
#include "core/participants/BasePlayerModel.h"
#include "engine/di/LifetimeScope.h"
#include "engine/world/WorldComponents.h"
#include "gameplay/camera/CameraComponents.h"
#include "gameplay/camera/CameraFactory.h"
#include "gameplay/camera/CameraInstaller.h"
#include "gameplay/camera/OrbitCameraController.h"
#include "gameplay/camera/PlayerCameraTarget.h"
#include "gameplay/camera/RigCameraInstaller.h"
#include "gameplay/input/PlayerInputInstaller.h"
#include "tests/gameplay/camera/CameraTestScene.h"

namespace gameplay::camera {
namespace {

// The least a participant needs for the camera: EntityView leads from the player model to the car
// object, and the rest are fixed answers.
class CarParticipant : public core::participants::IGameParticipant {
public:
    explicit CarParticipant(engine::scene::ObjectHandle view) : view_(std::move(view)) {}
    engine::Event<core::participants::IGameEntity&, std::shared_ptr<const core::state::IDamageSource>>& Death() override {
        return death_;
    }
    bool IsAlive() const override { return true; }
    const std::string& VehicleConfig() const override { return config_; }
    engine::scene::ObjectHandle EntityView() const override { return view_; }
    float LastCollisionTime() const override { return 0.0f; }
    engine::scene::ObjectHandle LastCollidedCar() const override { return {}; }

private:
    engine::scene::ObjectHandle view_;
    engine::Event<core::participants::IGameEntity&, std::shared_ptr<const core::state::IDamageSource>> death_;
    // A member, because VehicleConfig returns a reference that has to stay valid after the call.
    std::string config_ = "vehicle_starter";
};

TEST(CameraInstallers, TheMatchCameraFollowsThePlayersAnchorFromTheRigTemplate) {
    testing::CameraTestScene t;
    engine::world::RegisterWorldComponents(t.registry, t.services);
    RegisterCameraComponents(t.registry, t.clock, &t.physics);

    // The player car with its anchor, as the player factory makes it.
    t.car->GetTransform().SetRotation(engine::Quat::Euler(0.0f, 270.0f, 0.0f));
    // A child of the car, so it moves and turns with it. The camera is expected to target this
    // object and not the car itself.
    engine::scene::GameObject& anchor = t.scene.CreateObject(PlayerCameraTarget::kAnchorName, t.car);
    anchor.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto player = std::make_shared<core::participants::PlayerModel>();
    player->SetPlayer(std::make_shared<CarParticipant>(t.car->Handle()));

    // The rig comes from the camera template; the test scene's own rig steps aside.
    t.scene.Destroy(*t.rig);
    // From here on t.rig and t.orbit refer to a destroyed object, so the test goes through its own
    // rig and orbit.
    t.scene.FlushDestroyed();
    CameraFactory factory(t.scene, RigCameraInstaller::kDefaultCameraTemplate);
    engine::scene::GameObject* rig = factory.Create().Get();
    ASSERT_NE(rig, nullptr);
    OrbitCamera* orbit = rig->GetComponent<OrbitCamera>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_FLOAT_EQ(orbit->Settings().Distance, 6.0f);
    // One bit per layer number, here layers 0, 4 and 10: 1 + 16 + 1024 = 1041.
    EXPECT_EQ(orbit->Settings().ObstructionMask, (1u << 0) | (1u << 4) | (1u << 10));

    engine::scene::GameObject& installers = t.scene.CreateObject("Installers");
    CameraInstaller& cameraInstaller = installers.AddComponent<CameraInstaller>();
    engine::di::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<core::config::ControlsConfig>());
    // The empty deleter makes this a non-owning handle; the default one would delete a clock that
    // is a member of t.
    builder.RegisterInstance(std::shared_ptr<engine::Clock>(&t.clock, [](engine::Clock*) {}));
    builder.RegisterInstance(player);
    builder.RegisterInstance(std::make_shared<core::gametime::PauseModel>());
    input::PlayerInputInstaller::RegisterPlayerInputModel(builder);
    cameraInstaller.Inject(builder);
    RigCameraInstaller::Install(builder, &t.scene, RigCameraInstaller::kDefaultCameraTemplate);
    // The builder is moved from here, so every registration has to come above this line.
    std::shared_ptr<engine::di::LifetimeScope> scope = engine::di::LifetimeScope::Build(std::move(builder));
    scope->Start();

    EXPECT_EQ(orbit->Target(), anchor.Handle());
    // The yaw is the car's own 270 degrees, which puts the camera behind it.
    EXPECT_FLOAT_EQ(orbit->OrbitAngles().y, 270.0f);
    EXPECT_NE(scope->Resolve<CameraFactory>(), nullptr);
    EXPECT_NE(scope->Resolve<core::gametime::IPauseInput>(), nullptr);

    // The entry point drives the controller's tick: wheel zoom reaches the camera.
    scope->Resolve<input::InputProviderModel>()->SetZoomInput(-1.0f);
    // Zoom eases by frame time, so the clock needs a step before the tick or the multiplier would
    // stay at 1.
    t.clock.BeginFrame(1.0f / 60.0f);
    scope->Tick();
    EXPECT_GT(orbit->DistanceMultiplier(), 1.0f);
    t.scene.LateUpdate();
    // Nothing stands between camera and anchor, so the distance is the template's 6 m times the
    // zoom, unshortened.
    EXPECT_NEAR(engine::Distance(rig->GetTransform().Position(), anchor.GetTransform().Position()),
                6.0f * orbit->DistanceMultiplier(), 1e-3f);
    scope->Dispose();
}

}  // namespace
}  // namespace gameplay::camera
