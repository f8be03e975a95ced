#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;
using e2e::EndLine;

struct ModeRun {
    const char* scene;
    const char* script;
    int seed;
    const char* pinnedHash;  // the end-state hash of this seed
    const char* pinnedResult;  // "victory" or "defeat"
    const char* ruleLine;    // a log line only this mode's rules write
};

// The headless game on one mode's scene, the player on its scripted input; its log.
std::string RunMode(const ModeRun& mode, int seed, const fs::path& dataDir) {
    return e2e::RunHeadless({mode.scene, seed, mode.script, 400, dataDir});
}

class FreeModeRun : public ::testing::TestWithParam<ModeRun> {};

// To its end against the bots, the last car alive winning; the same seed gives the same
// end state, and this seed the pinned one.
TEST_P(FreeModeRun, PlaysToTheLastCarAliveAndTheSameSeedGivesTheSameEnd) {
    const ModeRun& mode = GetParam();
    const fs::path dir = fs::path(CP_TEST_BINARY_DIR) / "free_modes" / mode.scene;
    const std::string first = RunMode(mode, mode.seed, dir / "a");
    const std::string second = RunMode(mode, mode.seed, dir / "b");
    ASSERT_EQ(first.find("EXIT STATUS NOT 0"), std::string::npos) << first;
    ASSERT_EQ(first.find("refused"), std::string::npos) << first;
    const std::string end = EndLine(first);
    ASSERT_FALSE(end.empty()) << first;
    EXPECT_EQ(end, EndLine(second));
    EXPECT_NE(end.find(mode.pinnedHash), std::string::npos) << end;
    EXPECT_NE(end.find(mode.pinnedResult), std::string::npos) << end;
    EXPECT_NE(first.find(mode.ruleLine), std::string::npos) << first;
    EXPECT_NE(first.find("Eliminated: "), std::string::npos) << first;
}

// Over 20 seeds the player both wins and loses.
TEST_P(FreeModeRun, OverTwentySeedsThePlayerBothWinsAndLoses) {
    const ModeRun& mode = GetParam();
    const fs::path dir = fs::path(CP_TEST_BINARY_DIR) / "free_modes" / mode.scene;
    constexpr int kSeeds = 20;
    int victories = 0;
    int defeats = 0;
    for (const std::string& end : e2e::PlaySeeds(kSeeds, [&mode, &dir](int seed) {
             return EndLine(RunMode(mode, seed, dir / ("seed" + std::to_string(seed))));
         })) {
        victories += end.find("victory") != std::string::npos ? 1 : 0;
        defeats += end.find("defeat") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(victories, 0);
    EXPECT_GT(defeats, 0);
    EXPECT_EQ(victories + defeats, kSeeds);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FreeModeRun,
    ::testing::Values(ModeRun{"mode_colortiles", "colortiles_centre.json", 3, "c0b15d9e97bfb585", "defeat", "Eliminated: "},
                      ModeRun{"mode_hotpotato", "hotpotato_circles.json", 6, "f5ed7db4df370695", "defeat", "Hot potato: the bomb goes off on"},
                      ModeRun{"mode_minearena", "minearena_roam.json", 3, "b7f2ffa9df9038ac", "victory", "Mine arena: the mines speed up to"},
                      ModeRun{"mode_deathskip", "deathskip_hops.json", 9, "1c873b401e25b93b", "victory", "Death skip: the bar sweeps"}),
    [](const ::testing::TestParamInfo<ModeRun>& info) { return std::string(info.param.scene); });

}  // namespace
