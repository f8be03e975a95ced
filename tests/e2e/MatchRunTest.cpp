/*
 * Plays a scripted practice match frame by frame and samples the car, camera and match state on
 * the way, then compares the results with the models and the saved file. Other tests replay the
 * match with the same seed, go from the menu into a match and back, and read the binary's log. The
 * in-process tests hold the launched game themselves and look services up through the current
 * scene's container.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameLauncher.h"
#include "core/currency/CurrencyModel.h"
#include "core/participants/PlayersModel.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/scopes/InstallerLifetimeScope.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "core/stats/CoreLoopModel.h"
#include "core/stats/GameStatsModel.h"
#include "engine/host/EngineHost.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "gameplay/match/MatchEndReporter.h"
#include "tests/e2e/InProcessGameTest.h"

namespace {

namespace fs = std::filesystem;
using core::state::MatchState;

// The car leaves layer 8 for 11 while it is a ghost, and the trace watches for both changes.
constexpr int kGhostLayer = 11;
constexpr int kPlayerLayer = 8;
constexpr float kReward = 300.0f;  // practice_arena's MaximumCurrencyReward

std::string Script() { return (fs::path(CP_ASSETS_DIR) / "input" / "scripts" / "practice_arena_win.json").string(); }

// Launch returns the game to the test instead of filling the base's game_, which stays null here.
// Base helpers that go through Host() must therefore not be used in these tests.
class MatchRunTest : public e2e::InProcessGameTest {
protected:
    MatchRunTest() : InProcessGameTest("match_") {}

    std::unique_ptr<app::GameLauncher> Launch(const std::string& scene, const std::string& script) {
        app::LaunchOptions options;
        options.headless = true;
        options.scene = scene;
        options.dataDir = dataDir_.string();
        // The fixed seed makes two launches with the same script comparable.
        options.seed = 7;
        options.inputScript = script;
        app::GameLauncher::Failure failure;
        auto game = app::GameLauncher::Create(options, failure);
        EXPECT_TRUE(game) << failure.message;
        return game;
    }

    // Hides the base version, which would look through the null game_.
    static std::shared_ptr<engine::di::LifetimeScope> SceneScope(app::GameLauncher& game) {
        engine::scene::GameObject* object = game.Host().Scene().Find("SceneScope");
        auto* scope = object != nullptr ? object->GetComponent<core::scopes::InstallerLifetimeScope>() : nullptr;
        return scope != nullptr ? scope->Container() : nullptr;
    }

    // What the scripted match went through, sampled every frame.
    struct Trace {
        // These three flags are set once and never cleared, since each condition may hold for only
        // part of the match.
        bool fell = false;
        bool ghostSeen = false;
        bool layerBackAfterGhost = false;
        MatchState endState = MatchState::None;
        // Negative means not sampled yet.
        float balanceAtStart = -1.0f;
        // Filled in only when the match reaches its results.
        std::uint64_t hash = 0;
        bool reported = false;
        // The farthest the camera got from the car after the first second.
        float maxCameraDistance = 0.0f;
    };

    // Steps one frame, then samples, until the results state or the frame limit. Frames spent
    // outside the match scene are skipped but still count towards the limit. On a timeout the
    // trace keeps the last state seen, so the caller's check of endState fails.
    Trace PlayScriptedMatch(app::GameLauncher& game, int maxFrames = 900) {
        Trace trace;
        float lastZ = 0.0f;
        for (int frame = 0; frame < maxFrames; ++frame) {
            game.Host().RunFrames(1);
            // Fetched anew every frame, because the container belongs to the scene and the scene
            // can change.
            auto scope = SceneScope(game);
            if (!scope || game.Host().Scene().ActiveSceneName() != "practice_arena") continue;
            auto players = scope->TryResolve<core::participants::PlayersModel>();
            auto state = scope->Resolve<core::state::MatchStateModel>();
            // Taken on the first sampled frame only, so the later difference is what the match
            // itself paid.
            if (trace.balanceAtStart < 0.0f) {
                trace.balanceAtStart =
                    scope->Resolve<core::currency::CurrencyModel>()->GetCurrencyAmount(core::config::CurrencyType::SoftCurrency);
            }
            // The player or its car object may not be there on a given frame; that frame then adds
            // nothing to the car samples.
            engine::scene::GameObject* car = players && players->Player() ? players->Player()->EntityView().Get() : nullptr;
            if (car != nullptr) {
                const engine::Vec3 p = car->GetTransform().Position();
                if (p.y < -1.0f) trace.fell = true;
                if (car->Layer() == kGhostLayer) trace.ghostSeen = true;
                // Needs the ghost layer first, so the layer the car starts on does not count: the
                // sequence must be 8, 11, 8.
                if (trace.ghostSeen && car->Layer() == kPlayerLayer) trace.layerBackAfterGhost = true;
                lastZ = p.z;
                engine::scene::GameObject* camera = game.Host().Scene().Find("CameraRig");
                // Leaves out the opening frames, while the camera settles, and the fall, where the
                // car drops below -1.
                if (camera != nullptr && frame > 60 && p.y > -1.0f) {
                    const float distance = (camera->GetTransform().Position() - p).Length();
                    trace.maxCameraDistance = std::max(trace.maxCameraDistance, distance);
                }
            }
            trace.endState = state->State();
            if (trace.endState == MatchState::MatchResults) {
                // Read in the first frame that shows the results, so the report must already be
                // made by then.
                auto reporter = scope->Resolve<gameplay::match::MatchEndReporter>();
                trace.reported = reporter->Reported();
                trace.hash = reporter->EndStateHash();
                break;
            }
        }
        (void)lastZ;
        return trace;
    }

};

TEST_F(MatchRunTest, ScriptedPracticeMatchFallsRespawnsAsGhostAndWinsAtTheFinish) {
    // Lives outside the block so it can be compared with the saved value once the game is gone.
    float finalBalance = 0.0f;
    {
        auto game = Launch("practice_arena", Script());
        ASSERT_TRUE(game);
        const Trace trace = PlayScriptedMatch(*game);
        EXPECT_TRUE(trace.fell);
        EXPECT_TRUE(trace.ghostSeen);
        EXPECT_TRUE(trace.layerBackAfterGhost);
        EXPECT_GT(trace.maxCameraDistance, 0.0f);
        EXPECT_LT(trace.maxCameraDistance, 12.0f);  // the orbit rig keeps 6 m, give or take its lag
        ASSERT_EQ(trace.endState, MatchState::MatchResults);
        EXPECT_TRUE(trace.reported);

        auto scope = SceneScope(*game);
        EXPECT_EQ(scope->Resolve<core::state::MatchResultModel>()->Result(), core::state::MatchResult::Victory);
        auto currency = scope->Resolve<core::currency::CurrencyModel>();
        finalBalance = currency->GetCurrencyAmount(core::config::CurrencyType::SoftCurrency);
        // The balance must grow by exactly the reward: a start of 500 has to end at 800.
        EXPECT_FLOAT_EQ(finalBalance - trace.balanceAtStart, kReward);
        EXPECT_FLOAT_EQ(currency->Reward(), kReward);
        auto stats = scope->Resolve<core::stats::GameStatsModel>();
        EXPECT_EQ(stats->GamesStarted(), 1);
        EXPECT_EQ(stats->GamesPlayed(), 1);
        EXPECT_EQ(stats->Wins(), 1);
        EXPECT_EQ(stats->Losses(), 0);
        // The match was stepped by hand, so Run is called here only to end the game and give its
        // exit status.
        game->Host().RequestQuit();
        EXPECT_EQ(game->Run(), 0);
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // The fallback of -1 makes a missing key fail.
    EXPECT_FLOAT_EQ(store->GetFloat("Currency_SoftCurrency", -1.0f), finalBalance);
    // A missing record parses as an empty object, and the defaults of 0 below then fail the checks
    // instead of throwing.
    const auto stats = nlohmann::json::parse(store->GetString("GameStats", "{}"));
    EXPECT_EQ(stats.value("GamesPlayed", 0), 1);
    EXPECT_EQ(stats.value("Wins", 0), 1);
    EXPECT_EQ(stats.value("GamesStarted", 0), 1);
}

TEST_F(MatchRunTest, SameSeedAndScriptEndInTheSameState) {
    std::uint64_t first = 0;
    {
        auto game = Launch("practice_arena", Script());
        ASSERT_TRUE(game);
        const Trace trace = PlayScriptedMatch(*game);
        ASSERT_TRUE(trace.reported);
        first = trace.hash;
    }
    // The first game has been destroyed by now. Emptying the folder gives the second run the same
    // blank save, so progress left by the first cannot change the outcome.
    fs::remove_all(dataDir_);
    fs::create_directories(dataDir_);
    auto game = Launch("practice_arena", Script());
    ASSERT_TRUE(game);
    const Trace trace = PlayScriptedMatch(*game);
    ASSERT_TRUE(trace.reported);
    EXPECT_EQ(trace.hash, first);
}

TEST_F(MatchRunTest, MenuToMatchToMenuClosesTheCycleAndCountsTheStart) {
    // No scene and no script: the game takes its normal start, which must lead to the menu.
    auto game = Launch("", "");
    ASSERT_TRUE(game);
    auto runUntilScene = [&](const std::string& name) {
        // The name is tested before each step, so a scene that is already active costs no frames;
        // the limit is 600.
        for (int i = 0; i < 600 && game->Host().Scene().ActiveSceneName() != name; ++i) game->Host().RunFrames(1);
        return game->Host().Scene().ActiveSceneName() == name;
    };
    ASSERT_TRUE(runUntilScene("menu"));
    game->Host().RunFrames(2);
    auto menu = SceneScope(*game);
    ASSERT_TRUE(menu);
    auto sceneSwitch = menu->Resolve<core::sceneswitch::SceneSwitchModel>();
    // The mode is set before the request, which carries no mode of its own.
    sceneSwitch->SelectedGameMode = "practice_arena";
    sceneSwitch->RequestStartGame();
    ASSERT_TRUE(runUntilScene("practice_arena"));
    game->Host().RunFrames(10);
    // The menu's container is no use for the match, so the new scene's one is looked up.
    auto match = SceneScope(*game);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Resolve<core::state::MatchStateModel>()->State(), MatchState::Game);
    match->Resolve<core::sceneswitch::SceneSwitchModel>()->RequestGoToMainMenu();
    ASSERT_TRUE(runUntilScene("menu"));
    game->Host().RunFrames(2);
    auto scope = SceneScope(*game);
    auto loop = scope->Resolve<core::stats::CoreLoopModel>();
    EXPECT_EQ(loop->CycleId(), 1);
    EXPECT_TRUE(loop->Record().CycleStarted);
    // The match was left before its end, yet its start still counts.
    EXPECT_EQ(scope->Resolve<core::stats::GameStatsModel>()->GamesStarted(), 1);
}

TEST_F(MatchRunTest, HeadlessBinaryLogsTheEndOfTheMatchOnce) {
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + CP_GAME_BINARY +
                                " --headless --scene practice_arena --frames 700 --seed 7 --input " + Script() +
                                " --data-dir " + dataDir_.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // pclose waits for the game to exit; a status of 0 means a normal exit with code 0.
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    const auto first = output.find("Match ended: victory, end-state hash ");
    ASSERT_NE(first, std::string::npos) << output;
    // Starting one past the first hit skips it, so any further hit is a second report.
    EXPECT_EQ(output.find("Match ended:", first + 1), std::string::npos);
    // Searched from the end line on, so the speed must come after it in the log.
    EXPECT_NE(output.find("simulated s per wall s", first), std::string::npos);
}

}  // namespace
