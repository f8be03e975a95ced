// The game's command line: arguments are the input split at NUL bytes; any of them gives
// options or a one-line error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"carparty"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    const app::ParseResult result = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!result.options && result.error.empty()) __builtin_trap();  // a refusal always says why
    if (result.options && result.options->seconds && !(*result.options->seconds >= 0.0)) __builtin_trap();
    return 0;
}
