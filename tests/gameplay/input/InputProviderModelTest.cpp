/*
 * Pins down the input model and the base controller's reset without any devices. Values go in
 * through setters guarded by four public flags and come out through getters or packed as the
 * vehicle input. One-shot events take a separate path, from a trigger straight to whoever is
 * connected at that moment. The reset works on the same shared model but must get past a closed
 * gate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "gameplay/input/BaseInputController.h"
#include "gameplay/input/InputProviderModel.h"

namespace gameplay::input {
namespace {

// One gated value: which gate holds it, how a driver writes it and how the car reads it.
struct GateCase {
    // Becomes the suffix of the test name, so GoogleTest needs it to be unique and plain
    // alphanumeric.
    std::string name;
    // A pointer to member lets one test body flip whichever flag the case names.
    bool InputProviderModel::*gate;
    std::function<void(InputProviderModel&)> write;
    // Compares with the exact value that write stores, so the two lambdas of a case have to change
    // together.
    std::function<bool(const InputProviderModel&)> written;
};

class InputGates : public ::testing::TestWithParam<GateCase> {};

TEST_P(InputGates, AClosedGateStoresNothingAndAnOpenOneStoresTheValue) {
    const GateCase& c = GetParam();
    InputProviderModel model;
    // Closed first, on a fresh model. No case writes zero or false, because a value equal to the
    // resting state could not show whether it got through.
    model.*c.gate = false;
    c.write(model);
    EXPECT_FALSE(c.written(model)) << c.name << " got through its closed gate";
    model.*c.gate = true;
    c.write(model);
    EXPECT_TRUE(c.written(model)) << c.name << " did not get through its open gate";
}

// Acceleration and boost share the move gate, so closing it has to hold back both. The exact float
// comparisons work because each pair of lambdas uses the same literal, which the model must hand
// back unrounded.
INSTANTIATE_TEST_SUITE_P(
    EveryGatedValue, InputGates,
    ::testing::Values(
        GateCase{"steer", &InputProviderModel::EnableSteer, [](InputProviderModel& m) { m.SetSteerInput(-0.7f); },
                 [](const InputProviderModel& m) { return m.SteerInput() == -0.7f; }},
        GateCase{"acceleration", &InputProviderModel::EnableMove,
                 [](InputProviderModel& m) { m.SetAccelerationInput(1.0f); },
                 [](const InputProviderModel& m) { return m.AccelerationInput() == 1.0f; }},
        GateCase{"boost", &InputProviderModel::EnableMove, [](InputProviderModel& m) { m.SetBoostInput(true); },
                 [](const InputProviderModel& m) { return m.BoostInput(); }},
        GateCase{"zoom", &InputProviderModel::EnableZoom, [](InputProviderModel& m) { m.SetZoomInput(-1.0f); },
                 [](const InputProviderModel& m) { return m.ZoomInput() == -1.0f; }},
        GateCase{"look", &InputProviderModel::EnableLook, [](InputProviderModel& m) { m.SetLookDelta({3.0f, -2.0f}); },
                 [](const InputProviderModel& m) { return m.LookDelta().x == 3.0f && m.LookDelta().y == -2.0f; }}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

TEST(InputProviderModel, GatesStartOpenAndTheHandbrakeHasNone) {
    InputProviderModel model;
    EXPECT_TRUE(model.EnableMove && model.EnableSteer && model.EnableZoom && model.EnableLook);

    // With all four closed, steer and throttle come out as 0 but a handbrake of 1 still brakes, so
    // closing the gates does not take the brake away from the player.
    model.EnableMove = model.EnableSteer = model.EnableZoom = model.EnableLook = false;
    model.SetSteerInput(1.0f);
    model.SetAccelerationInput(1.0f);
    model.SetHandbrakeInput(1.0f);
    const vehicle::VehicleInput input = model.GetVehicleInput();
    EXPECT_EQ(input.Steer, 0.0f);
    EXPECT_EQ(input.Throttle, 0.0f);
    EXPECT_TRUE(input.Handbrake);
}

TEST(InputProviderModel, AClosedGateClearsAValueWrittenWhileItWasOpen) {
    InputProviderModel model;
    model.SetSteerInput(1.0f);
    model.EnableSteer = false;
    // Writing through the closed gate has to end at 0 rather than leave the earlier 1 standing, or
    // the car would keep turning the way it did when the gate closed.
    model.SetSteerInput(1.0f);
    EXPECT_EQ(model.SteerInput(), 0.0f);
}

TEST(InputProviderModel, VehicleInputBrakesOnAnyPositiveHandbrake) {
    struct Case {
        float handbrake;
        bool brakes;
    };
    // The threshold sits slightly above zero: the smallest denormal counts as released while 1e-30
    // already brakes, so a plain comparison with zero would fail the third case. Negative values
    // count as released too.
    const Case cases[] = {{0.0f, false},
                          {-1.0f, false},
                          {std::numeric_limits<float>::denorm_min(), false},
                          {1e-30f, true},
                          {0.5f, true},
                          {1.0f, true}};
    for (const Case& c : cases) {
        InputProviderModel model;
        model.SetHandbrakeInput(c.handbrake);
        EXPECT_EQ(model.GetVehicleInput().Handbrake, c.brakes) << "handbrake " << c.handbrake;
    }
    InputProviderModel model;
    model.SetSteerInput(-0.25f);
    model.SetAccelerationInput(0.75f);
    EXPECT_EQ(model.GetVehicleInput().Steer, -0.25f);
    EXPECT_EQ(model.GetVehicleInput().Throttle, 0.75f);
}

TEST(InputProviderModel, TriggersRaiseTheirOwnEventAndAreSafeWithoutListeners) {
    InputProviderModel model;
    // Nobody is connected yet, so these must simply return. They must not be queued either: the
    // listeners connected below start from zero and see exactly one jump and one pause.
    model.TriggerShootInput();
    model.TriggerPauseInput();
    model.TriggerJumpInput();
    model.TriggerPointerClick();
    model.TriggerNitroAdInput();

    int shoot = 0, pause = 0, jump = 0, click = 0, nitroAd = 0;
    auto c1 = model.ShootInput().Connect([&] { ++shoot; });
    auto c2 = model.PauseInput().Connect([&] { ++pause; });
    auto c3 = model.JumpInput().Connect([&] { ++jump; });
    auto c4 = model.PointerClick().Connect([&] { ++click; });
    auto c5 = model.OnNitroAdInput().Connect([&] { ++nitroAd; });
    model.TriggerJumpInput();
    model.TriggerPauseInput();
    EXPECT_EQ(jump, 1);
    EXPECT_EQ(pause, 1);
    // The counters only go up, so a sum of zero proves that none of the three was raised by the
    // other triggers.
    EXPECT_EQ(shoot + click + nitroAd, 0);

    // The core's pause controller listens through IPauseInput.
    core::gametime::IPauseInput& pauseInput = model;
    int pausePressed = 0;
    auto c6 = pauseInput.PausePressed().Connect([&] { ++pausePressed; });
    model.TriggerPauseInput();
    // One trigger reaches both routes: the interface's listener hears its first pause, and the
    // model's own listener its second.
    EXPECT_EQ(pausePressed, 1);
    EXPECT_EQ(pause, 2);
}

// Adds nothing but the inherited constructors, so the reset under test is the base class's own.
class NoInputController : public BaseInputController {
public:
    using BaseInputController::BaseInputController;
};

TEST(BaseInputController, ResetZeroesWhatDrivesTheCarAndKeepsBoostAndTouchPositions) {
    auto model = std::make_shared<InputProviderModel>();
    // Everything starts away from zero, so a zero found later can only come from the reset.
    model->SetSteerInput(1.0f);
    model->SetAccelerationInput(-1.0f);
    model->SetHandbrakeInput(1.0f);
    model->SetZoomInput(1.0f);
    model->SetBoostInput(true);
    model->SetLookDelta({4.0f, 5.0f});
    model->PrimaryTouchPosition = {100.0f, 200.0f};
    model->PrimaryTouchDelta = {1.0f, 2.0f};
    model->SecondaryTouchPosition = {300.0f, 50.0f};
    model->SecondaryTouchDelta = {-3.0f, 1.0f};
    // The tutorial may have closed a gate meanwhile: the reset still zeroes the value.
    model->EnableLook = false;

    NoInputController controller(model);
    controller.ResetInput();

    EXPECT_EQ(model->SteerInput(), 0.0f);
    EXPECT_EQ(model->AccelerationInput(), 0.0f);
    EXPECT_EQ(model->HandbrakeInput(), 0.0f);
    EXPECT_EQ(model->ZoomInput(), 0.0f);
    EXPECT_EQ(model->LookDelta().x, 0.0f);
    EXPECT_EQ(model->LookDelta().y, 0.0f);
    EXPECT_EQ(model->PrimaryTouchDelta.x, 0.0f);
    EXPECT_EQ(model->SecondaryTouchDelta.y, 0.0f);
    EXPECT_TRUE(model->BoostInput());
    EXPECT_EQ(model->PrimaryTouchPosition.x, 100.0f);
    EXPECT_EQ(model->SecondaryTouchPosition.x, 300.0f);
    const vehicle::VehicleInput input = model->GetVehicleInput();
    EXPECT_FALSE(input.Handbrake);
    // These limits belong to the controller, not the model, and the reset leaves them at their
    // full range.
    EXPECT_EQ(controller.MinGasInput, -1.0f);
    EXPECT_EQ(controller.MaxSteerInput, 1.0f);
}

}  // namespace
}  // namespace gameplay::input
