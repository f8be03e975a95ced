/*
 * Checks how the controller turns look input, zoom input, pause, match state and target changes
 * into settings of an OrbitCamera. A frame runs in a fixed order: the clock steps, the
 * controller's tick writes the look input and distance multiplier, and the late update turns them
 * into the camera's pose. The tests change the shared objects the controller was built with and
 * read the result from the camera. Except in the zoom range test, PostInitialize runs before any
 * input is fed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/config/ControlsConfig.h"
#include "core/gametime/PauseModel.h"
#include "core/participants/BasePlayerModel.h"
#include "core/state/MatchStateModel.h"
#include "core/stats/GameStatsModel.h"
#include "core/timers/TimerFactory.h"
#include "core/timers/TimerModel.h"
#include "gameplay/camera/OrbitCameraController.h"
#include "tests/gameplay/camera/CameraTestScene.h"

namespace gameplay::camera {
namespace {

using core::state::MatchState;
using engine::Quat;

// The public fields let a test swap the target and then fire changed by hand; setting target alone
// tells the controller nothing.
class FakeTarget : public ICameraTargetProvider {
public:
    engine::scene::ObjectHandle CameraTarget() const override { return target; }
    float TargetHeading() const override { return heading; }
    engine::Event<>& TargetChanged() override { return changed; }

    engine::scene::ObjectHandle target;
    float heading = 0.0f;
    engine::Event<> changed;
};

// The controller over a test scene, with a non-owning clock handle.
class ControllerFixture : public ::testing::Test {
protected:
    ControllerFixture() {
        // Enters the look expectations below as a factor: a delta of 10 becomes 15.
        controls_->Sensitivity = 1.5f;
        target_->target = scene_.car->Handle();
        // Heading and the car's real rotation are both 90 degrees, so the expected start yaw is
        // the same from either source.
        target_->heading = 90.0f;
        scene_.car->GetTransform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
        controller_ = std::make_shared<OrbitCameraController>(
            controls_, std::make_shared<core::participants::CameraModel>(scene_.rig->Handle()), target_, matchState_,
            input_, pause_, std::shared_ptr<engine::Clock>(&scene_.clock, [](engine::Clock*) {}));
    }
    // Runs while all members are still alive, since they are destroyed only after this body, in
    // reverse order of declaration.
    ~ControllerFixture() override { controller_->Dispose(); }

    // One frame: the controller's tick, then the camera.
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            scene_.clock.BeginFrame(seconds);
            // Has to come before LateUpdate, which uses the values written here; swapped, the
            // camera would answer one frame late.
            controller_->Tick();
            scene_.scene.LateUpdate();
        }
    }

    testing::CameraTestScene scene_;
    std::shared_ptr<core::config::ControlsConfig> controls_ = std::make_shared<core::config::ControlsConfig>();
    std::shared_ptr<FakeTarget> target_ = std::make_shared<FakeTarget>();
    std::shared_ptr<core::timers::TimerModel> timers_ = std::make_shared<core::timers::TimerModel>();
    // Initialisers run in order of declaration, so timers_ has to stay above this member, whose
    // TimerFactory takes it.
    std::shared_ptr<core::state::MatchStateModel> matchState_ = std::make_shared<core::state::MatchStateModel>(
        std::make_shared<core::state::FixedMatchModeInfo>("test", 1.5f, 1.5f),
        std::make_shared<core::stats::GameStatsModel>(), std::make_shared<core::timers::TimerFactory>(timers_),
        std::make_shared<core::state::NullMatchStartReporter>());
    std::shared_ptr<input::InputProviderModel> input_ = std::make_shared<input::InputProviderModel>();
    std::shared_ptr<core::gametime::PauseModel> pause_ = std::make_shared<core::gametime::PauseModel>();
    std::shared_ptr<OrbitCameraController> controller_;
};

TEST_F(ControllerFixture, PostInitializeTargetsTheAnchorBehindTheCarAndRetargetsOnAnUpdatedPlayer) {
    controller_->PostInitialize();
    EXPECT_EQ(scene_.orbit->Target(), scene_.car->Handle());
    EXPECT_FLOAT_EQ(scene_.orbit->OrbitAngles().x, OrbitCameraController::kStartPitch);
    EXPECT_FLOAT_EQ(scene_.orbit->OrbitAngles().y, 90.0f);
    EXPECT_TRUE(scene_.orbit->Enabled());

    engine::scene::GameObject& newCar = scene_.scene.CreateObject("NewCar");
    newCar.GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    // Set before the event fires: the event carries no arguments, so the new target can only be
    // read from the provider.
    target_->target = newCar.Handle();
    target_->changed();
    EXPECT_EQ(scene_.orbit->Target(), newCar.Handle());
    // No frame has run since the event, so 20 must come from the retargeting itself and not from
    // the camera easing over.
    EXPECT_FLOAT_EQ(scene_.orbit->FocusPoint().x, 20.0f) << "the focus jumps to the new car";
}

TEST_F(ControllerFixture, ACarMadeAfterTheStartGetsTheStartRotation) {
    // With an empty handle at the start there is nothing to aim at, so the start pitch has to be
    // applied when the first target arrives.
    target_->target = {};
    controller_->PostInitialize();
    EXPECT_FALSE(scene_.orbit->Target().IsAlive());
    target_->target = scene_.car->Handle();
    target_->changed();
    EXPECT_EQ(scene_.orbit->Target(), scene_.car->Handle());
    EXPECT_FLOAT_EQ(scene_.orbit->OrbitAngles().x, OrbitCameraController::kStartPitch);
}

TEST_F(ControllerFixture, TheCameraFreezesOnTheResultsAndWhilePaused) {
    controller_->PostInitialize();
    struct Step {
        MatchState state;
        bool paused;
        bool enabled;
    };
    // The rows are one sequence on one controller, each starting from the state the row before
    // left. Ending the pause brings the camera back during Game, but not on MatchResults, which
    // the last two rows check.
    const Step steps[] = {{MatchState::Game, false, true},         {MatchState::Game, true, false},
                          {MatchState::Game, false, true},         {MatchState::GameOverAnimation, false, true},
                          {MatchState::MatchResults, false, false}, {MatchState::MatchResults, true, false},
                          {MatchState::MatchResults, false, false}};
    for (const Step& step : steps) {
        // Rows that change only the pause flag send no state change, so they test the pause alone.
        if (matchState_->State() != step.state) matchState_->SetState(step.state, true);
        pause_->SetPaused(step.paused);
        // No frame runs between the change and this check, so the flag has to follow at once and
        // not on the next tick.
        EXPECT_EQ(scene_.orbit->Enabled(), step.enabled)
            << "state " << static_cast<int>(step.state) << " paused " << step.paused;
    }
}

TEST_F(ControllerFixture, DesktopLookScalesWithTheFrameTimeAndTouchLookDoesNot) {
    controller_->PostInitialize();
    input_->SetLookDelta({10.0f, 4.0f});
    Frames(1);
    // Delta times sensitivity times frame time: 10 * 1.5 / 60 = 0.25. Vertical look is negated, so
    // 4 gives -0.1.
    EXPECT_FLOAT_EQ(scene_.orbit->InputX, 10.0f * 1.5f / 60.0f);
    EXPECT_FLOAT_EQ(scene_.orbit->InputY, -4.0f * 1.5f / 60.0f);

    scene_.clock.SetTimeScale(0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(scene_.orbit->InputX, 0.0f) << "no desktop look while the time scale is 0";

    // The time scale is still 0 from above. Touch look leaves out the frame time, so the same
    // delta gives the full 10 * 1.5 = 15 and -4 * 1.5 = -6.
    input_->IsMobileInput = true;
    input_->IsLookTouchInProgress = true;
    // Read before the frame, so the last check sees just this frame's turn.
    const float yaw = scene_.orbit->OrbitAngles().y;
    Frames(1);
    EXPECT_FLOAT_EQ(scene_.orbit->InputX, 15.0f);
    EXPECT_FLOAT_EQ(scene_.orbit->InputY, -6.0f);
    EXPECT_TRUE(scene_.orbit->LockAlignment);
    EXPECT_FLOAT_EQ(scene_.orbit->OrbitAngles().y, yaw + 15.0f) << "touch still turns the camera at time scale 0";
}

struct ZoomCase {
    const char* name;
    bool mobile;
    std::vector<float> zoomInputs;  // one per frame
    float targetZoom;
};

TEST_F(ControllerFixture, ZoomTargetsAreClampedToTheConfiguredRange) {
    // The target starts at 1 and wheel input is subtracted from it: 1 - 1 = 0 is raised to 0.5,
    // two steps away give 2 and then 3, cut to 2, and 1 + 0.5 - 0.25 = 1.25. Slider input is the
    // target itself, clamped to the same 0.5 to 2.
    const ZoomCase cases[] = {
        {"wheel toward the player", false, {1.0f}, 0.5f},
        {"wheel away twice", false, {-1.0f, -1.0f}, 2.0f},
        {"wheel away then back", false, {-0.5f, 0.0f, 0.25f}, 1.25f},
        {"slider", true, {1.5f}, 1.5f},
        {"slider past the top", true, {5.0f}, 2.0f},
        {"slider gated to 0", true, {0.0f}, 0.5f},
    };
    for (const ZoomCase& c : cases) {
        // A new controller for each case, so the target starts from 1 again and does not carry
        // over from the case before.
        auto controller = std::make_shared<OrbitCameraController>(
            controls_, std::make_shared<core::participants::CameraModel>(scene_.rig->Handle()), target_, matchState_,
            input_, pause_, std::shared_ptr<engine::Clock>(&scene_.clock, [](engine::Clock*) {}));
        input_->IsMobileInput = c.mobile;
        for (float zoom : c.zoomInputs) {
            input_->SetZoomInput(zoom);
            scene_.clock.BeginFrame(1.0f / 60.0f);
            controller->Tick();
        }
        EXPECT_FLOAT_EQ(controller->TargetZoom(), c.targetZoom) << c.name;
        controller->Dispose();
    }
}

TEST_F(ControllerFixture, ZoomEasesTowardItsTargetOnScaledTime) {
    controller_->PostInitialize();
    input_->SetZoomInput(1.0f);
    Frames(1);
    // One frame has put the target at 0.5; with the wheel back at zero, what follows is easing
    // alone.
    input_->SetZoomInput(0.0f);
    // 0.5 of the gap per second at ZoomSmoothness 0.5.
    EXPECT_NEAR(controller_->Zoom(), 1.0f - 0.5f * (0.5f / 60.0f), 1e-5f);
    EXPECT_FLOAT_EQ(scene_.orbit->DistanceMultiplier(), controller_->Zoom());
    float previous = controller_->Zoom();
    // 600 frames are 10 s. At half the gap per second the gap of 0.5 shrinks to about 0.5 * e^-5 =
    // 0.003, inside the 0.01 allowed below. The checks in the loop also rule out turning back or
    // overshooting the target.
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        EXPECT_LE(controller_->Zoom(), previous);
        EXPECT_GE(controller_->Zoom(), 0.5f);
        previous = controller_->Zoom();
    }
    EXPECT_NEAR(controller_->Zoom(), 0.5f, 0.01f);

    // Scaled frame time is 0 from here, so the share of the gap covered in a frame is 0 too,
    // however long the wheel turns.
    scene_.clock.SetTimeScale(0.0f);
    input_->SetZoomInput(-1.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(controller_->Zoom(), previous) << "no easing at time scale 0";
}

}  // namespace
}  // namespace gameplay::camera
