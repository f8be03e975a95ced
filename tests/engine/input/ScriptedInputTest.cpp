/*
 * Runs JSON input scripts through ScriptedInput and checks both what they do to a live InputSystem
 * and how bad ones are refused. A script is parsed and checked in full by FromText or LoadFile,
 * then Apply feeds one frame's events to the devices, and actions from a JSON asset turn those
 * into values. Refusals arrive as InputScriptError, whose text has to name the source and the
 * entry at fault.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace engine::input {
namespace {

TEST(ScriptedInput, DrivesActionsAtTheirFrames) {
    InputSystem input;
    auto asset = InputActionAsset::Load(std::string(CP_ASSETS_DIR) + "/input/GameControls.json", input);
    asset->Enable();
    ScriptedInput script = ScriptedInput::FromText(R"({"events":[
        {"frame": 2, "press": "<Keyboard>/w"},
        {"frame": 3, "press": "<Keyboard>/space", "frames": 2},
        {"frame": 4, "set": "<Gamepad>/leftStick/x", "value": -0.25},
        {"frame": 6, "release": "<Keyboard>/w"},
        {"frame": 7, "tilt": [0.175, -1, 0]},
        {"frame": 8, "quit": true}]})",
                                                   "inline");
    // FindAction's result is dereferenced unchecked, so the loaded asset must hold all three
    // action names.
    InputAction& drive = *asset->FindAction("Drive");
    InputAction& brake = *asset->FindAction("Brake");
    InputAction& steer = *asset->FindAction("Steer");
    std::string brakeTimeline;
    float driveAtFrame5 = 0.0f;
    // Apply runs between BeginFrame and Update, so an event is visible to actions in its own
    // frame. Space is pressed at frame 3 with "frames": 2, so Brake is in progress in frames 3 and
    // 4 and the timeline reads 000110000. W has no "frames" and stays down from frame 2 until its
    // release at 6, which is why Drive reads 1 at frame 5 and 0 after the loop.
    for (std::uint64_t frame = 0; frame <= 8; ++frame) {
        input.BeginFrame();
        script.Apply(frame, input);
        input.Update(static_cast<double>(frame) / 60.0);
        brakeTimeline += brake.IsInProgress() ? '1' : '0';
        if (frame == 5) driveAtFrame5 = drive.ReadValue();
    }
    EXPECT_EQ(brakeTimeline, "000110000");
    EXPECT_FLOAT_EQ(driveAtFrame5, 1.0f);
    EXPECT_FLOAT_EQ(drive.ReadValue(), 0.0f);
    EXPECT_FLOAT_EQ(steer.ReadValue(), -0.25f);
    // Frame 7 set the tilt and frame 8 has passed since, so the reading also shows that the value
    // lasts.
    input.GetAccelerometer().SetEnabled(true);
    EXPECT_FLOAT_EQ(input.GetAccelerometer().Acceleration().x, 0.175f);
    EXPECT_TRUE(script.QuitRequested());
    EXPECT_TRUE(script.Finished());
}

TEST(ScriptedInput, ABadEntryIsNamedWithTheFile) {
    const std::string path = std::string(CP_TEST_BINARY_DIR) + "/bad_input_script.json";
    {
        // The inner block closes the stream, so the text is on disk before LoadFile reads it.
        std::ofstream file(path);
        file << R"({"events":[{"frame":1,"press":"<Keyboard>/w"},{"frame":2,"press":"<Keyboard>/warp"}]})";
    }
    try {
        ScriptedInput::LoadFile(path);
        FAIL() << "accepted";
    } catch (const InputScriptError& error) {
        const std::string text = error.what();
        // Entries are counted from zero: the first is valid, so the error must point at events[1].
        EXPECT_NE(text.find(path + ": events[1]: control path \"<Keyboard>/warp\""), std::string::npos) << text;
    }
}

// The message is a fragment looked for anywhere in the error text, and the name becomes the test's
// suffix, so it must be unique and alphanumeric.
struct BadStep {
    const char* name;
    const char* json;
    const char* message;
};

class ScriptedInputRefuses : public ::testing::TestWithParam<BadStep> {};

TEST_P(ScriptedInputRefuses, TheEntry) {
    try {
        // FromText opens no file here; "s.json" is just the label that errors carry.
        ScriptedInput::FromText(GetParam().json, "s.json");
        FAIL() << "accepted";
    } catch (const InputScriptError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedInputRefuses,
    ::testing::Values(BadStep{"NoEvents", R"({})", "s.json: root"},
                      BadStep{"NegativeFrame", R"({"events":[{"frame":-1,"press":"<Keyboard>/w"}]})", "events[0]: \"frame\""},
                      BadStep{"TwoKinds", R"({"events":[{"frame":1,"press":"<Keyboard>/w","quit":true}]})", "exactly one"},
                      BadStep{"PressAnAxis", R"({"events":[{"frame":1,"press":"<Gamepad>/leftStick"}]})", "button control"},
                      BadStep{"SetWithoutValue", R"({"events":[{"frame":1,"set":"<Mouse>/delta"}]})", "needs a \"value\""},
                      BadStep{"BadTilt", R"({"events":[{"frame":1,"tilt":[1,2]}]})", "\"tilt\""},
                      BadStep{"MissingFile", "[", "not valid JSON"},
                      // A number past the double range fails inside the JSON reader itself.
                      BadStep{"NumberTooLarge", R"({"events":[{"frame":1e999,"quit":true}]})", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedInput, AMissingFileIsNamed) {
    EXPECT_THROW(
        {
            try {
                ScriptedInput::LoadFile("/nonexistent/input.json");
            } catch (const InputScriptError& error) {
                EXPECT_NE(std::string(error.what()).find("/nonexistent/input.json"), std::string::npos);
                // Rethrown so that EXPECT_THROW still sees the exception after its text was
                // checked.
                throw;
            }
        },
        InputScriptError);
}

}  // namespace
}  // namespace engine::input
