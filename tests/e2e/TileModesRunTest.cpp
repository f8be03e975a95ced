#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;
using e2e::EndLine;

// The headless game on one of the tile scenes with a scripted human; its log.
std::string RunGame(const std::string& scene, const std::string& script, int seed, int seconds, const fs::path& dataDir) {
    return e2e::RunHeadless({scene, seed, script, static_cast<double>(seconds), dataDir});
}

// The whole number right after `text`, or -1.
int NumberAfter(const std::string& output, const std::string& text) {
    const auto at = output.find(text);
    if (at == std::string::npos) return -1;
    return std::atoi(output.c_str() + at + text.size());
}

int Count(const std::string& output, const std::string& text) {
    int n = 0;
    for (auto at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
    return n;
}

struct ModeRun {
    const char* name;
    const char* scene;
    const char* script;  // empty: no input at all
    int seed;
    int seconds;
    // The end of the seed in this build: a changed simulation changes it, on purpose.
    const char* pinnedEnd;
};

class TileModeRun : public ::testing::TestWithParam<ModeRun> {};

TEST_P(TileModeRun, ASeededMatchEndsWithAResultAndTheSameSeedGivesTheSameEnd) {
    const ModeRun& mode = GetParam();
    const fs::path dir = fs::path(CP_TEST_BINARY_DIR) / "tile_modes" / mode.name;
    const std::string first = RunGame(mode.scene, mode.script, mode.seed, mode.seconds, dir / "a");
    const std::string second = RunGame(mode.scene, mode.script, mode.seed, mode.seconds, dir / "b");
    ASSERT_EQ(first.find("EXIT STATUS NOT 0"), std::string::npos) << first;
    ASSERT_EQ(first.find("refused"), std::string::npos) << first;
    ASSERT_FALSE(EndLine(first).empty()) << first;
    EXPECT_EQ(EndLine(first), EndLine(second));
    EXPECT_EQ(EndLine(first), mode.pinnedEnd);
    EXPECT_NE(EndLine(RunGame(mode.scene, mode.script, mode.seed + 1, mode.seconds, dir / "c")), EndLine(first));
}

// Per mode a win, driven by a recorded play of the soak's reasonable pilot (`carparty_soak
// --record-input`), and a loss with no input at all (the car left standing, the hunter left
// hovering).
INSTANTIATE_TEST_SUITE_P(
    Modes, TileModeRun,
    ::testing::Values(
        ModeRun{"HexagonWin", "mode_hexagon", "hexagon_drive.json", 28, 90, "Match ended: victory, end-state hash 165bbe26bfe50db9"},
        ModeRun{"HexagonLoss", "mode_hexagon", "", 7, 60, "Match ended: defeat, end-state hash 3773b79df9b81749"},
        ModeRun{"HunterWin", "mode_hunter", "hunter_hunt.json", 20, 90, "Match ended: victory, end-state hash 3ffc60ac9c2d0af6"},
        ModeRun{"HunterLoss", "mode_hunter", "", 7, 90, "Match ended: defeat, end-state hash 87db925fd58e89c8"},
        ModeRun{"PreyWin", "mode_prey", "prey_run.json", 24, 90, "Match ended: victory, end-state hash 9846b21b48d1f5f6"},
        ModeRun{"PreyLoss", "mode_prey", "", 7, 90, "Match ended: defeat, end-state hash b6e7471228d3ddf4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TileModeRun, HexagonBotsJumpTheGapsTheTilesLeave) {
    const std::string log = RunGame("mode_hexagon", "hexagon_drive.json", 28, 30, fs::path(CP_TEST_BINARY_DIR) / "tile_modes" / "jumps");
    EXPECT_GT(Count(log, "jumps a gap"), 0) << log;
    EXPECT_EQ(log.find("Hexagon arena: 6 rings, 91 tiles") != std::string::npos, true) << log;
    // One ring a round, from the outside: the first has gone for good by then.
    EXPECT_NE(log.find("Hexagon ring 1 of 6 is gone"), std::string::npos) << log;
}

TEST(TileModeRun, HunterBombsBreakTheFloorLeaveCratersAndThePoolStaysSmall) {
    const std::string log =
        RunGame("mode_hunter", "hunter_bombing.json", 3, 120, fs::path(CP_TEST_BINARY_DIR) / "tile_modes" / "craters");
    EXPECT_GT(Count(log, "Bomb crater at"), 10) << log;
    const int bombs = NumberAfter(log, "Bomb pool at the match end: ");
    const int drops = NumberAfter(log, " bombs for ");
    ASSERT_GT(bombs, 0) << log;
    // Reused: no more bombs than can be out at once (lifetime 10 s over a reload of 1 s or more).
    EXPECT_LE(bombs, 11);
    EXPECT_GT(drops, 20);
}

TEST(TileModeRun, PreyBotsReplanAroundCratersAfterEachBlast) {
    const std::string log = RunGame("mode_prey", "sumo_circles.json", 7, 120, fs::path(CP_TEST_BINARY_DIR) / "tile_modes" / "replan");
    EXPECT_GT(Count(log, "Bomb crater at"), 0) << log;
    EXPECT_NE(log.find("path replanned after a blast"), std::string::npos) << log;
}

}  // namespace
