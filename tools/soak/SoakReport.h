#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/soak/SoakRunner.h"

namespace tools::soak {

// The figures of one group of matches (a scene, or a scene and a pilot).
struct SoakFigures {
    int matches = 0;
    int victories = 0;
    int defeats = 0;
    int timeOuts = 0;
    int left = 0;
    int noStart = 0;
    int crashes = 0;
    int hangs = 0;
    int sanitizerReports = 0;
    long peakRssKilobytes = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    double medianMatchSeconds = 0.0;
    double longestMatchSeconds = 0.0;

    double SimulatedPerWallSecond() const { return wallSeconds > 0.0 ? simulatedSeconds / wallSeconds : 0.0; }
    // Crashes, hangs, sanitizer reports and matches that never started.
    int Faults() const { return crashes + hangs + sanitizerReports + noStart; }
};

SoakFigures Summarise(const std::vector<const MatchResultRow*>& rows);

// Per scene, and within it per pilot, in the order the scenes and pilots first appear.
class SoakReport {
public:
    explicit SoakReport(const std::vector<MatchResultRow>& rows);

    void PrintTable(std::ostream& out) const;
    nlohmann::json ToJson() const;
    const SoakFigures& Total() const { return total_; }

    struct Group {
        std::string scene;
        std::string pilot;  // empty for the scene's own row
        SoakFigures figures;
    };
    const std::vector<Group>& Groups() const { return groups_; }

private:
    std::vector<Group> groups_;
    SoakFigures total_;
    std::vector<std::string> faultLogs_;
};

}  // namespace tools::soak
