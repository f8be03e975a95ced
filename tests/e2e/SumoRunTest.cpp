#include <cstdio>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The headless game on a scene with a scripted player; its log.
std::string RunScene(const std::string& scene, int seed, const std::string& script, double seconds,
                     const fs::path& dataDir) {
    fs::remove_all(dataDir);
    const std::string input = (fs::path(CP_ASSETS_DIR) / "input" / "scripts" / script).string();
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + CP_GAME_BINARY + " --headless --scene " + scene +
                                " --seconds " + std::to_string(seconds) + " --seed " + std::to_string(seed) +
                                " --input " + input + " --data-dir " + dataDir.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    output += pclose(pipe) == 0 ? "" : "\nEXIT STATUS NOT 0";
    return output;
}

std::string RunSumo(int seed, const std::string& script, const fs::path& dataDir) {
    return RunScene("mode_sumo", seed, script, 150, dataDir);
}

// "Match ended: <result>, end-state hash <hash>"
std::string EndLine(const std::string& output) {
    const auto start = output.find("Match ended: ");
    if (start == std::string::npos) return {};
    const auto end = output.find(", ", output.find("end-state hash", start));
    return output.substr(start, end - start);
}

// The end line's eliminations, "[...]".
std::string Eliminations(const std::string& output) {
    const auto start = output.find("eliminations [", output.find("Match ended: "));
    if (start == std::string::npos) return {};
    return output.substr(start, output.find(']', start) - start + 1);
}

// 20 seeded matches, four at a time.
std::vector<std::string> RunSeeds(const std::string& script, const fs::path& dir) {
    std::vector<std::string> outputs(20);
    for (int first = 0; first < 20; first += 4) {
        std::vector<std::future<std::string>> runs;
        for (int seed = first + 1; seed <= first + 4; ++seed) {
            runs.push_back(std::async(std::launch::async, [seed, &script, &dir] {
                return RunSumo(seed, script, dir / std::to_string(seed));
            }));
        }
        for (int i = 0; i < 4; ++i) outputs[static_cast<std::size_t>(first + i)] = runs[static_cast<std::size_t>(i)].get();
    }
    return outputs;
}

TEST(SumoRun, ASeededMatchEndsTheSameWayEveryTimeAtItsPinnedHash) {
    const fs::path dir = fs::path(CP_TEST_BINARY_DIR) / "sumo_run";
    const std::string first = RunSumo(4, "sumo_circles.json", dir / "a");
    const std::string second = RunSumo(4, "sumo_circles.json", dir / "b");
    ASSERT_EQ(first.find("EXIT STATUS NOT 0"), std::string::npos) << first;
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
    EXPECT_EQ(victories + defeats, 20);
}

TEST(FreeDriveRun, CityAndPolygonLoadAndDrive) {
    for (const char* scene : {"mode_city", "mode_polygon"}) {
        const std::string output = RunScene(scene, 3, "sumo_circles.json", 15, fs::path(CP_TEST_BINARY_DIR) / scene);
        EXPECT_EQ(output.find("EXIT STATUS NOT 0"), std::string::npos) << output;
        EXPECT_NE(output.find(std::string("loading scene \"") + scene + "\""), std::string::npos) << output;
        EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
        EXPECT_EQ(output.find("Match ended"), std::string::npos) << output;  // a free drive goes on
    }
}

}  // namespace
