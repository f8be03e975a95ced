/*
 * Feeds the on-screen controls finger positions or tilt directly and checks what they send. The
 * wheel, the tilt control, the stick and the buttons write to a gamepad control, which the tests
 * read back from the input system by the same path. The look area writes no control: it gathers
 * drag movement, and a step turns that into a delta for its caller. A released control must return
 * to rest at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "gameplay/input/OnScreenButton.h"
#include "gameplay/input/OnScreenStickView.h"
#include "gameplay/input/SteeringWheelView.h"
#include "gameplay/input/TiltSteeringControlView.h"
#include "gameplay/input/TouchHandler.h"
#include "gameplay/input/VirtualAxis.h"

namespace gameplay::input {
namespace {

using engine::Vec2;

// The parse result is dereferenced unchecked, so every path passed in has to be a valid one.
engine::input::Control Path(const char* path) { return *engine::input::ParseControlPath(path); }

// Returns only x, which is where the single value of a button or one axis sits.
float Read(engine::input::InputSystem& input, const char* path) { return input.ReadControl(Path(path)).x; }

// Finger positions around the wheel's centre at (0, 0), by angle from straight up,
// counter-clockwise positive.
Vec2 At(float degrees) {
    // At(0) is (0, 100), straight up, and At(90) is (-100, 0), to the left. The minus sign on the
    // sine makes positive angles turn left.
    const float radians = degrees * 3.14159265f / 180.0f;
    return {-100.0f * std::sin(radians), 100.0f * std::cos(radians)};
}

struct WheelCase {
    const char* name;
    // Visited in order, one drag call each. The path matters as well as its end, because the wheel
    // has to remember being pinned at a stop.
    std::vector<float> dragAngles;
    float angle;
    float value;
};

class SteeringWheel : public ::testing::TestWithParam<WheelCase> {};

// A press at the top of the wheel, then the finger moves through the angles.
TEST_P(SteeringWheel, TurnsWithTheFingerAndStopsAtItsLimits) {
    engine::input::InputSystem input;
    auto element = engine::ui::Element::Create("Wheel");
    auto& wheel = element->AddWidget<SteeringWheelView>(&input, Path("<Gamepad>/leftStick/x"));
    // The press is at angle 0, so the later finger angles equal how far the wheel should have
    // turned.
    wheel.BeginDrag(At(0.0f), {});
    for (float angle : GetParam().dragAngles) wheel.Drag(At(angle), {});
    EXPECT_NEAR(wheel.Angle(), GetParam().angle, 0.01f);
    EXPECT_NEAR(wheel.SentValue(), GetParam().value, 0.001f);
    EXPECT_NEAR(Read(input, "<Gamepad>/leftStick/x"), GetParam().value, 0.001f);
    EXPECT_NEAR(element->Transform().rotation, GetParam().angle, 0.01f);
    // Letting go resets the angle, the drawn rotation and the sent value within this call, without
    // waiting for an input update.
    wheel.EndDrag();
    EXPECT_EQ(wheel.SentValue(), 0.0f);
    EXPECT_EQ(Read(input, "<Gamepad>/leftStick/x"), 0.0f);
    EXPECT_EQ(element->Transform().rotation, 0.0f);
    EXPECT_EQ(wheel.Angle(), 0.0f);
}

// The value is the angle divided by -90: 45 degrees left sends -0.5, and 60 sends -2/3. In the
// last case the finger returns from 120 to 60 and the wheel follows it to 60; subtracting those 60
// degrees from the pinned 90 would wrongly give 30.
INSTANTIATE_TEST_SUITE_P(
    Drags, SteeringWheel,
    ::testing::Values(WheelCase{"Straight", {0.0f}, 0.0f, 0.0f},
                      WheelCase{"HalfLeft", {20.0f, 45.0f}, 45.0f, -0.5f},
                      WheelCase{"FullRight", {-45.0f, -90.0f}, -90.0f, 1.0f},
                      WheelCase{"PastTheLeftStopPins", {60.0f, 90.0f, 120.0f}, 90.0f, -1.0f},
                      // Pinned at +90, the finger swings past the bottom to -170: no jump to the other stop.
                      WheelCase{"SwingPastTheBottomStaysPinned", {60.0f, 90.0f, 150.0f, 170.0f, -170.0f, -150.0f}, 90.0f,
                                -1.0f},
                      WheelCase{"BackInsideTheRangeMovesAgain", {60.0f, 90.0f, 120.0f, 60.0f}, 60.0f, -2.0f / 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SteeringWheel, EqualLimitsSendMinusOne) {
    engine::input::InputSystem input;
    auto element = engine::ui::Element::Create("Wheel");
    // Equal limits leave a range of zero width to divide by, so the result has to be a fixed -1
    // and not a NaN that spreads into the steering.
    auto& wheel = element->AddWidget<SteeringWheelView>(&input, Path("<Gamepad>/leftStick/x"), 0.0f, 0.0f);
    EXPECT_EQ(wheel.ValueForAngle(0.0f), -1.0f);
}

struct TiltCase {
    float tilt;
    float value;
};

class TiltSteering : public ::testing::TestWithParam<TiltCase> {};

TEST_P(TiltSteering, SendsTheSidewaysTiltAsSteer) {
    engine::input::InputSystem input;
    input.GetAccelerometer().SetEnabled(true);
    // Only x varies between the cases; y stays at -1 and must not affect the result.
    input.GetAccelerometer().SetAcceleration({GetParam().tilt, -1.0f, 0.0f});
    TiltSteeringControlView tilt(input, Path("<Gamepad>/leftStick/x"));
    tilt.Tick();
    EXPECT_NEAR(tilt.SentValue(), GetParam().value, 1e-5f);
    EXPECT_NEAR(Read(input, "<Gamepad>/leftStick/x"), GetParam().value, 1e-5f);
}

// Full steer is reached at a tilt of 0.35, so 0.175 gives 0.5, and anything beyond, such as 0.9 or
// -1, is clamped.
INSTANTIATE_TEST_SUITE_P(Tilts, TiltSteering,
                         ::testing::Values(TiltCase{-1.0f, -1.0f}, TiltCase{-0.35f, -1.0f}, TiltCase{0.0f, 0.0f},
                                           TiltCase{0.175f, 0.5f}, TiltCase{0.35f, 1.0f}, TiltCase{0.9f, 1.0f}));

TEST(TiltSteering, TheTiltKeysDriveTheSimulatedAccelerometerAndEqualLimitsSendMinusOne) {
    engine::input::InputSystem input;
    input.GetAccelerometer().SetEnabled(true);
    engine::input::TiltKeys keys;
    keys.enabled = true;
    input.SetTiltKeys(keys);
    input.WriteControl(Path("<Keyboard>/e"), {1.0f, 0.0f});
    // The update turns the held key into an accelerometer reading, so it has to come before the
    // tick that reads it.
    input.Update(0.0);
    TiltSteeringControlView tilt(input, Path("<Gamepad>/leftStick/x"));
    tilt.Tick();
    EXPECT_EQ(tilt.SentValue(), 1.0f);
    TiltSteeringControlView flat(input, Path("<Gamepad>/leftStick/x"), 0.2f, 0.2f);
    EXPECT_EQ(flat.ValueForTilt(0.2f), -1.0f);
}

// A stick area of 400 x 400 on a 1280 x 720 canvas, its base anchored at the area's centre.
struct StickRig {
    StickRig() {
        canvas.SetScreenSize({1280.0f, 720.0f});
        area = &canvas.Root().AddChild("StickArea");
        area->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        area->SetPivot({0.5f, 0.5f});
        area->SetSizeDelta({400.0f, 400.0f});
        // The pivot is the area's middle, so it covers 0 to 400 on both axes with its centre at
        // (200, 200). The base rests 50 left of and below that centre.
        area->SetAnchoredPosition({200.0f, 200.0f});
        base = &area->AddChild("StickBase");
        base->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        base->SetSizeDelta({200.0f, 200.0f});
        base->SetAnchoredPosition({-50.0f, -50.0f});
        knob = &base->AddChild("Knob");
        knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        knob->SetSizeDelta({80.0f, 80.0f});
        stick = &area->AddWidget<OnScreenStickView>(input, Path("<Gamepad>/leftStick"), *base, *knob, 70.0f);
        // Positions are worked out here, because the stick gets its first pointer event without
        // any frame having laid out the canvas.
        canvas.ForceLayout();
    }
    engine::ui::PointerEventData Event(Vec2 at) {
        engine::ui::PointerEventData event;
        event.position = at;
        return event;
    }
    // Declared before the canvas and so destroyed after it: the stick in the canvas tree goes away
    // before the system it writes to.
    engine::input::InputSystem input;
    engine::ui::Canvas canvas;
    engine::ui::Element* area;
    engine::ui::Element* base;
    engine::ui::Element* knob;
    OnScreenStickView* stick;
};

TEST(FloatingStick, ThePressMovesTheBaseUnderTheFingerAndTheDragWritesTheStickUpToItsRange) {
    StickRig rig;
    // Measured from the area's centre at (200, 200), this press is at (50, -20), which is where
    // the base must land. With the base under the finger, the press alone gives no deflection.
    auto down = rig.Event({250.0f, 180.0f});
    rig.stick->OnPointerDown(down);
    EXPECT_NEAR(rig.base->Transform().anchoredPosition.x, 50.0f, 0.01f);
    EXPECT_NEAR(rig.base->Transform().anchoredPosition.y, -20.0f, 0.01f);
    EXPECT_EQ(rig.stick->Value(), (Vec2{0.0f, 0.0f}));
    // 35 to the right of the press, half the range of 70, gives 0.5. The gamepad shows it straight
    // away, without an update.
    auto half = rig.Event({285.0f, 180.0f});
    rig.stick->OnDrag(half);
    EXPECT_NEAR(rig.stick->Value().x, 0.5f, 0.001f);
    EXPECT_NEAR(rig.input.GetGamepad().Stick(engine::input::GamepadStick::Left).x, 0.5f, 0.001f);
    // 300 above the press is far outside the range, so the knob stops at 70 and the value at 1.
    auto far = rig.Event({250.0f, 480.0f});
    rig.stick->OnDrag(far);
    EXPECT_NEAR(rig.stick->Value().y, 1.0f, 0.001f) << "clamped to the range";
    EXPECT_NEAR(rig.knob->Transform().anchoredPosition.y, 70.0f, 0.01f);
    auto up = rig.Event({250.0f, 480.0f});
    rig.stick->OnPointerUp(up);
    EXPECT_EQ(rig.stick->Value(), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(rig.input.GetGamepad().Stick(engine::input::GamepadStick::Left), (Vec2{0.0f, 0.0f}));
    EXPECT_NEAR(rig.base->Transform().anchoredPosition.x, -50.0f, 0.01f) << "the base goes back";
}

struct LookCase {
    const char* name;
    bool normalize;
    Vec2 drag;
    Vec2 delta;
};

class LookArea : public ::testing::TestWithParam<LookCase> {};

// Sensitivity 2 on a 1000 x 500 screen.
TEST_P(LookArea, TurnsTheFrameMovementIntoTheLookDelta) {
    auto element = engine::ui::Element::Create("LookArea");
    auto& look = element->AddWidget<TouchHandler>(2.0f, GetParam().normalize);
    engine::ui::PointerEventData event;
    look.OnPointerDown(event);
    event.delta = GetParam().drag;
    look.OnDrag(event);
    // Dragging only gathers movement; the step turns it into the delta and uses it up. That is why
    // the second step, with no drag before it, gives zero.
    look.Step({1000.0f, 500.0f});
    EXPECT_TRUE(look.IsTouchInProgress());
    EXPECT_NEAR(look.Delta().x, GetParam().delta.x, 1e-5f);
    EXPECT_NEAR(look.Delta().y, GetParam().delta.y, 1e-5f);
    look.Step({1000.0f, 500.0f});
    EXPECT_EQ(look.Delta(), (Vec2{0.0f, 0.0f})) << "a finger held still looks nowhere";
    // The event still carries the old drag, which must not leak into the delta when the finger
    // lifts.
    look.OnPointerUp(event);
    EXPECT_FALSE(look.IsTouchInProgress());
    EXPECT_EQ(look.Delta(), (Vec2{0.0f, 0.0f}));
}

// Without normalising, each axis is divided by the screen size and multiplied by the sensitivity
// squared: 100 / 1000 * 4 = 0.4 and -50 / 500 * 4 = -0.4. With it, only the direction counts: (30,
// 0) becomes (1, 0) times 2. A drag of zero length has no direction and must give zero, not a
// division by zero.
INSTANTIATE_TEST_SUITE_P(Cases, LookArea,
                         ::testing::Values(LookCase{"SensitivitySquared", false, {100.0f, -50.0f}, {0.4f, -0.4f}},
                                           LookCase{"Normalised", true, {30.0f, 0.0f}, {2.0f, 0.0f}},
                                           LookCase{"NormalisedStill", true, {0.0f, 0.0f}, {0.0f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TouchButtons, TwoButtonsOnOneAxisKeepTheOtherWhenOneLetsGo) {
    engine::input::InputSystem input;
    // Both buttons share this axis, each under its own index, and the axis sends the sum. If each
    // wrote the control by itself, letting go of one would put it to 0 while the other was still
    // held.
    auto axis = std::make_shared<VirtualAxis>(input, "<Gamepad>/leftStick/x");
    auto left = engine::ui::Element::Create("Left");
    auto right = engine::ui::Element::Create("Right");
    auto& l = left->AddWidget<OnScreenButton>(axis, 0, -1.0f);
    auto& r = right->AddWidget<OnScreenButton>(axis, 1, 1.0f);
    engine::ui::PointerEventData event;
    r.OnPointerDown(event);
    EXPECT_EQ(Read(input, "<Gamepad>/leftStick/x"), 1.0f);
    // 1 and -1 cancel while both are held; lifting the right one then leaves the left one's -1.
    l.OnPointerDown(event);
    EXPECT_EQ(Read(input, "<Gamepad>/leftStick/x"), 0.0f);
    r.OnPointerUp(event);
    EXPECT_EQ(Read(input, "<Gamepad>/leftStick/x"), -1.0f);
    l.Release();
    EXPECT_EQ(Read(input, "<Gamepad>/leftStick/x"), 0.0f);
    // A button is not an axis, so the constructor has to refuse this path.
    EXPECT_THROW(VirtualAxis(input, "<Gamepad>/buttonSouth"), std::invalid_argument);
}

TEST(TouchButtons, AButtonHoldsItsGamepadButton) {
    engine::input::InputSystem input;
    auto element = engine::ui::Element::Create("Jump");
    auto& jump = element->AddWidget<OnScreenButton>(input, Path("<Gamepad>/buttonSouth"));
    engine::ui::PointerEventData event;
    jump.OnPointerDown(event);
    // A new frame starts between press and read, so a button that was merely pulsed for the frame
    // of the press would fail here.
    input.BeginFrame();
    EXPECT_EQ(Read(input, "<Gamepad>/buttonSouth"), 1.0f) << "held across frames";
    jump.OnPointerUp(event);
    input.BeginFrame();
    EXPECT_EQ(Read(input, "<Gamepad>/buttonSouth"), 0.0f);
}

}  // namespace
}  // namespace gameplay::input
