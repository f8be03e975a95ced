/*
 * Turns the command line into LaunchOptions or one error message. Arguments are read from left to
 * right, and the first bad one ends the parse with no options set, so the result holds either
 * options or an error. Values are checked for form and range only; whether a scene, car or file
 * exists is left to the code that uses it. A repeated option overwrites its earlier value.
 */
#include "app/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace app {
namespace {

// from_chars stops at the first character that is not a digit, so the end check rejects '10x'. A
// sign or a leading space fails too, and a value too large for 64 bits fails by its error code.
bool ParseUnsigned(std::string_view text, std::uint64_t& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// stod throws on text that is no number or is out of range, but it ignores trailing characters:
// for '5s' used is 1 against a size of 2, so the text is rejected. It also accepts 'inf' and
// 'nan', hence the isfinite test.
bool ParsePositiveSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        out = std::stod(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && std::isfinite(out) && out > 0.0;
}

}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    LaunchOptions options;
    ParseResult result;
    auto fail = [&](std::string message) {
        result.options.reset();
        result.error = std::move(message);
        return result;
    };

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value so that the loop does not read it as an option. When the value
        // is missing or empty, it returns false and leaves both i and out alone.
        auto takeValue = [&](std::string& out) -> bool {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) return false;
            out = argv[++i];
            return true;
        };
        std::string value;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            std::uint64_t frames = 0;
            // Zero is refused because the launcher passes 0 to the host when the option is absent.
            if (!takeValue(value) || !ParseUnsigned(value, frames) || frames == 0)
                return fail("--frames needs a whole number of frames above 0, got '" + value + "'");
            options.frames = frames;
        } else if (arg == "--seconds") {
            double seconds = 0.0;
            if (!takeValue(value) || !ParsePositiveSeconds(value, seconds))
                return fail("--seconds needs a number of seconds above 0, got '" + value + "'");
            options.seconds = seconds;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!takeValue(value) || !ParseUnsigned(value, seed))
                return fail("--seed needs a whole number, got '" + value + "'");
            options.seed = seed;
        } else if (arg == "--scene") {
            if (!takeValue(options.scene)) return fail("--scene needs a scene name");
        } else if (arg == "--data-dir") {
            if (!takeValue(options.dataDir)) return fail("--data-dir needs a folder");
        } else if (arg == "--input") {
            if (!takeValue(options.inputScript)) return fail("--input needs a file");
        } else if (arg == "--screenshot") {
            if (!takeValue(options.screenshot)) return fail("--screenshot needs a file");
        } else if (arg == "--bots") {
            std::uint64_t bots = 0;
            // Zero is a real choice here and differs from leaving the option out. The upper bound
            // also keeps the cast to int in range.
            if (!takeValue(value) || !ParseUnsigned(value, bots) || bots > 64)
                return fail("--bots needs a whole number from 0 to 64, got '" + value + "'");
            options.bots = static_cast<int>(bots);
        } else if (arg == "--car") {
            if (!takeValue(options.car)) return fail("--car needs a car id");
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    // Tested after the loop, so the order of the two options makes no difference.
    if (options.frames && options.seconds) return fail("--frames and --seconds cannot be used together");
    result.options = std::move(options);
    return result;
}

std::string UsageText(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --headless         run without a window on a simulated clock\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of game-loop time\n"
           "  --scene NAME       start the scene NAME instead of the boot scene\n"
           "  --data-dir DIR     keep the save store and logs in DIR\n"
           "  --seed N           fix the random source\n"
           "  --input FILE       replay scripted input from FILE (JSON)\n"
           "  --screenshot FILE  write the last frame to FILE as PNG\n"
           "  --car ID           the car to drive in the drive test scene\n"
           "  --bots N           put N bots in a match in place of the mode's count\n"
           "  --help             show this text\n";
}

}  // namespace app
