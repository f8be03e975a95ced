/*
 * Plays whole matches in the headless game and judges them by the text they log. RunSumo fixes the
 * scene and the length of 150, and RunSeeds repeats it for 20 seeds. EndLine and Eliminations then
 * cut out the parts that the tests compare. Runs that are compared with each other get separate
 * data directories, so that files left by one cannot change another.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;
using e2e::EndLine;

std::string RunSumo(int seed, const std::string& script, const fs::path& dataDir) {
    return e2e::RunHeadless({"mode_sumo", seed, script, 150, dataDir});
}

// The end line's eliminations, "[...]".
std::string Eliminations(const std::string& output) {
    // The inner search moves the start to the match's end line. Without such a line it gives npos,
    // the outer search then finds nothing, and the result is empty.
    const auto start = output.find("eliminations [", output.find("Match ended: "));
    if (start == std::string::npos) return {};
    // With no closing bracket the length wraps to a huge count, and substr takes the rest of the
    // text.
    return output.substr(start, output.find(']', start) - start + 1);
}

// 20 seeded matches.
std::vector<std::string> RunSeeds(const std::string& script, const fs::path& dir) {
    return e2e::PlaySeeds(20, [&script, &dir](int seed) { return RunSumo(seed, script, dir / std::to_string(seed)); });
}

TEST(SumoRun, ASeededMatchEndsTheSameWayEveryTimeAtItsPinnedHash) {
    const fs::path dir = fs::path(CP_TEST_BINARY_DIR) / "sumo_run";
    const std::string first = RunSumo(4, "sumo_circles.json", dir / "a");
    const std::string second = RunSumo(4, "sumo_circles.json", dir / "b");
    ASSERT_EQ(first.find("EXIT STATUS NOT 0"), std::string::npos) << first;
    // Two empty end lines would compare equal below, so a run without an end must stop the test
    // here.
    ASSERT_FALSE(EndLine(first).empty()) << first;
    EXPECT_EQ(EndLine(first), EndLine(second));
    EXPECT_EQ(Eliminations(first), Eliminations(second));
    EXPECT_NE(first.find("Sumo round 1 starts"), std::string::npos);
    EXPECT_NE(first.find("simulated s per wall s, eliminations ["), std::string::npos) << first;
    // Moves on purpose whenever the match's rules, data or physics change.
    EXPECT_EQ(EndLine(first), "Match ended: defeat, end-state hash 5759600edd083648") << first;
}

TEST(SumoRun, OverTwentySeedsBotsGoOutAndTheSurvivorsDiffer) {
    const std::vector<std::string> outputs = RunSeeds("sumo_circles.json", fs::path(CP_TEST_BINARY_DIR) / "sumo_circles");
    int withBotsOut = 0;
    std::set<std::string> endings;
    for (const std::string& output : outputs) {
        ASSERT_FALSE(EndLine(output).empty()) << output;
        const std::string out = Eliminations(output);
        withBotsOut += out.find("car ") != std::string::npos ? 1 : 0;
        // The set drops repeats: 15 entries from 20 matches allow at most 5 lists that were seen
        // before.
        endings.insert(out);
    }
    EXPECT_GE(withBotsOut, 8);        // pushed off or left outside the zone
    EXPECT_GE(endings.size(), 15u);   // who goes out, and when, differs
}

TEST(SumoRun, APlayerWhoHoldsTheCentreSometimesWinsAndSometimesLoses) {
    const std::vector<std::string> outputs = RunSeeds("sumo_centre.json", fs::path(CP_TEST_BINARY_DIR) / "sumo_centre");
    int victories = 0;
    int defeats = 0;
    for (const std::string& output : outputs) {
        victories += output.find("Match ended: victory") != std::string::npos ? 1 : 0;
        defeats += output.find("Match ended: defeat") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(victories, 1);
    EXPECT_GE(defeats, 1);
    // A match that logs no result adds to neither counter, so one unfinished match gives 19 and
    // fails.
    EXPECT_EQ(victories + defeats, 20);
}

TEST(FreeDriveRun, CityAndPolygonLoadAndDrive) {
    for (const char* scene : {"mode_city", "mode_polygon"}) {
        const std::string output = e2e::RunHeadless({scene, 3, "sumo_circles.json", 15, fs::path(CP_TEST_BINARY_DIR) / scene});
        EXPECT_EQ(output.find("EXIT STATUS NOT 0"), std::string::npos) << output;
        EXPECT_NE(output.find(std::string("loading scene \"") + scene + "\""), std::string::npos) << output;
        EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
        EXPECT_EQ(output.find("Match ended"), std::string::npos) << output;  // a free drive goes on
    }
}

}  // namespace
