/*
 * Turns the remote text into a tutorial record in two stages: parse the text, then copy the four
 * members over neutral presets. The helpers return false only for a value that does not fit, and
 * one such value discards the whole record.
 */
#include "core/boot/TutorialConfigReader.h"

#include <spdlog/spdlog.h>

#include <limits>
#include <nlohmann/json.hpp>

namespace core::boot {

namespace {

// An absent or null member succeeds and leaves out untouched, so the caller's preset stands.
bool ReadText(const nlohmann::json& object, const char* name, std::string& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadCount(const nlohmann::json& object, const char* name, int& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    // A number written as 5.0 is parsed as floating point and is refused here.
    if (!it->is_number_integer()) return false;
    // Unsigned numbers above the long long range would wrap to negative counts.
    if (it->is_number_unsigned() &&
        it->get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
        return false;
    }
    const auto value = it->get<long long>();
    // Catches what the unsigned check does not see: -3000000000 fits a long long but not an int.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

participants::TutorialRemoteConfig TutorialConfigReader::Read(std::string_view text) {
    // The false argument makes a syntax error give a discarded value instead of an exception.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        spdlog::warn("tutorial_config is not a JSON object (\"{}\"); using the in-code default", text);
        return {};
    }
    // Presets replace the record's own defaults, so {"ModeId":"cube"} gives Type "None" and both
    // counts 0.
    participants::TutorialRemoteConfig record;
    record.Type = "None";
    record.ModeId.clear();
    record.BotCount = 0;
    record.RoundCount = 0;
    const bool fits = ReadText(document, "Type", record.Type) && ReadText(document, "ModeId", record.ModeId) &&
                      ReadCount(document, "BotCount", record.BotCount) &&
                      ReadCount(document, "RoundCount", record.RoundCount);
    if (!fits) {
        spdlog::warn("tutorial_config has a member of the wrong type (\"{}\"); using the in-code default", text);
        return {};
    }
    return record;
}

}  // namespace core::boot
