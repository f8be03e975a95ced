/*
 * Drives the whole game in-process through its input and UI, then reads the outcome from the live
 * models and views: nitro, jumping, the tank's gun and the touch controls. A test starts a scene,
 * resolves what it needs from that scene's container, writes key or pointer state and runs frames
 * until the effect can be seen. Changes to the car or the control scheme are made in the models
 * and take effect after the scene is loaded again. Objects belong to the loaded scene, so players,
 * guns and views are fetched anew after a reload.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameLauncher.h"
#include "core/boot/GameBootstrap.h"
#include "core/config/GameConfig.h"
#include "core/gameplayevents/QuestEventBus.h"
#include "core/gametime/PauseModel.h"
#include "core/participants/BasePlayerModel.h"
#include "core/scopes/InstallerLifetimeScope.h"
#include "core/settings/SettingsModel.h"
#include "engine/host/EngineHost.h"
#include "engine/input/InputSystem.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/PhysicsScene.h"
#include "gameplay/abilities/AbilitiesHudView.h"
#include "gameplay/abilities/MobileInputView.h"
#include "gameplay/cars/CarSelectionModel.h"
#include "gameplay/input/InputProviderModel.h"
#include "gameplay/player/CarPlayer.h"
#include "platform/LocalMediationSdk.h"
#include "services/ads/AdsRuntime.h"
#include "services/ads/RewardAd.h"
#include "tests/e2e/InProcessGameTest.h"

namespace {

namespace fs = std::filesystem;
using gameplay::abilities::NitroState;
using MobileControlsMode = core::settings::MobileControlsMode;

// The developer scene "abilities_range" (a lane with a wall and loose crates, jumping on) and
// the practice arena, run in-process headless with the test ads scripted.
class AbilitiesRunTest : public e2e::InProcessGameTest {
protected:
    AbilitiesRunTest() : InProcessGameTest("abilities_") {}

    // Runs before the test body, so the ad script is on disk by the time Start launches the game.
    // The rewarded list holds one outcome, an ad watched to its end.
    void SetUp() override {
        InProcessGameTest::SetUp();
        WriteAdScript(R"({"fillDelaySeconds": 0.2, "adDurationSeconds": 2, "earlyCloseSeconds": 1, "rewarded": ["WatchToEnd"]})");
    }

    // Launches the game with a fixed seed and waits until the requested scene is active and has a
    // player. The name is checked together with the player, so a player in some other scene does
    // not end the wait. The ASSERT macros return from the function they stand in, which is why
    // this helper returns void.
    void Start(const std::string& scene, bool headless = true) {
        app::LaunchOptions options;
        options.headless = headless;
        options.scene = scene;
        options.seed = 7;
        const std::string failure = LaunchGame(options);
        ASSERT_TRUE(game_) << failure;
        ASSERT_TRUE(RunUntil([&] { return Player() != nullptr && Host().Scene().ActiveSceneName() == scene; }, 300));
    }
    // Loads the scene again (after changing the controls or the car) and waits for the player.
    void Reload(const std::string& scene) {
        Host().Scene().LoadScene(scene);
        // These frames run before the polling below because the scene being left has a player too,
        // which could satisfy the wait at once. A check of the scene name would not help, as the
        // same scene is loaded again.
        Host().RunFrames(2);
        ASSERT_TRUE(RunUntil([&] { return Player() != nullptr; }, 300));
    }

    engine::input::InputSystem& Input() { return Host().Input(); }

    // Gives the container of the first root object that carries an installer scope, or null when
    // no root has one. It searches on each call and keeps nothing, so after a reload the answer
    // comes from the new scene. The pointer is borrowed and must not be kept across a scene load.
    engine::di::LifetimeScope* Scope() {
        for (engine::scene::GameObject* root : Host().Scene().RootObjects()) {
            if (auto* scope = root->GetComponent<core::scopes::InstallerLifetimeScope>()) return scope->Container().get();
        }
        return nullptr;
    }
    template <typename T>
    std::shared_ptr<T> Resolve() {
        // Without a scope the result is null instead of a crash, which lets RunUntil poll through
        // this while a scene is still being built.
        engine::di::LifetimeScope* scope = Scope();
        return scope != nullptr ? scope->TryResolve<T>() : nullptr;
    }
    // Null while there is no container, no player model or no player, and also when the player is
    // not a CarPlayer, since the cast then fails. Start and Reload wait on this value, so each of
    // those states simply means not ready yet.
    gameplay::player::CarPlayer* Player() {
        auto model = Resolve<core::participants::PlayerModel>();
        return model ? dynamic_cast<gameplay::player::CarPlayer*>(model->Player().get()) : nullptr;
    }
    // The abilities may be absent although the player exists, so each link is checked and null
    // means not ready.
    gameplay::abilities::CarNitroController* Nitro() {
        gameplay::player::CarPlayer* player = Player();
        return player != nullptr && player->Abilities() != nullptr ? player->Abilities()->Nitro() : nullptr;
    }
    // Dereferences the player and its car without a check, so it may be used only after Start or
    // Reload has found a player.
    vehicle::ArcadeVehicle& Car() { return Player()->CarView()->Vehicle(); }
    engine::Vec3 CarPosition() { return Player()->CarView()->Position(); }
    // Writes a level, 1 for down and 0 for up, not a click: the key stays down over the following
    // frames until it is written again. The path must be one that parses, because the result is
    // dereferenced directly.
    void Key(const char* path, bool down) {
        Input().WriteControl(*engine::input::ParseControlPath(path), {down ? 1.0f : 0.0f, 0.0f});
    }
};

TEST_F(AbilitiesRunTest, NitroChargesBoostsWhileHeldAndRefillsForARewardedAd) {
    Start("abilities_range");
    ASSERT_TRUE(RunUntil([&] { return Nitro() != nullptr; }, 60));
    const float start = Nitro()->Nitro();
    Host().RunFrames(60);
    EXPECT_GT(Nitro()->Nitro(), start + 2.0f) << "the tank charges";

    // Full throttle for a second, then the boost on top: the car gains speed faster.
    Key("<Keyboard>/w", true);
    // The car gets 40 frames to pull away before measuring. The next 20 frames give the gain from
    // the throttle alone, the yardstick for the boost.
    Host().RunFrames(40);
    const float before = Car().Velocity().Forward;
    Host().RunFrames(20);
    const float plainGain = Car().Velocity().Forward - before;
    Key("<Keyboard>/ctrl", true);
    // The second window opens only once the boost is really on, and it is also 20 frames long, so
    // the two gains compare directly. If the throttle alone added 4, the boosted window must add
    // more than 7.
    ASSERT_TRUE(RunUntil([&] { return Nitro()->State() == NitroState::Boosting; }, 10));
    const float boostStart = Car().Velocity().Forward;
    const float tankAtBoost = Nitro()->Nitro();
    Host().RunFrames(20);
    EXPECT_GT(Car().Velocity().Forward - boostStart, plainGain + 3.0f) << "boost pushes the car on";
    EXPECT_LT(Nitro()->Nitro(), tankAtBoost - 5.0f) << "boosting spends the tank";
    // Only the throttle is let go. The boost key stays down, so the tank drains to zero and the
    // state turns to TryingToBoost: the key is held but there is nothing to spend. Releasing that
    // key then leads to Idle.
    Key("<Keyboard>/w", false);
    ASSERT_TRUE(RunUntil([&] { return Nitro()->State() == NitroState::TryingToBoost; }, 400))
        << "the tank runs dry: " << gameplay::abilities::ToString(Nitro()->State()) << " " << Nitro()->Nitro();
    EXPECT_FLOAT_EQ(Nitro()->Nitro(), 0.0f);
    Key("<Keyboard>/ctrl", false);
    Host().RunFrames(2);
    EXPECT_EQ(Nitro()->State(), NitroState::Idle);

    // The refill for an ad: the key asks for it on release, the test ad plays to the end.
    ASSERT_TRUE(RunUntil([] { return services::ads::RewardAd::IsReady(); }, 900)) << "no rewarded ad filled";
    // Resolved before the ad starts, so one and the same model is read while the ad plays and
    // after it has closed.
    auto pause = Resolve<core::gametime::PauseModel>();
    ASSERT_TRUE(pause);
    Key("<Keyboard>/alt", true);
    Host().RunFrames(2);
    Key("<Keyboard>/alt", false);
    platform::LocalMediationSdk& network = game_->Ads()->Mediation();
    // The display starts some frames after the key is released, so it is awaited; the few frames
    // after it let the pause reach the model.
    ASSERT_TRUE(RunUntil([&] { return network.IsShowing(); }, 10));
    Host().RunFrames(5);
    EXPECT_TRUE(pause->Paused()) << "the match waits while the ad plays";
    ASSERT_TRUE(RunUntil([&] { return !network.IsShowing(); }, 400));
    Host().RunFrames(5);
    EXPECT_FALSE(pause->Paused());
    EXPECT_FLOAT_EQ(Nitro()->Nitro(), Nitro()->MaxNitro());
}

TEST_F(AbilitiesRunTest, AJumpLiftsTheCarAndItLands) {
    Start("abilities_range");
    // Declared before the connection, so the counter that the handler captures by reference
    // outlives it.
    int jumps = 0;
    engine::Connection quest = Resolve<core::gameplayevents::QuestEventBus>()->QuestValueProgress.Connect(
        [&](core::gameplayevents::QuestKind kind, const core::gameplayevents::QuestInfo&) {
            if (kind == core::gameplayevents::QuestKind::JumpTimes) ++jumps;
        });
    // The car first comes to rest on its wheels; otherwise the ground height used for the peak and
    // the landing would be taken in mid-air.
    Host().RunFrames(60);
    ASSERT_TRUE(Car().IsGrounded());
    const float ground = CarPosition().y;
    Key("<Keyboard>/shift", true);
    Host().RunFrames(2);
    Key("<Keyboard>/shift", false);
    float peak = ground;
    bool left = false;
    // Steps one frame at a time, because the peak and the moment off the ground lie between the
    // start and the landing. Running 200 frames in one go would show only the final state.
    for (int i = 0; i < 200; ++i) {
        Host().RunFrames(1);
        peak = std::max(peak, CarPosition().y);
        left = left || !Car().IsGrounded();
    }
    EXPECT_TRUE(left);
    EXPECT_EQ(jumps, 1) << "the jump quest counts it";
    EXPECT_GT(peak, ground + 1.0f);
    EXPECT_TRUE(Car().IsGrounded()) << "it lands";
    EXPECT_NEAR(CarPosition().y, ground, 0.2f);
}

TEST_F(AbilitiesRunTest, ATankAimsWhereTheCameraLooksAndItsShellExplodesWhereItHits) {
    Start("abilities_range");
    auto selection = Resolve<gameplay::cars::CarSelectionModel>();
    ASSERT_TRUE(selection);
    const auto& cars = game_->Game().Config()->CarSelectionConfig->CarConfigs;
    // Found by ID, so the test does not depend on the order of the configured cars. -1 stands for
    // not found and stops the test before it is used as an index.
    int tank = -1;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (cars[i]->ID == "car_tank") tank = static_cast<int>(i);
    }
    ASSERT_GE(tank, 0);
    // Selecting comes first, because the assignment goes to whichever slot is selected at that
    // moment. The check after it proves that the equipped slot is the one that changed, and the
    // reload then spawns the new car.
    selection->SelectEquippedCarSlot();
    selection->AssignCarToSelectedSlot(tank, cars[static_cast<std::size_t>(tank)], false);
    ASSERT_EQ(selection->EquippedCar()->ID, "car_tank");
    Reload("abilities_range");
    // Taken from the player created by the reload; a controller fetched earlier would belong to
    // the car that was replaced.
    gameplay::abilities::VehicleShootController* gun = Player()->Abilities()->Shooting();
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->HasGun()) << "the tank has its gun";
    auto hud = Resolve<gameplay::abilities::AbilitiesHudView>();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->CrosshairShown());
    Host().RunFrames(120);  // the camera settles behind the car, the turret follows its look

    // The aim point is where the camera's look meets the level.
    auto camera = Resolve<core::participants::CameraModel>();
    engine::scene::GameObject* cameraObject = camera->CameraView().Get();
    ASSERT_NE(cameraObject, nullptr);
    const engine::Vec3 eye = cameraObject->GetTransform().Position();
    const engine::Vec3 look = cameraObject->GetTransform().Forward();
    engine::physics::QueryFilter filter;
    // Bits 0, 9 and 10 are set, 1 + 512 + 1024 = 1537, so the ray meets those three layers and
    // passes through the others. Triggers are left out as well. The mask has to agree with the one
    // the gun aims by, or the two points would differ.
    filter.layerMask = (1u << 0) | (1u << 9) | (1u << 10);
    filter.hitTriggers = false;
    const auto seen = Host().Physics().World().Raycast(eye, look, 60.0f, filter);
    // A hit within 60 units is the aim point itself. Without one, the point lies 100 units along
    // the look: from an eye at z = 0 looking along +Z it would be z = 100.
    const engine::Vec3 expected = seen ? seen->point : eye + look * 100.0f;
    EXPECT_LT((gun->Target() - expected).Length(), 1.0f);

    // The button is down for just two frames. By their end the shell has been fired and has hit,
    // so exactly one explosion is expected.
    Input().WriteControl(*engine::input::ParseControlPath("<Mouse>/leftButton"), {1.0f, 0.0f});
    Host().RunFrames(2);
    Input().WriteControl(*engine::input::ParseControlPath("<Mouse>/leftButton"), {0.0f, 0.0f});
    ASSERT_EQ(gun->Explosions().size(), 1u) << "one shell left the gun and hit";
    // Copied by value, because the explosion is gone from the gun's list later in the test.
    const engine::Vec3 blast = gun->Explosions()[0]->Position();
    EXPECT_LT((blast - gun->Target()).Length(), 2.0f) << "the shell lands where the gun aims";
    EXPECT_NE(Host().Scene().Find("ShellExplosion"), nullptr);
    // Once the blast is over, both traces of it have to vanish: the entry in the gun's list and
    // the object in the scene.
    Host().RunFrames(80);  // 1.25 s of blast
    EXPECT_TRUE(gun->Explosions().empty());
    EXPECT_EQ(Host().Scene().Find("ShellExplosion"), nullptr);
}

// Writes build/.../tank_hud.png: the keyboard HUD with the tank's crosshair and the nitro bar.
// Needs a GL context (SDL_VIDEODRIVER=offscreen).
TEST_F(AbilitiesRunTest, WindowedTankHudScreenshot) {
    // The second argument turns headless mode off, since the picture needs real rendering.
    Start("abilities_range", false);
    auto selection = Resolve<gameplay::cars::CarSelectionModel>();
    const auto& cars = game_->Game().Config()->CarSelectionConfig->CarConfigs;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (cars[i]->ID == "car_tank") {
            selection->SelectEquippedCarSlot();
            selection->AssignCarToSelectedSlot(static_cast<int>(i), cars[i], false);
        }
    }
    Reload("abilities_range");
    // Besides letting the view settle, these frames charge the nitro tank past the 0.6 asked for
    // below.
    Host().RunFrames(90);
    auto hud = Resolve<gameplay::abilities::AbilitiesHudView>();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->CrosshairShown());
    EXPECT_TRUE(hud->GaugeShown());
    EXPECT_GT(hud->GaugeFill(), 0.6f) << "the tank charged since the start";
    const fs::path shot = fs::path(CP_TEST_BINARY_DIR) / "tank_hud.png";
    // Only the saving is checked; the picture is not compared with anything.
    EXPECT_TRUE(Host().Renderer().SaveScreenshot(shot.string()));
}

struct TouchCase {
    const char* name;
    MobileControlsMode mode;
};

// The fixture already derives from the gtest base class, so the parameter comes from
// WithParamInterface. TestWithParam would bring in that base a second time.
class TouchSchemeRun : public AbilitiesRunTest, public ::testing::WithParamInterface<TouchCase> {
protected:
    // Touch controls on this desktop: the mouse is the finger, the tilt keys the accelerometer.
    void StartTouch() {
        // The scene is loaded twice. The first load provides the container that holds the
        // configuration and settings, and the second builds the controls from the changed values.
        Start("abilities_range");
        auto controls = Resolve<core::config::ControlsConfig>();
        ASSERT_TRUE(controls);
        controls->EditorControls = core::config::EditorControlsMode::Mobile;
        auto settings = Resolve<core::settings::SettingsModel>();
        ASSERT_TRUE(settings);
        settings->SetMobileControlsInt(static_cast<int>(GetParam().mode));
        Reload("abilities_range");
        Host().RunFrames(30);
    }
    // Looks only on the canvas of the scheme under test, so a button of the same name in another
    // scheme is not picked up. Null when the view, the canvas or the element is absent.
    engine::ui::Element* Find(const char* name) {
        auto view = Resolve<gameplay::abilities::MobileInputView>();
        auto* canvas = view ? view->SchemeCanvas(GetParam().mode) : nullptr;
        return canvas != nullptr ? canvas->GetCanvas().FindByName(name) : nullptr;
    }
    // The element must exist, as the result of the lookup is used without a check.
    engine::Vec2 Centre(const char* name) { return Find(name)->ScreenRect().Center(); }
    // Press, MoveTo and Lift use the same pointer id, so the event system sees them as one
    // finger's gesture.
    void Press(engine::Vec2 at) { Host().UiEvents().PointerDown(engine::ui::PointerEventData::kMouse, at); }
    void MoveTo(engine::Vec2 at) { Host().UiEvents().PointerMove(engine::ui::PointerEventData::kMouse, at); }
    void Lift(engine::Vec2 at) { Host().UiEvents().PointerUp(engine::ui::PointerEventData::kMouse, at); }
    float Steer() { return Resolve<gameplay::input::InputProviderModel>()->SteerInput(); }
};

// Each scheme steers right with the mouse as the finger (tilt by the tilt key) and lets go.
TEST_P(TouchSchemeRun, SteersTheCarRightAndBackToStraight) {
    StartTouch();
    auto view = Resolve<gameplay::abilities::MobileInputView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->IsShown());
    EXPECT_EQ(view->CurrentMode(), GetParam().mode);
    auto model = Resolve<gameplay::input::InputProviderModel>();
    ASSERT_TRUE(model->IsMobileInput);
    engine::Vec2 release{};
    switch (GetParam().mode) {
        case MobileControlsMode::Buttons: {
            release = Centre("SteerRightButton");
            Press(release);
            break;
        }
        case MobileControlsMode::Joystick: {
            const engine::Vec2 at = Centre("StickArea");
            Press(at);
            release = at + engine::Vec2{120.0f, 0.0f};
            // Four moves of 30 units drag the stick to 120 units right of its centre, the point at
            // which the finger is later lifted.
            for (int i = 1; i <= 4; ++i) MoveTo(at + engine::Vec2{30.0f * static_cast<float>(i), 0.0f});
            break;
        }
        case MobileControlsMode::Wheel: {
            // From the top of the wheel a quarter turn clockwise: hard right.
            const engine::ui::Rect rect = Find("Wheel")->ScreenRect();
            const engine::Vec2 centre = rect.Center();
            // Four tenths of the width keeps the finger inside the rim: a wheel 200 wide gives a
            // radius of 80.
            const float r = rect.width * 0.4f;
            Press(centre + engine::Vec2{0.0f, r});
            for (int i = 1; i <= 6; ++i) {
                // The angle runs from the top in six steps of 15 degrees, with sine for x and
                // cosine for y. At a radius of 80 the finger goes from (0, 80) through about (57,
                // 57) at the third step to (80, 0), relative to the centre.
                const float a = 1.5708f * static_cast<float>(i) / 6.0f;
                MoveTo(centre + engine::Vec2{r * std::sin(a), r * std::cos(a)});
            }
            release = centre + engine::Vec2{r, 0.0f};
            break;
        }
        case MobileControlsMode::Tilt: Key("<Keyboard>/e", true); break;
    }
    Host().RunFrames(20);
    EXPECT_GT(Steer(), 0.9f);
    EXPECT_GT(Car().SteeringAngle(), 1.0f) << "the front wheels turn right";
    // Tilt has no finger on the screen, so its key is released; the other schemes lift the pointer
    // where the gesture ended.
    if (GetParam().mode == MobileControlsMode::Tilt) Key("<Keyboard>/e", false);
    else Lift(release);
    Host().RunFrames(20);
    EXPECT_NEAR(Steer(), 0.0f, 0.01f);
}

// The last argument names the runs after their scheme instead of by index. Such names must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Schemes, TouchSchemeRun,
                         ::testing::Values(TouchCase{"Buttons", MobileControlsMode::Buttons},
                                           TouchCase{"Joystick", MobileControlsMode::Joystick},
                                           TouchCase{"Wheel", MobileControlsMode::Wheel},
                                           TouchCase{"Tilt", MobileControlsMode::Tilt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gas button drives the car forward in the Buttons scheme.
TEST_F(AbilitiesRunTest, TheTouchGasButtonDrivesTheCarForward) {
    Start("abilities_range");
    Resolve<core::config::ControlsConfig>()->EditorControls = core::config::EditorControlsMode::Mobile;
    // The bare 0 has to be the integer of MobileControlsMode::Buttons, because the buttons are
    // looked up on that scheme's canvas below.
    Resolve<core::settings::SettingsModel>()->SetMobileControlsInt(0);
    Reload("abilities_range");
    Host().RunFrames(30);
    auto view = Resolve<gameplay::abilities::MobileInputView>();
    engine::ui::Element* gas = view->SchemeCanvas(MobileControlsMode::Buttons)->GetCanvas().FindByName("GasButton");
    ASSERT_NE(gas, nullptr);
    // Jumping is on in this mode, so the scheme shows its jump button.
    EXPECT_TRUE(view->SchemeCanvas(MobileControlsMode::Buttons)->GetCanvas().FindByName("JumpButton")->ActiveSelf());
    // The lane runs along +Z, so driving forward shows as growth in z. The pointer stays down for
    // the 60 frames, and the car must cover more than 2 units.
    const float z = CarPosition().z;
    Host().UiEvents().PointerDown(engine::ui::PointerEventData::kMouse, gas->ScreenRect().Center());
    Host().RunFrames(60);
    EXPECT_GT(CarPosition().z, z + 2.0f);
    Host().UiEvents().PointerUp(engine::ui::PointerEventData::kMouse, gas->ScreenRect().Center());
}

// Writes build/.../touch_controls.png: the Wheel scheme drawn over the range. Needs a GL
// context (SDL_VIDEODRIVER=offscreen).
TEST_F(AbilitiesRunTest, WindowedTouchControlsScreenshot) {
    Start("abilities_range", false);
    Resolve<core::config::ControlsConfig>()->EditorControls = core::config::EditorControlsMode::Mobile;
    Resolve<core::settings::SettingsModel>()->SetMobileControlsInt(static_cast<int>(MobileControlsMode::Wheel));
    // The scheme was changed in the settings only; the reload is what puts the wheel on the screen
    // for the picture.
    Reload("abilities_range");
    Host().RunFrames(60);
    const fs::path shot = fs::path(CP_TEST_BINARY_DIR) / "touch_controls.png";
    EXPECT_TRUE(Host().Renderer().SaveScreenshot(shot.string()));
}

}  // namespace
