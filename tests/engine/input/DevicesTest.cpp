/*
 * Drives the input devices with made-up SDL events and virtual writes, then checks the state that
 * game code reads. Events go through the event pump or straight to the input system, which passes
 * them to the keyboard, gamepad and touchscreen. Each frame starts with BeginFrame, which drops
 * one-frame flags but keeps held state, and Update then derives simulated input such as mouse
 * touches and tilt. The pump tests cover listener order, removal during a dispatch, exceptions and
 * quit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/input/EventPump.h"
#include "engine/input/InputSystem.h"

namespace engine::input {
namespace {

// Sets just the event type and the scancode; keys are matched by scancode here, not by the
// character they type.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = key;
    return event;
}

// Takes the raw signed 16-bit value that SDL uses for axes, before any deadzone or change of sign.
SDL_Event AxisEvent(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

TEST(Keyboard, PressedAndReleasedFlagsLastOneFrame) {
    InputSystem input;
    input.BeginFrame();
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    EXPECT_TRUE(input.GetKeyboard().WasPressedThisFrame(SDL_SCANCODE_W));
    EXPECT_TRUE(input.GetKeyboard().IsHeld(SDL_SCANCODE_W));
    // Starting a new frame ends the pressed flag although no key event arrived, while the key
    // still counts as held.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyboard().WasPressedThisFrame(SDL_SCANCODE_W));
    EXPECT_TRUE(input.GetKeyboard().IsHeld(SDL_SCANCODE_W));
    input.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    EXPECT_TRUE(input.GetKeyboard().WasReleasedThisFrame(SDL_SCANCODE_W));
    EXPECT_FALSE(input.GetKeyboard().IsHeld(SDL_SCANCODE_W));
}

TEST(Keyboard, APressAndReleaseInsideOneFrameStillReadsAsPressed) {
    InputSystem input;
    input.BeginFrame();
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    input.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    // The key is already up, yet the control reads 1 until the next BeginFrame. Without this a
    // quick tap between two frames would be lost to code that reads once per frame.
    EXPECT_EQ(input.ReadControl(*ParseControlPath("<Keyboard>/space")).x, 1.0f);
    input.BeginFrame();
    EXPECT_EQ(input.ReadControl(*ParseControlPath("<Keyboard>/space")).x, 0.0f);
}

struct DeadzoneCase {
    float raw;
    float expected;
};

class GamepadDeadzone : public ::testing::TestWithParam<DeadzoneCase> {};

TEST_P(GamepadDeadzone, RescalesHardwareStickValues) {
    InputSystem input;
    // The cast cuts off the fraction, so the value that comes back is slightly off and is compared
    // with a tolerance.
    const Sint16 raw = static_cast<Sint16>(GetParam().raw * 32767.0f);
    input.HandleEvent(AxisEvent(SDL_CONTROLLER_AXIS_LEFTX, raw));
    EXPECT_NEAR(input.GetGamepad().Stick(GamepadStick::Left).x, GetParam().expected, 1e-3f);
}

// The rows fit a linear ramp from 0.125 to 0.925: (0.525 - 0.125) / 0.8 = 0.5. Smaller values give
// 0, 0.95 is held at 1, and negative values mirror the positive ones.
INSTANTIATE_TEST_SUITE_P(Values, GamepadDeadzone,
                         ::testing::Values(DeadzoneCase{0.1f, 0.0f}, DeadzoneCase{0.125f, 0.0f}, DeadzoneCase{0.525f, 0.5f},
                                           DeadzoneCase{-0.525f, -0.5f}, DeadzoneCase{0.95f, 1.0f}, DeadzoneCase{1.0f, 1.0f}));

TEST(Gamepad, StickYIsUpPositiveAndVirtualWritesSkipTheDeadzone) {
    InputSystem input;
    // SDL reports stick Y as positive downwards, so the most negative value used here has to read
    // as fully up.
    input.HandleEvent(AxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32767));
    EXPECT_NEAR(input.GetGamepad().Stick(GamepadStick::Left).y, 1.0f, 1e-4f);
    // 0.05 lies inside the deadzone and would read as 0 if it came from hardware; a virtual write
    // has to arrive unchanged.
    input.WriteControl(*ParseControlPath("<Gamepad>/leftStick/x"), {0.05f, 0.0f});
    EXPECT_FLOAT_EQ(input.GetGamepad().Stick(GamepadStick::Left).x, 0.05f);
}

TEST(Touchscreen, FingersTakeTheLowestFreeSlotAndKeepIt) {
    Touchscreen touch;
    touch.FingerDown(7, {10, 10});
    touch.FingerDown(9, {20, 20});
    EXPECT_EQ(touch.FindSlot(7), 0);
    EXPECT_EQ(touch.FindSlot(9), 1);
    touch.FingerUp(7, {10, 10});
    EXPECT_EQ(touch.Slot(0).phase, TouchPhase::Ended);
    // The next frame frees the ended slot and turns the finger that is still down into a
    // stationary one. Ended therefore stays readable for the rest of the frame in which it
    // happened.
    touch.BeginFrame();
    EXPECT_EQ(touch.Slot(0).phase, TouchPhase::None);
    EXPECT_EQ(touch.Slot(1).phase, TouchPhase::Stationary);
    touch.FingerMove(9, {25, 20});
    EXPECT_EQ(touch.Slot(1).phase, TouchPhase::Moved);
    EXPECT_EQ(touch.Slot(1).delta, Vec2(5, 0));
    // Finger ids are unrelated to slots: id 11 takes slot 0, which finger 7 gave up, while finger
    // 9 stays in slot 1.
    touch.FingerDown(11, {1, 1});
    EXPECT_EQ(touch.FindSlot(11), 0);
}

// SDL gives finger positions as fractions measured from the top left. On a 1000 by 500 screen, x
// is 0.25 * 1000 = 250 and y is (1 - 0.2) * 500 = 400.
TEST(InputSystem, SdlFingerCoordinatesBecomeBottomLeftPixels) {
    InputSystem input;
    input.SetScreenSize(1000, 500);
    SDL_Event event{};
    event.type = SDL_FINGERDOWN;
    event.tfinger.fingerId = 3;
    event.tfinger.x = 0.25f;
    event.tfinger.y = 0.2f;
    input.HandleEvent(event);
    EXPECT_EQ(input.GetTouchscreen().Primary().position, Vec2(250, 400));
}

TEST(InputSystem, TheMouseActsAsAFingerWhenAskedTo) {
    InputSystem input;
    input.SetMouseActsAsFinger(true);
    const Control left = *ParseControlPath("<Mouse>/leftButton");
    const Control position = *ParseControlPath("<Mouse>/position");

    input.BeginFrame();
    input.WriteControl(position, {100, 100});
    input.WriteControl(left, {1, 0});
    // The touch is checked only after Update, once both the position and the button of this frame
    // have been written.
    input.Update(0.0);
    EXPECT_EQ(input.GetTouchscreen().Primary().phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouchscreen().Primary().position, Vec2(100, 100));

    input.BeginFrame();
    input.WriteControl(position, {130, 90});
    input.Update(0.1);
    EXPECT_EQ(input.GetTouchscreen().Primary().phase, TouchPhase::Moved);
    // The button was not written again and still counts as down, so the move from (100, 100) to
    // (130, 90) gives a delta of (30, -10).
    EXPECT_EQ(input.ReadControl(*ParseControlPath("<Touchscreen>/delta")), Vec2(30, -10));

    input.BeginFrame();
    input.WriteControl(left, {0, 0});
    input.Update(0.2);
    EXPECT_EQ(input.GetTouchscreen().Primary().phase, TouchPhase::Ended);
}

TEST(InputSystem, TiltKeysDriveTheSimulatedAccelerometer) {
    InputSystem input;
    input.SetTiltKeys(TiltKeys{true, SDL_SCANCODE_Q, SDL_SCANCODE_E, 0.35f});
    input.GetAccelerometer().SetEnabled(true);
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_E));
    input.Update(0.0);
    EXPECT_FLOAT_EQ(input.GetAccelerometer().Acceleration().x, 0.35f);
    // Disabling takes effect on the next read, without another Update, even though the tilt key is
    // still down.
    input.GetAccelerometer().SetEnabled(false);
    EXPECT_FLOAT_EQ(input.GetAccelerometer().Acceleration().x, 0.0f);
}

TEST(EventPump, FeedsTheDevicesThenEveryListenerAndSurfacesQuit) {
    InputSystem input;
    EventPump pump(input);
    std::vector<int> order;
    bool keySeenHeld = false;
    const auto first = pump.AddListener([&](const SDL_Event& e) {
        order.push_back(1);
        // Reading the keyboard from inside the listener proves that the devices were updated
        // before listeners were called.
        if (e.type == SDL_KEYDOWN) keySeenHeld = input.GetKeyboard().IsHeld(SDL_SCANCODE_A);
    });
    pump.AddListener([&](const SDL_Event&) { order.push_back(2); });
    pump.Dispatch(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
    EXPECT_TRUE(keySeenHeld);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    pump.RemoveListener(first);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(pump.QuitRequested());
    pump.Dispatch(quit);
    EXPECT_TRUE(pump.QuitRequested());
    // The quit event adds a single 2, because the first listener is gone and the second one still
    // receives it.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST(EventPump, PollDrainsEventsPushedToSdl) {
    InputSystem input;
    EventPump pump(input);
    SDL_Event event = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_P);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    // SDL may have queued events of its own, so the count is a lower bound and not exactly 1.
    EXPECT_GE(pump.Poll(), 1);
    EXPECT_TRUE(input.GetKeyboard().IsHeld(SDL_SCANCODE_P));
}

TEST(EventPump, AListenerMayRemoveItselfWhileItRuns) {
    InputSystem input;
    EventPump pump(input);
    int calls = 0;
    // Declared before the lambda so that it can be captured by reference. The listener first runs
    // in Dispatch, by which time the id has been assigned.
    EventPump::ListenerId self = 0;
    self = pump.AddListener([&](const SDL_Event&) {
        ++calls;
        pump.RemoveListener(self);
    });
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    pump.Dispatch(event);
    pump.Dispatch(event);
    EXPECT_EQ(calls, 1);
}

TEST(EventPump, AListenerThrowingLeavesThePumpWorking) {
    InputSystem input;
    EventPump pump(input);
    // The second listener keeps a copy of this pointer, so the use count reveals whether the
    // listener object still exists.
    auto held = std::make_shared<int>(0);
    const auto thrower = pump.AddListener([](const SDL_Event&) { throw std::runtime_error("listener failed"); });
    const auto holder = pump.AddListener([held](const SDL_Event&) {});
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    // The exception reaches the caller of Dispatch. The pump must still notice that the dispatch
    // is over, or the removals below would stay postponed and the count would remain above 1.
    EXPECT_THROW(pump.Dispatch(event), std::runtime_error);
    pump.RemoveListener(thrower);
    pump.RemoveListener(holder);
    // Removed listeners are freed once no dispatch is running.
    EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace engine::input
