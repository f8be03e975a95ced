/*
 * Answers configuration lookups from two layers of JSON values: active values win over defaults.
 * SetDefaults fills the lower layer, and a successful fetch copies the override file into the
 * upper one. The typed getters share one lookup and convert what they find, falling back to an
 * empty or zero value when the key is unknown. A fetch reports through its callback before it
 * returns, unless the outcome is set to hold the answer back.
 */
#include "platform/LocalRemoteConfig.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <system_error>

namespace platform {

namespace {

// Remote values travel as text; a JSON object or array default is kept as its compact text.
nlohmann::json Normalised(const nlohmann::json& value) {
    // The object {"a": 1} becomes the string {"a":1}, while numbers, booleans and plain strings
    // keep their type.
    if (value.is_object() || value.is_array()) return value.dump();
    return value;
}

}  // namespace

// Defaults merge: a repeated key is overwritten, and keys from earlier calls that are not named
// here stay.
void LocalRemoteConfig::SetDefaults(const nlohmann::json& defaults) {
    if (!defaults.is_object()) {
        spdlog::warn("remote config: defaults must be a JSON object; ignored");
        return;
    }
    for (const auto& [key, value] : defaults.items()) defaults_[key] = Normalised(value);
}

void LocalRemoteConfig::FetchAndActivate(std::function<void(bool succeeded)> done) {
    ++fetchCount_;
    switch (outcome_) {
        case FetchOutcome::NeverAnswer:
            pending_ = std::move(done);
            return;
        case FetchOutcome::Fail:
            if (done) done(false);
            return;
        case FetchOutcome::ReadOverrideFile:
            break;
    }
    // An empty optional means a broken file, while an empty map means there was nothing to read,
    // which counts as success.
    std::optional<std::map<std::string, nlohmann::json, std::less<>>> values = ReadOverrideFile();
    if (!values) {
        if (done) done(false);
        return;
    }
    // Keys that are absent from the file keep the active value they had before.
    for (auto& [key, value] : *values) active_[key] = std::move(value);
    if (done) done(true);
}

void LocalRemoteConfig::AnswerPendingFetch(bool succeeded) {
    // The callback is moved out before it runs, so it may start another held-back fetch without
    // that one being cleared afterwards.
    std::function<void(bool)> done = std::move(pending_);
    pending_ = nullptr;
    if (done) done(succeeded);
}

std::optional<std::map<std::string, nlohmann::json, std::less<>>> LocalRemoteConfig::ReadOverrideFile() const {
    std::map<std::string, nlohmann::json, std::less<>> values;
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be checked is treated like a
    // missing file.
    if (overrideFile_.empty() || !std::filesystem::exists(overrideFile_, error)) return values;
    std::ifstream in(overrideFile_);
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        spdlog::warn("remote config: {} is not a JSON object; the defaults stay in force", overrideFile_.string());
        return std::nullopt;
    }
    for (const auto& [key, value] : document.items()) {
        // Skipping null leaves a default for that key visible instead of hiding it.
        if (value.is_null()) continue;
        values[key] = Normalised(value);
    }
    return values;
}

const nlohmann::json* LocalRemoteConfig::Find(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return &it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

std::string LocalRemoteConfig::GetString(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (!value) return {};
    if (value->is_string()) return value->get<std::string>();
    return value->dump();
}

bool LocalRemoteConfig::GetBool(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0.0;
    // The match is exact, so "True" and "1" both read as false.
    if (value->is_string()) return value->get<std::string>() == "true";
    return false;
}

double LocalRemoteConfig::GetDouble(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (!value) return 0.0;
    if (value->is_number()) return value->get<double>();
    if (value->is_boolean()) return value->get<bool>() ? 1.0 : 0.0;
    if (value->is_string()) {
        // The text must be a JSON number: "2.5" gives 2.5, while "abc" and "007" fail to parse and
        // give 0.
        const nlohmann::json parsed = nlohmann::json::parse(value->get<std::string>(), nullptr, false);
        if (!parsed.is_discarded() && parsed.is_number()) return parsed.get<double>();
    }
    return 0.0;
}

bool LocalRemoteConfig::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

}  // namespace platform
