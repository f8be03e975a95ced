#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <spdlog/spdlog.h>
#include <unistd.h>

namespace fuzz {

// The readers log what they refuse; at fuzzing speed that would be all the run does.
inline void QuietLogs() {
    static const bool quiet = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
}

// A folder of this process for the files a reader opens: in memory when the system has one,
// so a busy disk does not pass for a slow reader.
inline std::filesystem::path ScratchDir(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    const std::filesystem::path dir = base / ("carparty_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace fuzz
