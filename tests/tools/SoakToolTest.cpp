/*
 * Tests the parts of the soak tool that need no running match: the report, the command line and
 * match plan, the scene list, the search for sanitizer output and the pilot's decisions. Report
 * rows and pilot views are built by hand with round numbers, so that expected figures can be
 * worked out on paper. The scene list test writes its own small files first and then checks the
 * tool's real list against the shipped scenes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/soak/ReasonablePilot.h"
#include "tools/soak/SoakOptions.h"
#include "tools/soak/SoakReport.h"
#include "tools/soak/SoakRunner.h"

namespace {

namespace fs = std::filesystem;
using namespace tools::soak;

// Simulated time is one second longer than the match and wall time is always 1 s, which gives the
// totals below simple sums.
MatchResultRow Row(const std::string& scene, PilotKind pilot, MatchOutcome outcome, double seconds) {
    MatchResultRow row;
    row.spec.scene = scene;
    row.spec.pilot = pilot;
    row.record.outcome = outcome;
    row.record.matchSeconds = seconds;
    row.record.simulatedSeconds = seconds + 1.0;
    row.record.wallSeconds = 1.0;
    return row;
}

TEST(SoakReport, CountsOutcomesPerSceneAndPilotAndTakesTheMedianOfFinishedMatchesOnly) {
    std::vector<MatchResultRow> rows{
        Row("mode_sumo", PilotKind::Random, MatchOutcome::Victory, 40.0),
        Row("mode_sumo", PilotKind::Idle, MatchOutcome::Defeat, 10.0),
        Row("mode_sumo", PilotKind::Random, MatchOutcome::Defeat, 30.0),
        Row("mode_sumo", PilotKind::Random, MatchOutcome::TimeOut, 600.0),
        Row("practice_arena", PilotKind::Random, MatchOutcome::Crash, 5.0),
    };
    // Set on the row that also crashed: the crash and the sanitizer report count separately, so
    // this one match makes two faults in the total.
    rows[4].sanitizerReport = true;
    rows[1].peakRssKilobytes = 900;
    // The groups come out as mode_sumo, its random and idle pilots, practice_arena and its random
    // pilot. A scene's own row has an empty pilot name.
    const SoakReport report(rows);
    // Scene rows, each followed by its pilots, in the order they first appear.
    ASSERT_EQ(report.Groups().size(), 5u);
    EXPECT_EQ(report.Groups()[3].scene, "practice_arena");
    EXPECT_EQ(report.Groups()[3].pilot, "");
    const SoakFigures& sumo = report.Groups()[0].figures;
    EXPECT_EQ(report.Groups()[0].scene, "mode_sumo");
    EXPECT_EQ(sumo.matches, 4);
    EXPECT_EQ(sumo.victories, 1);
    EXPECT_EQ(sumo.defeats, 2);
    EXPECT_EQ(sumo.timeOuts, 1);
    // Of 40, 10, 30 and the timed-out 600, the last is left out, and the middle of 10, 30, 40 is
    // 30.
    EXPECT_DOUBLE_EQ(sumo.medianMatchSeconds, 30.0);   // the time-out is no match length
    EXPECT_DOUBLE_EQ(sumo.longestMatchSeconds, 40.0);
    EXPECT_EQ(sumo.peakRssKilobytes, 900);
    // Defeats and time-outs are ordinary outcomes, not faults.
    EXPECT_EQ(sumo.Faults(), 0);
    const SoakFigures& randomSumo = report.Groups()[1].figures;
    EXPECT_EQ(report.Groups()[1].pilot, "random");
    // The random pilot finished matches of 40 and 30 seconds, so the median is (40 + 30) / 2 = 35.
    EXPECT_DOUBLE_EQ(randomSumo.medianMatchSeconds, 35.0);  // even count: the middle two
    EXPECT_EQ(report.Total().crashes, 1);
    EXPECT_EQ(report.Total().sanitizerReports, 1);
    EXPECT_EQ(report.Total().Faults(), 2);
    // Match seconds add up to 685, plus one extra second for each of five rows, over five wall
    // seconds: 138.
    EXPECT_DOUBLE_EQ(report.Total().SimulatedPerWallSecond(), (685.0 + 5.0) / 5.0);
}

TEST(SoakOptions, DealsMatchesOverScenesAndPilotsWithSeedsCountingUp) {
    const char* argv[] = {"soak", "--matches", "7", "--scenes", "a,b", "--pilots", "idle,reasonable", "--seed", "10"};
    const SoakOptionsResult parsed = ParseSoakOptions(9, argv, "unused.json");
    ASSERT_TRUE(parsed.options) << parsed.error;
    // Two scenes and two pilots make four pairs. Seven matches give three pairs two matches and
    // leave one for scene b with the reasonable pilot. Seeds run from 10 to 16, one per match.
    const auto specs = PlanMatches(*parsed.options);
    ASSERT_EQ(specs.size(), 7u);
    std::map<std::pair<std::string, PilotKind>, int> counts;
    for (const MatchSpec& spec : specs) ++counts[{spec.scene, spec.pilot}];
    EXPECT_EQ(counts.size(), 4u);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((counts[{"a", PilotKind::Idle}]), 2);
    EXPECT_EQ((counts[{"b", PilotKind::Reasonable}]), 1);
    EXPECT_EQ(specs.front().seed, 10u);
    EXPECT_EQ(specs.back().seed, 16u);
}

TEST(SoakOptions, RefusesBadValuesWithTheOptionNamed) {
    const std::vector<std::vector<const char*>> cases{
        {"soak", "--matches", "0"}, {"soak", "--matches", "x"}, {"soak", "--pilots", "robot"},
        {"soak", "--jobs"},         {"soak", "--what", "1"},    {"soak", "--max-match-seconds", "-3"}};
    // The second argument is the option at fault in each case, including "--jobs" with its value
    // missing, and the error text must contain it.
    for (const auto& args : cases) {
        const SoakOptionsResult parsed = ParseSoakOptions(static_cast<int>(args.size()), args.data(), "x.json");
        EXPECT_FALSE(parsed.options) << args[1];
        EXPECT_NE(parsed.error.find(args[1]), std::string::npos) << parsed.error;
    }
}

TEST(SoakOptions, SceneListFileGivesTheScenesOrAnErrorNamingTheFile) {
    const fs::path dir = fs::path(CP_TEST_BINARY_DIR) / "soak_scene_lists";
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before it is loaded below.
    std::ofstream(dir / "good.json")
        << R"({"scenes": ["practice_arena", {"scene": "mode_sumo", "safeArea": "Zone"},
                          {"scene": "mode_hunter", "craft": "Craft", "threat": "Hunter", "fallingFloor": true}]})";
    std::ofstream(dir / "bad.json") << R"({"scenes": [3]})";
    const SceneList good = LoadSceneList(dir / "good.json");
    EXPECT_EQ(good.scenes, (std::vector<std::string>{"practice_arena", "mode_sumo", "mode_hunter"}));
    // A scene given as a plain string gets no hints entry at all, so callers have to look it up
    // with care; at() would throw.
    EXPECT_EQ(good.hints.count("practice_arena"), 0u);
    EXPECT_EQ(good.hints.at("mode_sumo").safeArea, "Zone");
    const SceneHints& hunter = good.hints.at("mode_hunter");
    EXPECT_EQ(hunter.craft, "Craft");
    EXPECT_EQ(hunter.threat, "Hunter");
    EXPECT_TRUE(hunter.fallingFloor);
    EXPECT_FALSE(good.hints.at("mode_sumo").fallingFloor);
    // One file has a number where a scene belongs, the other does not exist. Both must end in a
    // runtime_error that names the file.
    for (const char* name : {"bad.json", "missing.json"}) {
        try {
            LoadSceneList(dir / name);
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos);
        }
    }
    // The tool's own list names scenes that exist.
    for (const std::string& scene : LoadSceneList(fs::path(CP_ASSETS_DIR).parent_path() / "tools/soak/scenes.json").scenes) {
        EXPECT_TRUE(fs::exists(fs::path(CP_ASSETS_DIR) / "scenes" / (scene + ".json"))) << scene;
    }
}

TEST(SoakRunner, RecognisesEverySanitizerReport) {
    EXPECT_TRUE(HasSanitizerReport("==1==ERROR: AddressSanitizer: heap-use-after-free"));
    EXPECT_TRUE(HasSanitizerReport("==1==ERROR: LeakSanitizer: detected memory leaks"));
    // UndefinedBehaviorSanitizer lines do not name their tool, so "runtime error" has to be
    // recognised as well.
    EXPECT_TRUE(HasSanitizerReport("x.cpp:3:5: runtime error: signed integer overflow"));
    EXPECT_FALSE(HasSanitizerReport("[info] Match ended: victory"));
}

// A square platform 10 m wide around the origin.
PilotView OnPlatform(engine::Vec3 position, engine::Vec3 forward) {
    PilotView view;
    view.hasCar = true;
    view.position = position;
    view.forward = forward;
    // Forward turned a quarter to the right in the ground plane: facing +z gives +x, and facing +x
    // gives -z.
    view.right = {forward.z, 0.0f, -forward.x};
    view.speed = 8.0f;
    view.seconds = 10.0;
    // Height is ignored, and a point exactly 5 m out already counts as off the platform.
    view.groundAt = [](const engine::Vec3& p) { return std::abs(p.x) < 5.0f && std::abs(p.z) < 5.0f; };
    return view;
}

TEST(ReasonablePilot, HeadsForTheOtherCarsAndTurnsAwayFromAnEdge) {
    {
        ReasonablePilot pilot;
        PilotView view = OnPlatform({0, 0, -2}, {0, 0, 1});
        // Seen from the car at z = -2 this is 2 m to the right and 3 m ahead, so the steering must
        // be positive.
        view.opponents = {{2.0f, 0.0f, 1.0f}};  // ahead and to the right
        const PilotControls c = pilot.Decide(view, 1.0 / 60.0);
        EXPECT_GT(c.steer, 0.0f);
        EXPECT_GT(c.throttle, 0.0f);
    }
    {
        ReasonablePilot pilot;
        // Near the right edge, driving at it with the only other car beyond it.
        PilotView view = OnPlatform({3.5f, 0, 0}, {1, 0, 0});
        // The car is 1.5 m from the edge at x = 5 and its target lies far beyond it, so heading
        // for opponents would mean driving off. Both sides are equally open, so the test accepts a
        // turn either way and only rules out going straight.
        view.opponents = {{20.0f, 0.0f, 0.0f}};
        const PilotControls c = pilot.Decide(view, 1.0 / 60.0);
        EXPECT_NE(c.steer, 0.0f);
        EXPECT_LT(c.throttle, 1.0f);  // brakes or crawls at an edge
    }
}

}  // namespace
