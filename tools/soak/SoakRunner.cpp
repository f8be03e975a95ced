/*
 * Plays matches in forked child processes and turns each one into a result row. The parent keeps
 * starting children until the job limit is reached, then waits for one to end before starting the
 * next. A child hands its result back through two files in a directory of its own, the record and
 * the captured output, which the parent reads after the child has ended. Exit status and peak
 * memory come from the system's wait call instead. Because the record is written last, a child
 * that dies in play leaves none and is read as a crash.
 */
#include "tools/soak/SoakRunner.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace tools::soak {
namespace {

namespace fs = std::filesystem;

constexpr const char* kResultFile = "result.txt";
constexpr const char* kLogFile = "match.log";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The child: plays, writes its record, and exits through exit() so the leak check runs.
[[noreturn]] void RunChild(const MatchSpec& spec, const fs::path& dir, unsigned wallLimitSeconds) {
    // Standard output and error go to the log before play begins, so a sanitizer's report ends up
    // where the parent later searches for it. If the log can't be opened the match is still
    // played.
    const int log = ::open((dir / kLogFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::close(log);
    }
    ::alarm(wallLimitSeconds);
    const MatchRecord record = PlayMatch(spec);
    {
        // The inner scope closes the file before exit(), which doesn't destroy locals, so buffered
        // text would otherwise be lost. The fflush below covers only C streams.
        std::ofstream out(dir / kResultFile);
        out << OutcomeName(record.outcome) << ' ' << record.matchSeconds << ' ' << record.wallSeconds << ' '
            << record.simulatedSeconds << '\n'
            << record.note << '\n';
    }
    std::fflush(nullptr);
    std::exit(0);
}

// Starts from Crash and changes that only for a complete first line with a known outcome name, so
// a missing or cut-off file counts as a crash.
MatchRecord ReadRecord(const fs::path& dir) {
    MatchRecord record;
    record.outcome = MatchOutcome::Crash;
    std::ifstream in(dir / kResultFile);
    std::string outcome;
    if (!(in >> outcome >> record.matchSeconds >> record.wallSeconds >> record.simulatedSeconds)) return record;
    for (MatchOutcome o : {MatchOutcome::Victory, MatchOutcome::Defeat, MatchOutcome::TimeOut, MatchOutcome::Left,
                           MatchOutcome::NoStart}) {
        if (OutcomeName(o) == outcome) record.outcome = o;
    }
    // Skips the newline left after the last number; without this getline would return an empty
    // note.
    in.ignore();
    std::getline(in, record.note);
    return record;
}

}  // namespace

bool HasSanitizerReport(const std::string& log) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                             "SUMMARY: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer"}) {
        if (log.find(mark) != std::string::npos) return true;
    }
    return false;
}

std::vector<MatchResultRow> SoakRunner::Run(const std::vector<MatchSpec>& specs,
                                            const std::function<void(const MatchResultRow&)>& progress) {
    std::vector<MatchResultRow> rows;
    std::map<pid_t, MatchResultRow> running;
    std::size_t next = 0;
    // Text still buffered here would be copied into the children by fork and printed once more by
    // each.
    std::fflush(nullptr);
    while (next < specs.size() || !running.empty()) {
        while (next < specs.size() && static_cast<int>(running.size()) < options_.jobs) {
            MatchResultRow row;
            row.spec = specs[next];
            const fs::path dir = options_.workDir / ("match_" + std::to_string(next));
            // A result left in the directory by an earlier run would otherwise pass for this
            // match's record if the child crashed.
            std::error_code ec;
            fs::remove_all(dir, ec);
            fs::create_directories(dir / "data", ec);
            row.spec.dataDir = dir / "data";
            row.log = dir / kLogFile;
            ++next;
            const pid_t pid = ::fork();
            if (pid == 0) RunChild(row.spec, dir, options_.wallLimitSeconds);
            // A failed fork isn't retried; it becomes a NoStart row and the loop goes on to the
            // next spec.
            if (pid < 0) {
                row.record.outcome = MatchOutcome::NoStart;
                row.record.note = "fork failed";
                rows.push_back(row);
                continue;
            }
            running.emplace(pid, std::move(row));
        }
        if (running.empty()) continue;
        int status = 0;
        rusage usage{};
        // wait4 gives the usage of this one child, so the peak memory isn't mixed with that of its
        // siblings.
        const pid_t pid = ::wait4(-1, &status, 0, &usage);
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        MatchResultRow row = std::move(it->second);
        running.erase(it);
        const fs::path dir = row.log.parent_path();
        row.record = ReadRecord(dir);
        row.peakRssKilobytes = usage.ru_maxrss;
        // A child that calls exit(1) gives 1, one killed by signal 11 gives 139.
        row.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        row.hang = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
        row.sanitizerReport = HasSanitizerReport(ReadFile(row.log));
        // The record was written but the process failed afterwards, on its way out. A sanitizer
        // report already explains such a status, so in that case the played outcome stays.
        if (row.exitStatus != 0 && row.record.outcome != MatchOutcome::Crash && !row.sanitizerReport) {
            row.record.note = "exit status " + std::to_string(row.exitStatus) + " after the match";
            row.record.outcome = MatchOutcome::Crash;
        }
        // A hang needs no test of its own: its status, 128 + SIGALRM, makes it a Crash above
        // unless a sanitizer report was found, and that keeps the directory too.
        const bool keep = options_.keepLogs || row.record.outcome == MatchOutcome::Crash || row.record.outcome == MatchOutcome::NoStart ||
                          row.sanitizerReport;
        std::error_code ec;
        if (!keep) {
            fs::remove_all(dir, ec);
            row.log.clear();
        }
        if (progress) progress(row);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace tools::soak
