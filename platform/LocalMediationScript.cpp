/*
 * Builds the test network's script from JSON. LoadFile parses the file and hands the result to
 * FromJson, which starts from a default script and overwrites only the fields it can read. Bad
 * input therefore costs single settings, not the whole script, and does not throw for malformed
 * text.
 */
#include "platform/LocalMediationScript.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace platform {

namespace {

// The match is exact and case-sensitive; the caller decides what an unknown name means.
std::optional<ShowOutcome> OutcomeFromText(const std::string& text) {
    if (text == "Interactive") return ShowOutcome::Interactive;
    if (text == "WatchToEnd") return ShowOutcome::WatchToEnd;
    if (text == "CloseEarly") return ShowOutcome::CloseEarly;
    if (text == "FailToDisplay") return ShowOutcome::FailToDisplay;
    return std::nullopt;
}

// An absent key leaves `out` alone quietly; a wrong type, a negative or a non-finite number leaves
// it alone with a warning. Zero is accepted.
void ReadSeconds(const nlohmann::json& json, const char* name, float& out) {
    auto it = json.find(name);
    if (it == json.end()) return;
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0) out = it->get<float>();
    else spdlog::warn("ads script: {} must be 0 or more seconds", name);
}

void ReadOutcomes(const nlohmann::json& json, const char* name, std::deque<ShowOutcome>& out) {
    auto it = json.find(name);
    if (it == json.end()) return;
    if (!it->is_array()) {
        spdlog::warn("ads script: {} must be a list of outcomes", name);
        return;
    }
    for (const nlohmann::json& item : *it) {
        // Unknown entries are skipped and the rest move up: "WatchToEnd", "x", "CloseEarly" queues
        // two outcomes, so CloseEarly applies to the second show.
        std::optional<ShowOutcome> outcome = item.is_string() ? OutcomeFromText(item.get<std::string>()) : std::nullopt;
        if (outcome) out.push_back(*outcome);
        else spdlog::warn("ads script: {} holds an unknown outcome", name);
    }
}

}  // namespace

// Returns a reference because the network pops used outcomes from the script itself; a copy would
// repeat the first one at every show.
std::deque<ShowOutcome>& LocalMediationScript::OutcomesOf(MediationAdKind kind) {
    switch (kind) {
        case MediationAdKind::Interstitial: return interstitialOutcomes;
        case MediationAdKind::Rewarded: return rewardedOutcomes;
        // Leaves the switch for the shared return, so every path returns a queue.
        case MediationAdKind::AppOpen: break;
    }
    return appOpenOutcomes;
}

LocalMediationScript LocalMediationScript::FromJson(const nlohmann::json& json) {
    LocalMediationScript script;
    if (!json.is_object()) {
        spdlog::warn("ads script: not a JSON object; the defaults are used");
        return script;
    }
    ReadSeconds(json, "fillDelaySeconds", script.fillDelaySeconds);
    ReadSeconds(json, "adDurationSeconds", script.adDurationSeconds);
    ReadSeconds(json, "earlyCloseSeconds", script.earlyCloseSeconds);
    if (auto it = json.find("fill"); it != json.end() && it->is_boolean()) script.fill = it->get<bool>();
    if (auto it = json.find("defaultOutcome"); it != json.end()) {
        std::optional<ShowOutcome> outcome = it->is_string() ? OutcomeFromText(it->get<std::string>()) : std::nullopt;
        if (outcome) script.defaultOutcome = *outcome;
        else spdlog::warn("ads script: defaultOutcome is not an outcome");
    }
    ReadOutcomes(json, "interstitial", script.interstitialOutcomes);
    ReadOutcomes(json, "rewarded", script.rewardedOutcomes);
    ReadOutcomes(json, "appOpen", script.appOpenOutcomes);
    if (auto it = json.find("revenuePerImpression"); it != json.end() && it->is_number())
        script.revenuePerImpression = it->get<double>();
    return script;
}

std::optional<LocalMediationScript> LocalMediationScript::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Empty means the file could not be opened; a file with broken JSON gives a default script
    // instead, so callers can tell the two apart.
    if (!in) return std::nullopt;
    // With exceptions off, a syntax error comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        spdlog::warn("ads script: {} is not valid JSON; the defaults are used", file.string());
        return LocalMediationScript{};
    }
    return FromJson(json);
}

}  // namespace platform
