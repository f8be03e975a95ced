#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/soak/SoakMatch.h"

namespace tools::soak {

// One finished match as the runner saw it from outside its process.
struct MatchResultRow {
    MatchSpec spec;
    MatchRecord record;
    bool sanitizerReport = false;
    bool hang = false;         // the wall-time limit ended it
    long peakRssKilobytes = 0;
    int exitStatus = 0;        // or 128 + signal
    std::filesystem::path log; // kept only for a match that went wrong
};

struct RunnerOptions {
    int jobs = 3;
    // A match process still running after this is killed and counted as a hang, s.
    unsigned wallLimitSeconds = 600;
    std::filesystem::path workDir;
    bool keepLogs = false;
};

// Plays each match in a child process of its own, so one that crashes or trips a
// sanitizer is counted and the rest go on; at most `jobs` at once.
class SoakRunner {
public:
    explicit SoakRunner(RunnerOptions options) : options_(std::move(options)) {}

    // `progress` is called after each match, in finishing order.
    std::vector<MatchResultRow> Run(const std::vector<MatchSpec>& specs,
                                    const std::function<void(const MatchResultRow&)>& progress);

private:
    RunnerOptions options_;
};

// True when a sanitizer wrote its report into the text.
bool HasSanitizerReport(const std::string& log);

}  // namespace tools::soak
