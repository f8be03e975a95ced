/*
 * Tests input actions from the JSON definition up to the signals a game connects to. The fixture
 * loads the game's control asset, enables it and plays frames by writing controls and updating the
 * input system with a growing time. Actions then report started, performed and canceled according
 * to their type: buttons fire once per press, value actions follow changes, and taps depend on how
 * long they were held. Other tests cover asset lifetime, including destruction from inside a
 * signal, and loader errors that name the source and the faulty entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionLoader.h"
#include "engine/input/InputSystem.h"

namespace engine::input {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Runs frames of the "Player" map the way the game loop does.
class PlayerMap : public ::testing::Test {
protected:
    // The asset is enabled for every fixture test, because disabled actions report nothing. A test
    // about the disabled state has to switch it off itself.
    PlayerMap() : asset_(InputActionAsset::Load(std::string(CP_ASSETS_DIR) + "/input/GameControls.json", input_)) {
        asset_->Enable();
    }

    // An unknown name throws an InputActionError, so a misspelt action fails the test and does not
    // read as idle.
    InputAction& Action(const char* name) { return asset_->GetActionMap("Player").GetAction(name); }

    // Plays one frame in the required order: clear the one-frame flags, write the controls,
    // advance the time, then update the actions. Keys and buttons stay down in later frames until
    // a 0 is written, so an empty call means that everything is still held. For single-value
    // controls only x of the pair matters.
    void Frame(std::initializer_list<std::pair<const char*, Vec2>> writes = {}, double seconds = kFrameSeconds) {
        input_.BeginFrame();
        for (const auto& [path, value] : writes) input_.WriteControl(*ParseControlPath(path), value);
        now_ += seconds;
        input_.Update(now_);
    }

    // Has to be declared before the asset, whose loading in the constructor uses it. Members are
    // destroyed in reverse order, so the asset also goes away first.
    InputSystem input_;
    std::unique_ptr<InputActionAsset> asset_;
    double now_ = 0.0;
};

// The comparison covers order as well as names, so adding, removing or moving an action in the
// asset means changing this list.
TEST_F(PlayerMap, HasEveryActionOfTheGameInOrder) {
    const std::vector<std::string> expected = {"Look", "Drive", "Steer", "Brake", "Shoot", "Zoom", "Pause", "Jump",
                                               "PrimaryFingerPosition", "PrimaryTouchContact", "SecondaryFingerPosition",
                                               "SecondaryTouchContact", "PointerClick", "Boost", "BoostAd"};
    std::vector<std::string> names;
    for (const auto& action : asset_->GetActionMap("Player").Actions()) names.push_back(action->Name());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(asset_->Name(), "GameControls");
    EXPECT_THROW(asset_->GetActionMap("Player").GetAction("Fly"), InputActionError);
}

TEST_F(PlayerMap, AKeyPressTriggersOnceAndStaysInProgressWhileHeld) {
    int performed = 0;
    int canceled = 0;
    // The returned connections are kept in locals so that both handlers stay tied to this test's
    // counters until it ends.
    auto a = Action("Pause").Performed().Connect([&](const InputAction&) { ++performed; });
    auto b = Action("Pause").Canceled().Connect([&](const InputAction&) { ++canceled; });

    Frame({{"<Keyboard>/p", {1, 0}}});
    EXPECT_TRUE(Action("Pause").WasPerformedThisFrame());
    EXPECT_TRUE(Action("Pause").IsInProgress());
    // The key is not written again, yet it stays down. Five more frames must neither perform the
    // action again nor end it.
    for (int i = 0; i < 5; ++i) {
        Frame();
        EXPECT_FALSE(Action("Pause").WasPerformedThisFrame());
        EXPECT_TRUE(Action("Pause").IsInProgress());
    }
    Frame({{"<Keyboard>/p", {0, 0}}});
    EXPECT_FALSE(Action("Pause").IsInProgress());
    EXPECT_TRUE(Action("Pause").WasReleasedThisFrame());
    EXPECT_EQ(performed, 1);
    EXPECT_EQ(canceled, 1);
}

TEST_F(PlayerMap, EitherShiftKeyJumps) {
    // Only the right key is written, so the jump cannot come from the left one.
    Frame({{"<Keyboard>/rightShift", {1, 0}}});
    EXPECT_TRUE(Action("Jump").Triggered());
}

// The name becomes the suffix of the generated test name, so it may hold only letters, digits and
// underscores and must be unique.
struct AxisCase {
    const char* name;
    std::vector<std::pair<const char*, Vec2>> writes;
    float expected;
};

// Adds only the parameter interface, because the fixture already derives from the gtest test class
// and a second such base would be ambiguous.
class SteerResolves : public PlayerMap, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(SteerResolves, ByTheLargestActuation) {
    input_.BeginFrame();
    // Repeats the steps of Frame by hand, since Frame accepts an initializer list and the
    // parameter holds a vector.
    for (const auto& [path, value] : GetParam().writes) input_.WriteControl(*ParseControlPath(path), value);
    input_.Update(1.0);
    EXPECT_FLOAT_EQ(Action("Steer").ReadValue(), GetParam().expected);
}

// The binding with the largest absolute value wins. A left arrow at -1 beats a stick at 0.3, while
// both keys together give -1 + 1 = 0 and so lose to a stick at 0.7.
INSTANTIATE_TEST_SUITE_P(
    Cases, SteerResolves,
    ::testing::Values(AxisCase{"Nothing", {}, 0.0f},
                      AxisCase{"NegativeKey", {{"<Keyboard>/a", {1, 0}}}, -1.0f},
                      AxisCase{"PositiveKey", {{"<Keyboard>/d", {1, 0}}}, 1.0f},
                      AxisCase{"BothKeysCancel", {{"<Keyboard>/a", {1, 0}}, {"<Keyboard>/d", {1, 0}}}, 0.0f},
                      AxisCase{"StickAlone", {{"<Gamepad>/leftStick/x", {-0.3f, 0}}}, -0.3f},
                      AxisCase{"KeyBeatsWeakerStick", {{"<Gamepad>/leftStick/x", {0.3f, 0}}, {"<Keyboard>/leftArrow", {1, 0}}}, -1.0f},
                      AxisCase{"StrongStickBeatsCancelledKeys",
                               {{"<Keyboard>/a", {1, 0}}, {"<Keyboard>/d", {1, 0}}, {"<Gamepad>/leftStick/x", {0.7f, 0}}},
                               0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMap, ValueActionsStartPerformOnChangeAndCancelAtRest) {
    std::vector<std::string> signals;
    auto s = Action("Drive").Started().Connect([&](const InputAction&) { signals.push_back("started"); });
    auto p = Action("Drive").Performed().Connect([&](const InputAction& a) { signals.push_back("performed " + std::to_string(a.ReadValue())); });
    auto c = Action("Drive").Canceled().Connect([&](const InputAction&) { signals.push_back("canceled"); });
    Frame({{"<Gamepad>/leftStick/y", {0.5f, 0}}});
    // Nothing changes in this frame, so it must add no signal. Value actions perform on a change
    // and not once per frame.
    Frame();
    Frame({{"<Gamepad>/leftStick/y", {1.0f, 0}}});
    Frame({{"<Gamepad>/leftStick/y", {0.0f, 0}}});
    // Going back to rest gives canceled without a performed for the value 0. The text form has six
    // decimals because std::to_string prints floats that way.
    EXPECT_EQ(signals, (std::vector<std::string>{"started", "performed 0.500000", "performed 1.000000", "canceled"}));
}

TEST_F(PlayerMap, AShortTapPerformsAndALongPressIsCancelled) {
    int taps = 0;
    auto connection = Action("PointerClick").Performed().Connect([&](const InputAction&) { ++taps; });
    Frame({{"<Mouse>/leftButton", {1, 0}}});
    EXPECT_TRUE(Action("PointerClick").IsInProgress());
    Frame({}, 0.1);
    Frame({{"<Mouse>/leftButton", {0, 0}}}, 0.05);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(Action("PointerClick").WasPerformedThisFrame());

    Frame({{"<Mouse>/leftButton", {1, 0}}});
    Frame({}, 0.15);
    Frame({}, 0.15);
    // The press has already been given up while the button is still down, so the release that
    // follows has nothing left to perform.
    EXPECT_FALSE(Action("PointerClick").IsInProgress());
    Frame({{"<Mouse>/leftButton", {0, 0}}});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(Action("PointerClick").WasPerformedThisFrame());
}

// Follows one finger through three frames. The contact starts once, stays in progress while the
// finger moves and ends on release, and the second finger's action must stay idle throughout.
TEST_F(PlayerMap, TouchContactStartsOnTheFirstFrameOfAFinger) {
    int started = 0;
    auto connection = Action("PrimaryTouchContact").Started().Connect([&](const InputAction&) { ++started; });
    Frame({{"<Touchscreen>/touch0/position", {40, 60}}, {"<Touchscreen>/touch0/press", {1, 0}}});
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Action("PrimaryFingerPosition").ReadVector2(), Vec2(40, 60));
    Frame({{"<Touchscreen>/touch0/position", {50, 60}}});
    EXPECT_TRUE(Action("PrimaryTouchContact").IsInProgress());
    // Look receives the finger's movement since the last frame, 50 - 40 = 10 in x, and not its
    // position.
    EXPECT_EQ(Action("Look").ReadVector2(), Vec2(10, 0));
    Frame({{"<Touchscreen>/touch0/press", {0, 0}}});
    EXPECT_FALSE(Action("PrimaryTouchContact").IsInProgress());
    EXPECT_FALSE(Action("SecondaryTouchContact").IsInProgress());
}

// Unlike Drive, this action performs for the return to zero too. The notch and the fall back make
// two signals, and the third frame brings no change and adds none.
TEST_F(PlayerMap, AWheelNotchPassesThroughAndFallsBackToZero) {
    int performed = 0;
    auto connection = Action("Zoom").Performed().Connect([&](const InputAction&) { ++performed; });
    Frame({{"<Mouse>/scroll/y", {1, 0}}});
    EXPECT_FLOAT_EQ(Action("Zoom").ReadValue(), 1.0f);
    // The wheel is not written again and still drops to 0, because scrolling lasts a single frame,
    // unlike a held key.
    Frame();
    EXPECT_FLOAT_EQ(Action("Zoom").ReadValue(), 0.0f);
    Frame();
    EXPECT_EQ(performed, 2);
}

TEST_F(PlayerMap, ReleasingTheAdKeyCancelsBoostAd) {
    int canceled = 0;
    auto connection = Action("BoostAd").Canceled().Connect([&](const InputAction&) { ++canceled; });
    Frame({{"<Keyboard>/alt", {1, 0}}});
    Frame({{"<Keyboard>/alt", {0, 0}}});
    EXPECT_EQ(canceled, 1);
}

TEST_F(PlayerMap, DisabledMapsReportNothingAndAButtonHeldAtEnableWaitsForRelease) {
    asset_->Disable();
    // The keys still reach the devices while the asset is disabled, which is how both come to be
    // held at the moment it is enabled again.
    Frame({{"<Keyboard>/space", {1, 0}}, {"<Keyboard>/w", {1, 0}}});
    EXPECT_FALSE(Action("Brake").IsInProgress());
    EXPECT_FALSE(Action("Drive").IsInProgress());

    asset_->Enable();
    Frame();
    EXPECT_FALSE(Action("Brake").IsInProgress());
    EXPECT_FLOAT_EQ(Action("Drive").ReadValue(), 1.0f);  // value actions check their state at enable
    // Brake needs a release followed by a fresh press. Without this wait, a key held while a menu
    // closes would trigger the action as soon as the map is enabled.
    Frame({{"<Keyboard>/space", {0, 0}}});
    Frame({{"<Keyboard>/space", {1, 0}}});
    EXPECT_TRUE(Action("Brake").WasPerformedThisFrame());
}

TEST_F(PlayerMap, DisablingAnActionInProgressCancelsIt) {
    int canceled = 0;
    auto connection = Action("Boost").Canceled().Connect([&](const InputAction&) { ++canceled; });
    Frame({{"<Keyboard>/ctrl", {1, 0}}});
    ASSERT_TRUE(Action("Boost").IsInProgress());
    Action("Boost").Disable();
    // Checked without another frame: disabling sends the canceled signal at once, so a handler can
    // undo its work right there.
    EXPECT_EQ(canceled, 1);
    EXPECT_FALSE(Action("Boost").IsInProgress());
}

// Both assets share one parsed definition but keep their own state, so destroying one must not
// disturb the other.
TEST(InputActions, TwoAssetsFromOneDefinitionRunApart) {
    InputSystem input;
    const auto definition = InputActionLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/input/GameControls.json");
    InputActionAsset first(definition, input);
    auto second = std::make_unique<InputActionAsset>(definition, input);
    first.Enable();
    second->Enable();
    second.reset();  // a disposed controller's asset stops following the updates
    input.BeginFrame();
    input.GetKeyboard().Press(SDL_SCANCODE_TAB);
    input.Update(0.0);
    EXPECT_TRUE(first.FindAction("Player/Pause")->Triggered());
}

// The handler destroys the asset in the middle of the update that is calling it. Update has to
// survive that, and the later update must not reach the destroyed actions.
TEST(InputActions, AHandlerMayDestroyTheAssetFromInsideItsSignal) {
    InputSystem input;
    auto asset = InputActionAsset::Load(std::string(CP_ASSETS_DIR) + "/input/GameControls.json", input);
    asset->Enable();
    int pauses = 0;
    auto connection = asset->FindAction("Pause")->Started().Connect([&](const InputAction&) {
        ++pauses;
        asset.reset();
    });
    input.GetKeyboard().Press(SDL_SCANCODE_P);
    // A second key is down in the same update, so the asset disappears while more than one of its
    // actions may have work to do.
    input.GetKeyboard().Press(SDL_SCANCODE_SPACE);
    input.Update(0.0);
    // Runs one more frame without an asset. The counter staying at 1 shows that nothing is still
    // following the input system.
    input.BeginFrame();
    input.Update(0.1);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(asset, nullptr);
}

// Up and right together give (1, 1) with length 1.414; dividing by it gives about 0.707 on each
// axis, so diagonal movement is no faster than straight movement.
TEST(InputActions, A2DVectorCompositeIsNormalised) {
    InputSystem input;
    const auto definition = InputActionLoader::FromText(R"({"name":"t","maps":[{"name":"m","actions":[
        {"name":"Move","type":"Value","bindings":[{"composite":"2DVector","parts":[
          {"part":"up","path":"<Keyboard>/w"},{"part":"down","path":"<Keyboard>/s"},
          {"part":"left","path":"<Keyboard>/a"},{"part":"right","path":"<Keyboard>/d"}]}]}]}]})",
                                                        "inline");
    InputActionAsset asset(definition, input);
    asset.Enable();
    input.GetKeyboard().Press(SDL_SCANCODE_W);
    input.GetKeyboard().Press(SDL_SCANCODE_D);
    input.Update(0.0);
    const Vec2 move = asset.FindAction("Move")->ReadVector2();
    EXPECT_NEAR(move.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(move.y, 0.70710678f, 1e-5f);
}

// The message is matched as a part of the error text, so a case states only the piece that matters
// to it.
struct BadAssetCase {
    const char* name;
    const char* json;
    const char* message;
};

class InputActionLoaderRefuses : public ::testing::TestWithParam<BadAssetCase> {};

TEST_P(InputActionLoaderRefuses, NamingTheSourceAndTheEntry) {
    try {
        InputActionLoader::FromText(GetParam().json, "bad.json");
        // Reached only if the loader accepted the text. An exception of another type would pass by
        // the handler below and fail the test as well.
        FAIL() << "accepted";
    } catch (const InputActionError& error) {
        const std::string text = error.what();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // text begins with the source name.
        EXPECT_EQ(text.rfind("bad.json: ", 0), 0u) << text;
        EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
    }
}

// Positions in the messages count from zero, so bindings[1] is the second binding. The value 1e999
// follows JSON syntax but is too large for a double, and is reported like malformed text. The part
// "up" belongs to the 2DVector composite and is therefore unknown to 1DAxis.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputActionLoaderRefuses,
    ::testing::Values(
        BadAssetCase{"NotJson", "{", "not valid JSON"},
        BadAssetCase{"NumberTooLarge", R"({"name":"t","maps":[],"version":1e999})", "not valid JSON"},
        BadAssetCase{"NoMaps", R"({"name":"a"})", "root: \"maps\""},
        BadAssetCase{"BadType", R"({"name":"a","maps":[{"name":"m","actions":[{"name":"X","type":"Stick"}]}]})",
                     "maps[0].actions[0] (\"X\"): \"type\""},
        BadAssetCase{"BadPath",
                     R"({"name":"a","maps":[{"name":"m","actions":[{"name":"X","type":"Button","bindings":[{"path":"<Keyboard>/w"},{"path":"<Keyboard>/nokey"}]}]}]})",
                     "maps[0].actions[0].bindings[1].path: control path \"<Keyboard>/nokey\""},
        BadAssetCase{"BadPart",
                     R"({"name":"a","maps":[{"name":"m","actions":[{"name":"X","type":"Value","bindings":[{"composite":"1DAxis","parts":[{"part":"up","path":"<Keyboard>/w"}]}]}]}]})",
                     "bindings[0].parts[0]: unknown part \"up\""},
        BadAssetCase{"BadInteraction",
                     R"({"name":"a","maps":[{"name":"m","actions":[{"name":"X","type":"Button","interactions":"Hold"}]}]})",
                     "unknown interaction \"Hold\""},
        BadAssetCase{"DuplicateAction",
                     R"({"name":"a","maps":[{"name":"m","actions":[{"name":"X","type":"Button"},{"name":"X","type":"Button"}]}]})",
                     "duplicate action \"X\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputActionLoader, AMissingFileIsNamed) {
    try {
        InputActionLoader::LoadFile("/nonexistent/controls.json");
        FAIL() << "accepted";
    } catch (const InputActionError& error) {
        // A game has several asset files, so the message has to contain the full path that could
        // not be read.
        EXPECT_NE(std::string(error.what()).find("/nonexistent/controls.json"), std::string::npos);
    }
}

TEST(InputActionLoader, ReadsTapParameters) {
    // The raw string needs the js delimiter because the Tap parameters end in a bracket and a
    // quote, which would close a plain raw string early.
    const auto definition = InputActionLoader::FromText(
        R"js({"name":"a","maps":[{"name":"m","actions":[{"name":"X","type":"Button","interactions":"Tap(duration=0.35,pressPoint=0.6)"}]}]})js",
        "inline");
    const InteractionDefinition& tap = definition.maps[0].actions[0].interaction;
    EXPECT_EQ(tap.kind, InteractionKind::Tap);
    // The parameter is called duration in the JSON text and is stored as tapTime.
    EXPECT_FLOAT_EQ(tap.tapTime, 0.35f);
    EXPECT_FLOAT_EQ(tap.pressPoint, 0.6f);
}

}  // namespace
}  // namespace engine::input
