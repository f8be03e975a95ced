/*
 * Turns the command line into a process exit status: 2 for arguments that do not parse, 0 for
 * help, the failure's own status when the game cannot be created, 1 for a standard exception that
 * escapes, and otherwise whatever the game's run returns.
 */
#include <cstdio>
#include <exception>
#include <string>

#include <spdlog/spdlog.h>

#include "app/GameLauncher.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "carparty: %s (try --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(app::UsageText("carparty").c_str(), stdout);
        return 0;
    }
    try {
        app::GameLauncher::Failure failure;
        auto game = app::GameLauncher::Create(*parsed.options, failure);
        if (!game) {
            std::fprintf(stderr, "carparty: %s\n", failure.message.c_str());
            return failure.exitStatus;
        }
        return game->Run();
    } catch (const std::exception& e) {
        spdlog::critical("The game stopped: {}", e.what());
        return 1;
    }
}
