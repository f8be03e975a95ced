/*
 * Builds the configuration in layers: defaults, then the file, then the environment, with one
 * validation of the merged result at the end. The readers store an out-of-range or unreadable port
 * as 0, which is how they leave its rejection to Validate.
 */
#include "services/leaderboard/NakamaConfigLoader.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace services::leaderboard {

namespace {

// A missing file is normal and passes silently.
void ReadFile(const std::filesystem::path& file, NakamaConfig& config) {
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) return;
    std::ifstream in(file);
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        spdlog::warn("leaderboard: {} is not a JSON object; ignored", file.string());
        return;
    }
    // Values are collected in a copy, so leaving early over a bad Port keeps the host and key of
    // that file out as well.
    NakamaConfig read = config;
    const auto text = [&](const char* name, std::string& target) {
        if (auto it = document.find(name); it != document.end() && it->is_string()) target = it->get<std::string>();
    };
    text("Scheme", read.Scheme);
    text("Host", read.Host);
    text("ServerKey", read.ServerKey);
    if (auto it = document.find("Port"); it != document.end()) {
        if (!it->is_number_integer()) {
            spdlog::warn("leaderboard: Port in {} is not a whole number; the file is ignored", file.string());
            return;
        }
        const auto port = it->get<long long>();
        // The range is checked before narrowing to int: 70000 becomes 0 instead of a wrapped
        // number.
        read.Port = port < 0 || port > 65535 ? 0 : static_cast<int>(port);
    }
    config = read;
}

void ReadEnvironment(const NakamaConfigLoader::Environment& environment, NakamaConfig& config) {
    if (!environment) return;
    if (auto value = environment("CARPARTY_NAKAMA_SCHEME")) config.Scheme = *value;
    if (auto value = environment("CARPARTY_NAKAMA_HOST")) config.Host = *value;
    if (auto value = environment("CARPARTY_NAKAMA_SERVER_KEY")) config.ServerKey = *value;
    if (auto value = environment("CARPARTY_NAKAMA_PORT")) {
        int port = 0;
        // std::from_chars stops at the first character that does not fit, so the end is compared
        // too: "443x" gives 0, not 443.
        const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), port);
        config.Port = error == std::errc() && end == value->data() + value->size() ? port : 0;
    }
}

}  // namespace

// A variable that is set but empty is returned as an empty string and still overrides the file, so
// an empty host variable selects the local server.
std::optional<std::string> NakamaConfigLoader::SystemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

NakamaConfig NakamaConfigLoader::Load(const std::filesystem::path& dataDir, const Environment& environment) {
    NakamaConfig config;
    // With no data folder an empty path is passed, which ReadFile skips; joining would look in the
    // working directory.
    ReadFile(dataDir.empty() ? std::filesystem::path{} : dataDir / kFileName, config);
    ReadEnvironment(environment, config);
    if (const std::string problem = config.Validate(); !problem.empty()) {
        spdlog::error("leaderboard: the game-server settings are unusable ({}); playing on the local server", problem);
        return NakamaConfig{};
    }
    return config;
}

}  // namespace services::leaderboard
