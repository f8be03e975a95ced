#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/IRemoteConfig.h"

namespace platform {

// The desktop stand-in for remote configuration. A fetch reads the optional override file
// (a JSON object of key -> value, normally "remote_config.json" in the data folder); a
// missing file fetches nothing and succeeds, a broken one fails with a warning. Tests
// script the outcome with SetFetchOutcome.
class LocalRemoteConfig final : public IRemoteConfig {
public:
    static constexpr const char* kOverrideFileName = "remote_config.json";

    enum class FetchOutcome { ReadOverrideFile, Fail, NeverAnswer };

    explicit LocalRemoteConfig(std::filesystem::path overrideFile = {}) : overrideFile_(std::move(overrideFile)) {}

    void SetDefaults(const nlohmann::json& defaults) override;
    void FetchAndActivate(std::function<void(bool succeeded)> done) override;
    std::string GetString(std::string_view key) const override;
    bool GetBool(std::string_view key) const override;
    double GetDouble(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;

    void SetFetchOutcome(FetchOutcome outcome) { outcome_ = outcome; }
    // Remote values as if fetched, active at once (tests).
    void SetRemoteValue(const std::string& key, nlohmann::json value) { active_[key] = std::move(value); }
    // A fetch that was held back by NeverAnswer, answered now.
    void AnswerPendingFetch(bool succeeded);
    int FetchCount() const { return fetchCount_; }

private:
    const nlohmann::json* Find(std::string_view key) const;
    std::optional<std::map<std::string, nlohmann::json, std::less<>>> ReadOverrideFile() const;

    std::filesystem::path overrideFile_;
    std::map<std::string, nlohmann::json, std::less<>> defaults_;
    std::map<std::string, nlohmann::json, std::less<>> active_;
    FetchOutcome outcome_ = FetchOutcome::ReadOverrideFile;
    std::function<void(bool)> pending_;
    int fetchCount_ = 0;
};

}  // namespace platform
