#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

// One run of the game binary, headless, as the command line starts it.
struct HeadlessRun {
    std::string scene;
    int seed = 0;
    std::string script;  // a file under assets/input/scripts; empty: no input at all
    double seconds = 0.0;
    std::filesystem::path dataDir;  // emptied before the run
};

// The run's log, stdout and stderr together; "\nEXIT STATUS NOT 0" ends it when the game
// failed, and it is empty when the game could not be started at all.
std::string RunHeadless(const HeadlessRun& run);

// "Match ended: <result>, end-state hash <hash>" without the speed that follows, or empty
// when the log has no end line with a hash.
std::string EndLine(const std::string& output);

// What `play(seed)` returns for seeds 1 to `seeds`, in seed order, four games at a time:
// each is its own process, and twenty in a row outlast a test's time limit on a busy machine.
std::vector<std::string> PlaySeeds(int seeds, const std::function<std::string(int seed)>& play);

}  // namespace e2e
