/*
 * Condenses the rows of finished matches into figures per scene, per scene and pilot, and in
 * total, then writes them as a text table or JSON. All counting happens in the constructor, which
 * runs the same summary over different selections of rows. Both outputs only read the stored
 * results, so they can be called in either order and show the same figures.
 */
#include "tools/soak/SoakReport.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace tools::soak {

// Takes pointers so that one row can count in several groups without being copied; none may be
// null.
SoakFigures Summarise(const std::vector<const MatchResultRow*>& rows) {
    SoakFigures f;
    std::vector<double> lengths;
    for (const MatchResultRow* row : rows) {
        ++f.matches;
        switch (row->record.outcome) {
            case MatchOutcome::Victory: ++f.victories; break;
            case MatchOutcome::Defeat: ++f.defeats; break;
            case MatchOutcome::TimeOut: ++f.timeOuts; break;
            case MatchOutcome::Left: ++f.left; break;
            case MatchOutcome::NoStart: ++f.noStart; break;
            // A hang arrives with the crash outcome too, and the row's flag keeps the two counts
            // apart.
            case MatchOutcome::Crash: row->hang ? ++f.hangs : ++f.crashes; break;
        }
        // Counted on top of the outcome, so one match can appear both here and as a crash or a
        // victory.
        if (row->sanitizerReport) ++f.sanitizerReports;
        f.peakRssKilobytes = std::max(f.peakRssKilobytes, row->peakRssKilobytes);
        f.simulatedSeconds += row->record.simulatedSeconds;
        // Adds up the matches' own run times, which is not the elapsed time of the batch when
        // matches overlap.
        f.wallSeconds += row->record.wallSeconds;
        // Only matches played to a result have a meaningful length; time-outs would pull the
        // median towards the limit.
        if (row->record.outcome == MatchOutcome::Victory || row->record.outcome == MatchOutcome::Defeat) {
            lengths.push_back(row->record.matchSeconds);
        }
    }
    if (!lengths.empty()) {
        std::sort(lengths.begin(), lengths.end());
        const std::size_t mid = lengths.size() / 2;
        // Lengths 10, 20, 40 give 20, and 10, 20, 30, 40 give the mean of 20 and 30, which is 25.
        // An even, non-empty list has at least two entries, so mid - 1 is valid.
        f.medianMatchSeconds = lengths.size() % 2 == 1 ? lengths[mid] : 0.5 * (lengths[mid - 1] + lengths[mid]);
        f.longestMatchSeconds = lengths.back();
    }
    return f;
}

SoakReport::SoakReport(const std::vector<MatchResultRow>& rows) {
    std::vector<std::string> scenes;
    std::vector<std::string> pilots;
    std::vector<const MatchResultRow*> all;
    for (const MatchResultRow& row : rows) {
        // The linear search keeps scenes in the order they first appear, which is also the order
        // of the groups in the output.
        if (std::find(scenes.begin(), scenes.end(), row.spec.scene) == scenes.end()) scenes.push_back(row.spec.scene);
        const std::string pilot(PilotName(row.spec.pilot));
        if (std::find(pilots.begin(), pilots.end(), pilot) == pilots.end()) pilots.push_back(pilot);
        all.push_back(&row);
        if (!row.log.empty()) faultLogs_.push_back(row.log.string());
    }
    for (const std::string& scene : scenes) {
        std::vector<const MatchResultRow*> ofScene;
        for (const MatchResultRow* row : all) {
            if (row->spec.scene == scene) ofScene.push_back(row);
        }
        // An empty pilot name marks the group for the whole scene; it comes before that scene's
        // pilot groups, and both outputs test for it.
        groups_.push_back({scene, "", Summarise(ofScene)});
        for (const std::string& pilot : pilots) {
            std::vector<const MatchResultRow*> ofPilot;
            for (const MatchResultRow* row : ofScene) {
                if (PilotName(row->spec.pilot) == pilot) ofPilot.push_back(row);
            }
            // A pilot seen in another scene may have no match in this one, and then gets no group.
            if (!ofPilot.empty()) groups_.push_back({scene, pilot, Summarise(ofPilot)});
        }
    }
    total_ = Summarise(all);
}

void SoakReport::PrintTable(std::ostream& out) const {
    char line[320];
    std::snprintf(line, sizeof line, "%-18s %-11s %5s %5s %5s %5s %5s %5s %5s %5s %7s %8s %7s %7s\n", "scene", "pilot",
                  "games", "win", "lose", "t/o", "left", "crash", "hang", "sanit", "rss MB", "sim/wall", "median",
                  "longest");
    out << line;
    const auto print = [&](const std::string& scene, const std::string& pilot, const SoakFigures& f) {
        // The widths must stay in step with the header above: "%6.1fs" fills seven columns with
        // its unit, like "%7s" there. The crash column also includes matches that did not start,
        // which the JSON lists separately.
        std::snprintf(line, sizeof line, "%-18s %-11s %5d %5d %5d %5d %5d %5d %5d %5d %7.0f %8.1f %6.1fs %6.1fs\n",
                      scene.c_str(), pilot.c_str(), f.matches, f.victories, f.defeats, f.timeOuts, f.left,
                      f.crashes + f.noStart, f.hangs, f.sanitizerReports, f.peakRssKilobytes / 1024.0,
                      f.SimulatedPerWallSecond(), f.medianMatchSeconds, f.longestMatchSeconds);
        out << line;
    };
    for (const Group& group : groups_) print(group.scene, group.pilot.empty() ? "(all)" : group.pilot, group.figures);
    print("total", "", total_);
    for (const std::string& log : faultLogs_) out << "kept log of a faulty match: " << log << '\n';
}

namespace {

nlohmann::json ToJson(const SoakFigures& f) {
    return {{"matches", f.matches},
            {"victories", f.victories},
            {"defeats", f.defeats},
            {"timeOuts", f.timeOuts},
            {"left", f.left},
            {"noStart", f.noStart},
            {"crashes", f.crashes},
            {"hangs", f.hangs},
            {"sanitizerReports", f.sanitizerReports},
            {"peakRssKilobytes", f.peakRssKilobytes},
            {"simulatedPerWallSecond", f.SimulatedPerWallSecond()},
            {"medianMatchSeconds", f.medianMatchSeconds},
            {"longestMatchSeconds", f.longestMatchSeconds}};
}

}  // namespace

nlohmann::json SoakReport::ToJson() const {
    // Starts as an array so that a report without rows gives [] and not null.
    nlohmann::json groups = nlohmann::json::array();
    for (const Group& group : groups_) {
        // Qualified because inside the class the plain name finds the member function, which takes
        // no figures.
        nlohmann::json entry = soak::ToJson(group.figures);
        entry["scene"] = group.scene;
        if (!group.pilot.empty()) entry["pilot"] = group.pilot;
        groups.push_back(std::move(entry));
    }
    return {{"groups", groups}, {"total", soak::ToJson(total_)}, {"faultLogs", faultLogs_}};
}

}  // namespace tools::soak
