#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The headless game on the Sumo scene, the player driving in circles; its log.
std::string RunSumo(int seed, const fs::path& dataDir) {
    fs::remove_all(dataDir);
    const std::string script = (fs::path(CP_ASSETS_DIR) / "input" / "scripts" / "sumo_circles.json").string();
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + CP_GAME_BINARY +
                                " --headless --scene mode_sumo --seconds 150 --seed " + std::to_string(seed) +
                                " --input " + script + " --data-dir " + dataDir.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    output += pclose(pipe) == 0 ? "" : "\nEXIT STATUS NOT 0";
    return output;
}

std::string EndLine(const std::string& output) {
    const auto start = output.find("Match ended: ");
    if (start == std::string::npos) return {};
    const auto end = output.find(", ", output.find("end-state hash", start));
    return output.substr(start, end - start);
}

TEST(SumoRun, AMatchAgainstFiveBotsEndsWithEliminationsAndTheSameSeedGivesTheSameEnd) {
    const fs::path dir = fs::path(CP_TEST_BINARY_DIR) / "sumo_run";
    const std::string first = RunSumo(4, dir / "a");
    const std::string second = RunSumo(4, dir / "b");
    ASSERT_EQ(first.find("EXIT STATUS NOT 0"), std::string::npos) << first;
    ASSERT_FALSE(EndLine(first).empty()) << first;
    EXPECT_EQ(EndLine(first), EndLine(second));
    EXPECT_NE(first.find("Sumo round 1 starts"), std::string::npos);
    EXPECT_NE(first.find("Eliminated: bot '"), std::string::npos) << first;  // bots go out too
    EXPECT_NE(first.find("by damage"), std::string::npos) << first;          // by the zone
    const std::string other = RunSumo(2, dir / "c");
    EXPECT_NE(EndLine(other), EndLine(first));
}

}  // namespace
