/*
 * Builds a shell command for the game binary, captures its log through a pipe, and cuts the end
 * line out of such a log. A batch runner plays many seeds in parallel threads and hands the
 * results back in seed order.
 */
#include "tests/e2e/HeadlessRun.h"

#include <cstdio>
#include <future>
#include <sstream>

namespace e2e {

namespace fs = std::filesystem;

namespace {

constexpr int kGamesAtOnce = 4;

// The shortest form of the number ("150", "12.5"), as a player would type it.
std::string Number(double value) {
    // Default stream formatting drops trailing zeros: 400.0 gives "400", where std::to_string
    // would give "400.000000".
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

std::string RunHeadless(const HeadlessRun& run) {
    fs::remove_all(run.dataDir);
    std::string command = std::string("SDL_AUDIODRIVER=dummy ") + CP_GAME_BINARY + " --headless --scene " + run.scene +
                          " --seconds " + Number(run.seconds) + " --seed " + std::to_string(run.seed) +
                          " --data-dir " + run.dataDir.string();
    if (!run.script.empty()) command += " --input " + (fs::path(CP_ASSETS_DIR) / "input" / "scripts" / run.script).string();
    // popen reads stdout only, so stderr is folded into it.
    command += " 2>&1";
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
    const auto hash = output.find("end-state hash ", start);
    if (hash == std::string::npos) return {};
    // Searching from the hash skips the comma after the result. With no later comma, end is npos
    // and substr takes the rest of the log.
    const auto end = output.find(',', hash);
    return output.substr(start, end - start);
}

std::vector<std::string> PlaySeeds(int seeds, const std::function<std::string(int seed)>& play) {
    std::vector<std::string> results;
    results.reserve(static_cast<std::size_t>(seeds));
    // Ten seeds run as 1 to 4, 5 to 8, then 9 and 10; a batch starts once the one before it has
    // finished.
    for (int first = 1; first <= seeds; first += kGamesAtOnce) {
        std::vector<std::future<std::string>> games;
        for (int seed = first; seed < first + kGamesAtOnce && seed <= seeds; ++seed) {
            games.push_back(std::async(std::launch::async, play, seed));
        }
        for (auto& game : games) results.push_back(game.get());
    }
    return results;
}

}  // namespace e2e
