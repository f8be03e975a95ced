/*
 * Turns the soak tool's command line and a scene list file into the list of matches to play. The
 * command line parser keeps only the path of the scene list and does not open it. Its scenes and
 * hints have to be loaded and put into the options before planning, unless the command line named
 * the scenes. Bad arguments come back as an error string with no options, while a bad scene list
 * throws.
 */
#include "tools/soak/SoakOptions.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace tools::soak {
namespace {

// Empty pieces are dropped and spaces kept: "a,,b," gives a and b, and "," gives an empty list,
// which the option parser reports as a bad value.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // For "12x", from_chars reads 12 and reports no error, so only the end check rejects it. The
    // value may already be overwritten by then; the parser returns no options in that case.
    return ec == std::errc{} && ptr == end;
}

}  // namespace

std::string SoakUsage() {
    return "carparty_soak [--matches N] [--scenes A,B] [--scene-list FILE] [--pilots random,idle,reasonable]\n"
           "              [--seed S] [--jobs J] [--max-match-seconds S] [--wall-limit S] [--work-dir DIR]\n"
           "              [--json FILE] [--timeouts-fail] [--keep-logs] [--record-input]\n"
           "Plays N headless matches in all (each in its own process), spread over the scenes and pilots,\n"
           "and prints per scene and pilot: wins, defeats, time-outs, crashes, sanitizer reports, peak RSS,\n"
           "simulated seconds per wall second, median and longest match. Exit status 1 when any match\n"
           "crashed, hung, tripped a sanitizer or did not start (or timed out, with --timeouts-fail).\n"
           "--record-input writes each match's controls as an input script (input.json in its folder,\n"
           "kept with --keep-logs) that `carparty --headless --scene S --seed N --input` replays.\n";
}

SoakOptionsResult ParseSoakOptions(int argc, const char* const* argv, const std::filesystem::path& defaultSceneList) {
    SoakOptions options;
    options.sceneList = defaultSceneList;
    options.workDir = std::filesystem::temp_directory_path() / "carparty_soak";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after the help flag, so a bad argument further along still returns
            // an error instead of the options.
            options.help = true;
            continue;
        }
        if (arg == "--timeouts-fail") {
            options.timeOutIsFault = true;
            continue;
        }
        if (arg == "--keep-logs") {
            options.keepLogs = true;
            continue;
        }
        if (arg == "--record-input") {
            options.recordInput = true;
            continue;
        }
        // Flags without a value have been handled above, so whatever reaches this point needs one
        // more argument. An unknown option in last place fails here too, before its name is
        // checked, hence the two-way message.
        if (i + 1 >= argc) return {std::nullopt, arg + " needs a value or is unknown"};
        const std::string value = argv[++i];
        bool ok = true;
        if (arg == "--matches") {
            ok = ParseNumber(value, options.matches) && options.matches > 0;
        } else if (arg == "--scenes") {
            options.scenes = SplitCommas(value);
            ok = !options.scenes.empty();
        } else if (arg == "--scene-list") {
            options.sceneList = value;
        } else if (arg == "--pilots") {
            // The list starts out holding all three pilots, so it is cleared first; a repeated
            // option replaces the earlier choice.
            options.pilots.clear();
            for (const std::string& name : SplitCommas(value)) {
                const auto kind = ParsePilotKind(name);
                if (!kind) return {std::nullopt, "--pilots: no pilot named '" + name + "'"};
                options.pilots.push_back(*kind);
            }
            ok = !options.pilots.empty();
        } else if (arg == "--seed") {
            ok = ParseNumber(value, options.firstSeed);
        } else if (arg == "--jobs") {
            ok = ParseNumber(value, options.jobs) && options.jobs > 0 && options.jobs <= 64;
        } else if (arg == "--max-match-seconds") {
            ok = ParseNumber(value, options.maxMatchSeconds) && options.maxMatchSeconds > 0.0;
        } else if (arg == "--wall-limit") {
            ok = ParseNumber(value, options.wallLimitSeconds) && options.wallLimitSeconds > 0;
        } else if (arg == "--work-dir") {
            options.workDir = value;
        } else if (arg == "--json") {
            options.jsonReport = value;
        } else {
            return {std::nullopt, "unknown option " + arg};
        }
        if (!ok) return {std::nullopt, arg + ": bad value '" + value + "'"};
    }
    return {options, ""};
}

SceneList LoadSceneList(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    // With exceptions turned off, malformed text or an unreadable stream yields a discarded value,
    // which is not an object and so ends in the same error as a wrong layout.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        throw std::runtime_error(path.string() + ": expected {\"scenes\": [names or {\"scene\", \"safeArea\"}]}");
    }
    SceneList list;
    for (const auto& entry : json["scenes"]) {
        if (entry.is_string()) {
            list.scenes.push_back(entry.get<std::string>());
        } else if (entry.is_object() && entry.contains("scene") && entry["scene"].is_string()) {
            list.scenes.push_back(entry["scene"].get<std::string>());
            SceneHints hints;
            hints.safeArea = entry.value("safeArea", std::string());
            hints.craft = entry.value("craft", std::string());
            hints.threat = entry.value("threat", std::string());
            hints.fallingFloor = entry.value("fallingFloor", false);
            // A scene listed twice stays twice in the list and gets twice the share of matches,
            // but has one set of hints, from its last object entry.
            list.hints[list.scenes.back()] = hints;
        } else {
            throw std::runtime_error(path.string() + ": scenes: every entry is a scene name or {\"scene\": name}");
        }
    }
    if (list.scenes.empty()) throw std::runtime_error(path.string() + ": scenes: empty");
    return list;
}

std::vector<MatchSpec> PlanMatches(const SoakOptions& options) {
    std::vector<MatchSpec> specs;
    const std::size_t combos = options.scenes.size() * options.pilots.size();
    // Without scenes or pilots the plan is empty; the modulo below would otherwise divide by zero.
    if (combos == 0) return specs;
    for (int i = 0; i < options.matches; ++i) {
        // The remainder picks the scene and the quotient the pilot. With 2 scenes and 3 pilots,
        // matches 0 and 1 play both scenes with the first pilot, 2 and 3 with the second, and
        // match 6 wraps round to the first pair. With fewer matches than pairs, the last pairs are
        // not played.
        const std::size_t combo = static_cast<std::size_t>(i) % combos;
        MatchSpec spec;
        // Every scene gets a match before any gets its second.
        spec.scene = options.scenes[combo % options.scenes.size()];
        if (auto it = options.hints.find(spec.scene); it != options.hints.end()) spec.hints = it->second;
        spec.pilot = options.pilots[combo / options.scenes.size()];
        // Counts matches rather than rounds, so a pair that comes up again gets a different seed.
        spec.seed = options.firstSeed + static_cast<std::uint64_t>(i);
        spec.maxMatchSeconds = options.maxMatchSeconds;
        spec.recordInput = options.recordInput;
        specs.push_back(spec);
    }
    return specs;
}

}  // namespace tools::soak
