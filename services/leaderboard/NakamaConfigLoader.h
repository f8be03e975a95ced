#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "services/leaderboard/NakamaConfig.h"

namespace services::leaderboard {

// Reads the user's game-server settings: the JSON file "nakama.json" in the data folder
// ({"Scheme", "Host", "Port", "ServerKey"}), then the environment variables
// CARPARTY_NAKAMA_SCHEME, _HOST, _PORT and _SERVER_KEY, which win over the file. A broken
// file or value is logged (never the key) and that source is skipped; a configuration that
// does not validate falls back to the embedded server (an empty host).
class NakamaConfigLoader {
public:
    static constexpr const char* kFileName = "nakama.json";
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    static NakamaConfig Load(const std::filesystem::path& dataDir, const Environment& environment = SystemEnvironment);
    static std::optional<std::string> SystemEnvironment(const char* name);
};

}  // namespace services::leaderboard
