/*
 * Runs a soak session from the command line: options and scene list are turned into match specs,
 * the runner plays them, and the report is printed and, on request, saved as JSON. Progress goes
 * to stderr, which leaves stdout to the table. The exit code is 0 for a run without faults, 1 for
 * one with faults and 2 when the options or the scene list can't be used.
 */
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>

#include "tools/soak/SoakOptions.h"
#include "tools/soak/SoakReport.h"
#include "tools/soak/SoakRunner.h"

int main(int argc, char** argv) {
    using namespace tools::soak;
    const SoakOptionsResult parsed = ParseSoakOptions(argc, argv, CP_SOAK_SCENE_LIST);
    if (!parsed.options) {
        std::fprintf(stderr, "carparty_soak: %s (try --help)\n", parsed.error.c_str());
        return 2;
    }
    SoakOptions options = *parsed.options;
    if (options.help) {
        std::fputs(SoakUsage().c_str(), stdout);
        return 0;
    }
    try {
        // The list's hints count for scenes named on the command line too.
        SceneList list = LoadSceneList(options.sceneList);
        options.hints = list.hints;
        // Scenes named on the command line replace the list's scenes; they aren't added to them.
        if (options.scenes.empty()) options.scenes = list.scenes;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "carparty_soak: %s\n", e.what());
        return 2;
    }
    const std::vector<MatchSpec> specs = PlanMatches(options);
    // Filled by position, so the order must stay that of the fields in RunnerOptions.
    SoakRunner runner({options.jobs, options.wallLimitSeconds, options.workDir, options.keepLogs});
    std::size_t done = 0;
    // Runs in the parent, between waits, so the counter needs no lock. An empty log path means
    // that the match's directory was removed, and no path is printed.
    const auto rows = runner.Run(specs, [&](const MatchResultRow& row) {
        ++done;
        std::fprintf(stderr, "[%zu/%zu] %s %s seed %llu: %s after %.1f s%s%s\n", done, specs.size(),
                     row.spec.scene.c_str(), std::string(PilotName(row.spec.pilot)).c_str(),
                     static_cast<unsigned long long>(row.spec.seed), std::string(OutcomeName(row.record.outcome)).c_str(),
                     row.record.matchSeconds, row.sanitizerReport ? " SANITIZER REPORT" : "",
                     row.log.empty() ? "" : (" log " + row.log.string()).c_str());
    });
    const SoakReport report(rows);
    report.PrintTable(std::cout);
    if (!options.jsonReport.empty()) std::ofstream(options.jsonReport) << report.ToJson().dump(2) << '\n';
    const SoakFigures& total = report.Total();
    // Faults() leaves time-outs out, so they fail the run only when the option asks for it.
    const bool failed = total.Faults() > 0 || (options.timeOutIsFault && total.timeOuts > 0);
    return failed ? 1 : 0;
}
