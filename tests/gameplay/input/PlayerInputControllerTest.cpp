/*
 * Drives the keyboard and mobile controllers with scripted devices and checks what reaches the
 * shared model. Input goes from JSON steps into the input system, through the action maps, and on
 * each tick from the controller to the model, whose events are collected in a log. For the mobile
 * controller a fake HUD supplies look and zoom and records the calls made to it. Disposal is
 * checked as well, since a controller listens to settings and changes input system state that has
 * to be given back. The last test covers how the factory picks one of the two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/config/ControlsConfig.h"
#include "core/sdk/Device.h"
#include "core/settings/SettingsModel.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/InputActionLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/PreferenceStore.h"
#include "gameplay/input/InputControllerFactory.h"
#include "gameplay/input/KeyboardInputController.h"
#include "gameplay/input/MobileInputController.h"

namespace gameplay::input {
namespace {

using core::settings::MobileControlsMode;

const engine::input::InputActionAssetDefinition& PlayerControls() {
    // Read from disk on the first call only and then shared. The static lives until the process
    // ends, so the returned reference stays valid for every controller built from it.
    static const engine::input::InputActionAssetDefinition definition =
        GameControls::LoadDefinition(std::string(CP_ASSETS_DIR) + "/input/GameControls.json");
    return definition;
}

// Frames the way the game loop runs them: the script writes the devices, the input system
// updates the action maps, then the car ticks its controller.
class ScriptedFrames {
public:
    // Takes bare event objects separated by commas and adds the surrounding array itself. An empty
    // string therefore gives an empty list, meaning frames without any device input.
    explicit ScriptedFrames(const std::string& eventsJson)
        : script_(engine::input::ScriptedInput::FromText("{\"events\": [" + eventsJson + "]}", "test script")) {}

    // Continues where the previous call stopped, since the frame number and the clock carry over.
    // Run(5) plays script frames 0 to 4, and a following Run(12) plays 5 to 16.
    void Run(BaseInputController& controller, int frames) {
        for (int i = 0; i < frames; ++i) {
            input.BeginFrame();
            script_.Apply(frame_, input);
            // The clock comes from the frame count, not from real time, so anything timed, such as
            // a tap, does not depend on how fast the test runs.
            now_ += 1.0 / 60.0;
            input.Update(now_);
            controller.Tick();
            ++frame_;
        }
    }

    // Has to outlive the controllers built on it. The tests see to that by declaring their frames
    // before the controller, as locals are destroyed in reverse order.
    engine::input::InputSystem input;

private:
    engine::input::ScriptedInput script_;
    std::uint64_t frame_ = 0;
    double now_ = 0.0;
};

// Fields left out of a case expect the resting value, so each case also checks that its key moves
// nothing else. The cases fill the fields by position, so reordering them would change what the
// numbers mean.
struct KeyboardCase {
    std::string name;
    std::string events;  // scripted steps, all from frame 0
    float steer = 0.0f;
    float acceleration = 0.0f;
    float handbrake = 0.0f;
    bool boost = false;
    float zoom = 0.0f;
    engine::Vec2 look{};
};

class KeyboardBindings : public ::testing::TestWithParam<KeyboardCase> {};

TEST_P(KeyboardBindings, FillTheModelFromTheScriptedDevices) {
    const KeyboardCase& c = GetParam();
    ScriptedFrames frames(c.events);
    auto model = std::make_shared<InputProviderModel>();
    // The keyboard tests pass null as the last argument, so this controller has to work without
    // it.
    KeyboardInputController controller(model, std::make_unique<GameControls>(PlayerControls(), frames.input), nullptr);
    // One frame must be enough: the steps start at frame 0, and the model is expected to hold the
    // result after the very same frame's tick.
    frames.Run(controller, 1);

    EXPECT_FLOAT_EQ(model->SteerInput(), c.steer);
    EXPECT_FLOAT_EQ(model->AccelerationInput(), c.acceleration);
    EXPECT_FLOAT_EQ(model->HandbrakeInput(), c.handbrake);
    EXPECT_EQ(model->BoostInput(), c.boost);
    EXPECT_FLOAT_EQ(model->ZoomInput(), c.zoom);
    EXPECT_FLOAT_EQ(model->LookDelta().x, c.look.x);
    EXPECT_FLOAT_EQ(model->LookDelta().y, c.look.y);
}

// No duration is given, so the key stays down. The tests that run several frames with a held key
// rely on this.
std::string Press(const char* path) { return std::string("{\"frame\": 0, \"press\": \"") + path + "\"}"; }
// The value is pasted in as raw JSON, so a plain number such as -3 for the wheel and an array such
// as [5, -2] for the mouse both work.
std::string Set(const char* path, const char* value) {
    return std::string("{\"frame\": 0, \"set\": \"") + path + "\", \"value\": " + value + "}";
}

// After the events come steer, acceleration, handbrake, boost, zoom and look. The stick at [0.5,
// -0.75] must arrive unscaled as steer 0.5 and acceleration -0.75, while three wheel notches (-3)
// are cut to a zoom of -1. Opposite keys add up to zero instead of the later one winning.
INSTANTIATE_TEST_SUITE_P(
    PlayerMap, KeyboardBindings,
    ::testing::Values(
        KeyboardCase{"W", Press("<Keyboard>/w"), 0, 1},
        KeyboardCase{"S", Press("<Keyboard>/s"), 0, -1},
        KeyboardCase{"WAndSCancel", Press("<Keyboard>/w") + "," + Press("<Keyboard>/s"), 0, 0},
        KeyboardCase{"UpArrow", Press("<Keyboard>/upArrow"), 0, 1},
        KeyboardCase{"DownArrow", Press("<Keyboard>/downArrow"), 0, -1},
        KeyboardCase{"A", Press("<Keyboard>/a"), -1, 0},
        KeyboardCase{"RightArrow", Press("<Keyboard>/rightArrow"), 1, 0},
        KeyboardCase{"GamepadStick", Set("<Gamepad>/leftStick", "[0.5, -0.75]"), 0.5f, -0.75f},
        KeyboardCase{"Space", Press("<Keyboard>/space"), 0, 0, 1},
        KeyboardCase{"GamepadEast", Press("<Gamepad>/buttonEast"), 0, 0, 1},
        KeyboardCase{"Ctrl", Press("<Keyboard>/ctrl"), 0, 0, 0, true},
        KeyboardCase{"LeftMeta", Press("<Keyboard>/leftMeta"), 0, 0, 0, true},
        KeyboardCase{"WheelNotchAway", Set("<Mouse>/scroll/y", "1"), 0, 0, 0, false, 1},
        KeyboardCase{"ThreeWheelNotchesStayOne", Set("<Mouse>/scroll/y", "-3"), 0, 0, 0, false, -1},
        KeyboardCase{"MouseLook", Set("<Mouse>/delta", "[5, -2]"), 0, 0, 0, false, 0, {5, -2}}),
    [](const ::testing::TestParamInfo<KeyboardCase>& info) { return info.param.name; });

// Counts the one-shot events in the order they come.
struct EventLog {
    // The callbacks capture this, so the log has to stay at its address while connected; the tests
    // build it in place as a local. Each word ends in a space, which the expected strings carry
    // too.
    explicit EventLog(InputProviderModel& model) {
        connections += model.ShootInput().Connect([this] { order += "shoot "; });
        connections += model.PauseInput().Connect([this] { order += "pause "; });
        connections += model.JumpInput().Connect([this] { order += "jump "; });
        connections += model.PointerClick().Connect([this] { order += "click "; });
        connections += model.OnNitroAdInput().Connect([this] { order += "nitroAd "; });
    }
    std::string order;
    engine::ConnectionList connections;
};

TEST(KeyboardInputController, OneShotEventsFireOncePerPressInShootPauseJumpOrder) {
    // The first three keys go down in the same frame, listed as jump (shift), pause (P) and shoot
    // (left button). That is the reverse of the expected result, which shows that the order comes
    // from the controller and not from the script. They are down in frames 0 to 3 and released in
    // frame 4, the last of the first run, where the tap adds its click.
    ScriptedFrames frames(R"({"frame": 0, "press": "<Keyboard>/shift", "frames": 4},
                             {"frame": 0, "press": "<Keyboard>/p", "frames": 4},
                             {"frame": 0, "press": "<Mouse>/leftButton", "frames": 4},
                             {"frame": 5, "press": "<Gamepad>/start", "frames": 1},
                             {"frame": 7, "press": "<Keyboard>/tab", "frames": 1},
                             {"frame": 9, "press": "<Keyboard>/escape", "frames": 1},
                             {"frame": 11, "press": "<Gamepad>/buttonSouth", "frames": 1},
                             {"frame": 13, "set": "<Gamepad>/rightTrigger", "value": 1},
                             {"frame": 14, "set": "<Gamepad>/rightTrigger", "value": 0})");
    auto model = std::make_shared<InputProviderModel>();
    EventLog log(*model);
    KeyboardInputController controller(model, std::make_unique<GameControls>(PlayerControls(), frames.input), nullptr);
    frames.Run(controller, 5);
    // Held for four frames: each key counted once (and the short mouse press is a tap).
    EXPECT_EQ(log.order, "shoot pause jump click ");
    log.order.clear();
    // Plays frames 5 to 16. Start, tab and escape are each down for one frame with a free frame
    // between them, so they count as three pauses and not one long press. The trigger shoots when
    // it goes to 1 in frame 13, and its return to 0 in frame 14 adds nothing.
    frames.Run(controller, 12);
    EXPECT_EQ(log.order, "pause pause pause jump shoot ");
}

TEST(KeyboardInputController, ReleasingTheNitroAdKeyAndTappingThePointerRaiseTheirEvents) {
    ScriptedFrames frames(R"({"frame": 0, "press": "<Keyboard>/alt", "frames": 3},
                             {"frame": 6, "press": "<Mouse>/leftButton", "frames": 2})");
    auto model = std::make_shared<InputProviderModel>();
    EventLog log(*model);
    KeyboardInputController controller(model, std::make_unique<GameControls>(PlayerControls(), frames.input), nullptr);
    // Alt is down in exactly these three frames, 0 to 2, so an event raised on the press would
    // already be in the log.
    frames.Run(controller, 3);
    EXPECT_EQ(log.order, "") << "held, not yet released";
    // Alt is released in frame 3 and raises the nitro event. The mouse button goes down in frame
    // 6, which shoots, and comes up in frame 8, which completes the tap and clicks.
    frames.Run(controller, 10);
    EXPECT_EQ(log.order, "nitroAd shoot click ");
}

TEST(KeyboardInputController, ClosedGatesHoldBackSteerOrMoveWhileTheHandbrakeStillReachesTheCar) {
    // Full right steer, full throttle, boost and handbrake at once, so what is missing afterwards
    // was held back by the gate. Both blocks start this script afresh with their own frames and
    // model.
    const std::string held = Press("<Keyboard>/d") + "," + Press("<Keyboard>/w") + "," + Press("<Keyboard>/ctrl") + "," +
                             Press("<Keyboard>/space");
    {
        ScriptedFrames frames(held);
        auto model = std::make_shared<InputProviderModel>();
        model->EnableSteer = false;
        KeyboardInputController controller(model, std::make_unique<GameControls>(PlayerControls(), frames.input), nullptr);
        frames.Run(controller, 2);
        const vehicle::VehicleInput input = model->GetVehicleInput();
        EXPECT_EQ(input.Steer, 0.0f);
        EXPECT_EQ(input.Throttle, 1.0f);
        EXPECT_TRUE(input.Handbrake);
    }
    {
        ScriptedFrames frames(held);
        auto model = std::make_shared<InputProviderModel>();
        // The move gate takes away W and Ctrl together, while steering and the handbrake keep
        // their held values.
        model->EnableMove = false;
        KeyboardInputController controller(model, std::make_unique<GameControls>(PlayerControls(), frames.input), nullptr);
        frames.Run(controller, 2);
        EXPECT_EQ(model->SteerInput(), 1.0f);
        EXPECT_EQ(model->AccelerationInput(), 0.0f);
        EXPECT_FALSE(model->BoostInput());
        EXPECT_TRUE(model->GetVehicleInput().Handbrake);
    }
}

TEST(KeyboardInputController, AfterDeathTheResetHoldsWhileTheCarNoLongerTicksAndDisposeStopsEverything) {
    // P goes down only in frame 4. The first run ends with frame 1, so this press falls into the
    // second run, after the controller has been disposed.
    ScriptedFrames frames(Press("<Keyboard>/w") + "," + Press("<Keyboard>/ctrl") + "," + Press("<Keyboard>/a") +
                          R"(, {"frame": 4, "press": "<Keyboard>/p"})");
    auto model = std::make_shared<InputProviderModel>();
    EventLog log(*model);
    KeyboardInputController controller(model, std::make_unique<GameControls>(PlayerControls(), frames.input), nullptr);
    frames.Run(controller, 2);
    ASSERT_EQ(model->AccelerationInput(), 1.0f);

    // W and A are still held, so one more tick of the live controller would write both values
    // back. The reset lasts only because no such tick follows it.
    controller.ResetInput();
    EXPECT_EQ(model->AccelerationInput(), 0.0f);
    EXPECT_EQ(model->SteerInput(), 0.0f);
    EXPECT_TRUE(model->BoostInput()) << "a boost held at death stays set";

    controller.Dispose();
    EXPECT_TRUE(controller.Input().IsDisposed());
    // Four more ticks with the keys still down must neither move the model nor turn the P press
    // into a pause event.
    frames.Run(controller, 4);
    EXPECT_EQ(model->AccelerationInput(), 0.0f);
    EXPECT_EQ(log.order, "");
    // Disposing twice has to be harmless.
    controller.Dispose();
}

// The match HUD's touch controls, recorded.
class FakeMobileView : public IMobileInputView, public IInputHudView {
public:
    void ShowKeyboardHud() override { ++keyboardHudShown; }
    // One object plays both the HUD and its touch controls. The pointer does not own it; the
    // fixture's shared pointer keeps it alive.
    IMobileInputView* MobileInput() override { return this; }

    void Show() override { ++shown; }
    void SelectControlScheme(MobileControlsMode mode) override { schemes.push_back(mode); }
    void SetJumpButtonVisible(bool visible) override { jumpVisible = visible; }
    void SetZoomSliderRange(float min, float max) override {
        zoomMin = min;
        zoomMax = max;
    }
    // Kept and read back as a slider would: the controller sets the starting value, and a test
    // later overwrites the field to play a finger moving it.
    void SetZoomSliderValue(float value) override { zoom = value; }
    float ZoomSliderValue() const override { return zoom; }
    engine::Vec2 LookDelta() const override { return look; }
    bool IsLookTouchInProgress() const override { return lookTouch; }
    void TickTilt() override { ++tiltTicks; }

    int keyboardHudShown = 0;
    int shown = 0;
    // A list rather than the last value, so a test can tell one application of a scheme from a
    // repeated one.
    std::vector<MobileControlsMode> schemes;
    bool jumpVisible = false;
    float zoomMin = 0.0f, zoomMax = 0.0f, zoom = 0.0f;
    // Look, like the touch flag below it, is set by the tests and only read by the controller.
    engine::Vec2 look{};
    bool lookTouch = false;
    int tiltTicks = 0;
};

class MobileControls : public ::testing::Test {
protected:
    // The input system comes from the test, which needs the same one for its script. Model, view,
    // settings and config are the fixture's, so a test can prepare them before the controller
    // exists and inspect them after it is disposed.
    std::unique_ptr<MobileInputController> Make(engine::input::InputSystem& input, bool showsJump = false) {
        return std::make_unique<MobileInputController>(model_, std::make_unique<GameControls>(PlayerControls(), input),
                                                       controls_, view_, showsJump, settings_, input, true);
    }

    // Declared before the settings on purpose: members are initialised in this order, and the
    // settings are built from this config.
    std::shared_ptr<core::config::ControlsConfig> controls_ = std::make_shared<core::config::ControlsConfig>();
    std::shared_ptr<core::settings::SettingsModel> settings_ = std::make_shared<core::settings::SettingsModel>(
        std::make_shared<core::Data>(engine::store::PreferenceStore::OpenInMemory()), controls_,
        std::make_shared<engine::audio::AudioMixer>(), std::make_shared<engine::render::QualitySettings>());
    std::shared_ptr<FakeMobileView> view_ = std::make_shared<FakeMobileView>();
    std::shared_ptr<InputProviderModel> model_ = std::make_shared<InputProviderModel>();
};

TEST_F(MobileControls, ConstructionShowsTheControlsAndAppliesTheSavedScheme) {
    // Set before the controller exists, so no change event can reach it and the constructor has to
    // read the current value. The single entry in the scheme list shows that it was applied once.
    settings_->SetMobileControlsInt(static_cast<int>(MobileControlsMode::Wheel));
    ScriptedFrames frames("");
    auto controller = Make(frames.input, true);
    EXPECT_EQ(view_->shown, 1);
    EXPECT_EQ(view_->zoomMin, controls_->MinZoom);
    EXPECT_EQ(view_->zoomMax, controls_->MaxZoom);
    EXPECT_EQ(view_->zoom, 1.0f);
    EXPECT_TRUE(model_->IsMobileInput);
    ASSERT_EQ(view_->schemes.size(), 1u);
    EXPECT_EQ(view_->schemes[0], MobileControlsMode::Wheel);
    EXPECT_TRUE(view_->jumpVisible);
    EXPECT_TRUE(frames.input.MouseActsAsFinger());
    controller->Dispose();
    EXPECT_FALSE(frames.input.MouseActsAsFinger()) << "the mouse is given back";
}

TEST_F(MobileControls, SwitchingTheSchemeDuringAMatchFollowsAtOnceWithTheAccelerometer) {
    ScriptedFrames frames("");
    auto controller = Make(frames.input);
    engine::input::Accelerometer& accelerometer = frames.input.GetAccelerometer();
    EXPECT_FALSE(accelerometer.Enabled());
    EXPECT_FALSE(view_->jumpVisible);

    // No frame runs between the change and the checks below, so the new scheme has to arrive
    // through a listener and not wait for the next tick.
    settings_->SetMobileControlsInt(static_cast<int>(MobileControlsMode::Tilt));
    EXPECT_EQ(view_->schemes.back(), MobileControlsMode::Tilt);
    EXPECT_TRUE(accelerometer.Enabled());
    frames.Run(*controller, 2);
    EXPECT_EQ(view_->tiltTicks, 2);

    settings_->SetMobileControlsInt(static_cast<int>(MobileControlsMode::Joystick));
    EXPECT_EQ(view_->schemes.back(), MobileControlsMode::Joystick);
    EXPECT_FALSE(accelerometer.Enabled());
    // Two more ticks would bring the count to 4 if tilt were still being polled; it has to stay at
    // 2.
    frames.Run(*controller, 2);
    EXPECT_EQ(view_->tiltTicks, 2);

    controller->Dispose();
    settings_->SetMobileControlsInt(static_cast<int>(MobileControlsMode::Tilt));
    EXPECT_EQ(view_->schemes.back(), MobileControlsMode::Joystick) << "a disposed controller no longer listens";
}

TEST_F(MobileControls, FingersHaveNoDeltaOnTheirFirstFrameAndKeepTheirPositionsWhenLifted) {
    ScriptedFrames frames(R"({"frame": 1, "set": "<Touchscreen>/touch0/position", "value": [300, 200]},
                             {"frame": 1, "press": "<Touchscreen>/touch0/press"},
                             {"frame": 2, "set": "<Touchscreen>/touch0/position", "value": [310, 195]},
                             {"frame": 3, "release": "<Touchscreen>/touch0/press"})");
    auto controller = Make(frames.input);
    // Plays frames 0 and 1; the finger lands in frame 1. Its delta is 0, not the 300 it would be
    // if measured from the origin, which would throw the view aside on each touch.
    frames.Run(*controller, 2);
    EXPECT_FLOAT_EQ(model_->PrimaryTouchPosition.x, 300.0f);
    EXPECT_FLOAT_EQ(model_->PrimaryTouchDelta.x, 0.0f);
    // Frame 2 moves the finger from (300, 200) to (310, 195), a delta of 10 and -5.
    frames.Run(*controller, 1);
    EXPECT_FLOAT_EQ(model_->PrimaryTouchDelta.x, 10.0f);
    EXPECT_FLOAT_EQ(model_->PrimaryTouchDelta.y, -5.0f);
    // The lift in frame 3 clears the delta but leaves the last position at 310. The second finger
    // never touched, so its delta is still 0.
    frames.Run(*controller, 1);
    EXPECT_FLOAT_EQ(model_->PrimaryTouchDelta.x, 0.0f);
    EXPECT_FLOAT_EQ(model_->PrimaryTouchPosition.x, 310.0f);
    EXPECT_FLOAT_EQ(model_->SecondaryTouchDelta.x, 0.0f);
}

TEST_F(MobileControls, LookAndZoomComeFromTheHudThroughTheirGates) {
    ScriptedFrames frames("");
    auto controller = Make(frames.input);
    view_->look = {4.0f, -1.0f};
    view_->lookTouch = true;
    view_->zoom = 1.5f;
    frames.Run(*controller, 1);
    EXPECT_FLOAT_EQ(model_->LookDelta().x, 4.0f);
    EXPECT_TRUE(model_->IsLookTouchInProgress);
    EXPECT_FLOAT_EQ(model_->ZoomInput(), 1.5f);

    // The fake goes on reporting the same look and zoom, so the zeros after the next tick can come
    // only from the closed gates.
    model_->EnableLook = false;
    model_->EnableZoom = false;
    frames.Run(*controller, 1);
    EXPECT_FLOAT_EQ(model_->LookDelta().x, 0.0f);
    EXPECT_FLOAT_EQ(model_->ZoomInput(), 0.0f);
}

TEST(InputControllerFactory, ChoosesTheSchemeByDeviceUnlessTheDeveloperSettingForcesOne) {
    struct Case {
        core::config::EditorControlsMode editor;
        bool mobileDevice;
        bool mobile;
    };
    using Mode = core::config::EditorControlsMode;
    // The first two rows follow the device. Each forced mode is paired with the opposite device,
    // so a factory that ignored the setting would get both of the last rows wrong.
    const Case cases[] = {{Mode::UseDevicePlatform, false, false},
                          {Mode::UseDevicePlatform, true, true},
                          {Mode::Keyboard, true, false},
                          {Mode::Mobile, false, true}};
    for (const Case& c : cases) {
        // Fresh objects for every row, because a controller changes both the input system and the
        // view, and leftovers would blur the next result.
        auto input = std::make_shared<engine::input::InputSystem>();
        auto controls = std::make_shared<core::config::ControlsConfig>();
        controls->EditorControls = c.editor;
        auto view = std::make_shared<FakeMobileView>();
        InputControllerFactory factory(std::make_shared<engine::input::InputActionAssetDefinition>(PlayerControls()),
                                       input, std::make_shared<core::sdk::Device>(c.mobileDevice), controls, nullptr,
                                       view, nullptr);
        auto model = std::make_shared<InputProviderModel>();
        std::unique_ptr<BaseInputController> controller = factory.Create(model);
        // The factory returns the base type, so the choice can be seen only through a cast. The
        // checks after it confirm the side effects that go with that choice.
        const bool isMobile = dynamic_cast<MobileInputController*>(controller.get()) != nullptr;
        EXPECT_EQ(isMobile, c.mobile) << "editor " << static_cast<int>(c.editor) << " device " << c.mobileDevice;
        EXPECT_EQ(model->IsMobileInput, c.mobile);
        EXPECT_EQ(view->keyboardHudShown, c.mobile ? 0 : 1);
        EXPECT_EQ(input->MouseActsAsFinger(), c.mobile);
        controller->Dispose();
    }
}

}  // namespace
}  // namespace gameplay::input
