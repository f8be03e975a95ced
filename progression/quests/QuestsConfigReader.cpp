/*
 * Builds the quest lists and panel timings from JSON, collecting readable problems beside the
 * result. ReadFile parses and hands the document to Read, which runs ReadQuest on each list entry
 * in order. An entry that cannot be used still takes its slot as a placeholder, because dropping
 * it would shift the save index of those after it. The numeric fields fall back to a default when
 * they are absent or invalid, and only the invalid ones are reported. Currencies, cars and scenes
 * are passed in to resolve rewards and mode names.
 */
#include "progression/quests/QuestsConfigReader.h"

#include <array>
#include <cmath>
#include <fstream>
#include <utility>

#include "progression/items/ClaimableItemReader.h"

namespace progression::quests {

namespace {

using nlohmann::json;

// Names are matched exactly, including case. Keep the array size equal to the number of rows: a
// spare row would hold a null name, which the string comparison in ReadQuest must not meet.
constexpr std::array<std::pair<const char*, QuestKind>, 14> kKinds = {{
    {"GameModePlayCount", QuestKind::GameModePlayCount},
    {"GameModeWin", QuestKind::GameModeWin},
    {"GameModePlayMinutes", QuestKind::GameModePlayMinutes},
    {"JumpTimes", QuestKind::JumpTimes},
    {"TouchCars", QuestKind::TouchCars},
    {"DontTouchCarsMinutes", QuestKind::DontTouchCarsMinutes},
    {"DontTouchTheMineMinutes", QuestKind::DontTouchTheMineMinutes},
    {"KnockOffCarsCount", QuestKind::KnockOffCarsCount},
    {"PassTheBombCount", QuestKind::PassTheBombCount},
    {"LoginDayCount", QuestKind::LoginDayCount},
    {"PurchaseCarsCount", QuestKind::PurchaseCarsCount},
    {"ReachSpeed", QuestKind::ReachSpeed},
    {"KeepSpeedMinutes", QuestKind::KeepSpeedMinutes},
    {"KeepSpeedSeconds", QuestKind::KeepSpeedSeconds},
}};

// A language that is absent becomes an empty string, as does the whole text when the value is not
// an object. The order of the braces must follow the fields of LocalizedString.
core::localization::LocalizedString Text(const json& object) {
    auto get = [&](const char* key) { return object.is_object() ? object.value(key, std::string()) : std::string(); };
    return {get("ru"), get("en"), get("de"), get("fr")};
}

// Elements that are not strings are skipped without a problem, and an absent key gives an empty
// list.
std::vector<std::string> Strings(const json& quest, const char* key) {
    std::vector<std::string> values;
    if (quest.contains(key) && quest[key].is_array()) {
        for (const json& value : quest[key]) {
            if (value.is_string()) values.push_back(value.get<std::string>());
        }
    }
    return values;
}

// The menu name of a mode id: a named sub-mode's own name, else its mode's.
core::localization::LocalizedString ModeName(const core::config::ScenesConfig* scenes, const std::string& id) {
    if (scenes) {
        for (const auto& mode : scenes->GameModesInfo) {
            for (const auto& subMode : mode.SubModes) {
                // Ids are compared with sub-modes only, and the first match in any mode wins.
                if (subMode.ID != id) continue;
                // The English name alone decides whether the sub-mode counts as named.
                return subMode.Name.En().empty() ? mode.Name : subMode.Name;
            }
        }
    }
    // An unknown id, or no scenes config, shows the raw id in all four languages.
    return {id, id, id, id};
}

// An absent key is silent and gives the fallback; a value that is not a number or is negative
// gives the fallback and a problem. An object argument that is not a JSON object contains no key,
// so it also ends in the silent fallback.
float Number(const json& object, const char* key, float fallback, const std::string& field,
             std::vector<std::string>& problems) {
    if (!object.contains(key)) return fallback;
    const json& value = object[key];
    if (value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0.0) return value.get<float>();
    problems.push_back(field + "." + key + ": must be a number of at least 0");
    return fallback;
}

std::shared_ptr<QuestConfig> ReadQuest(const json& entry, const std::string& field,
                                       const core::config::CurrencyConfigList& currencies,
                                       const core::config::CarSelectionConfig* cars,
                                       const core::config::ScenesConfig* scenes, std::vector<std::string>& problems) {
    auto quest = std::make_shared<QuestConfig>();
    if (!entry.is_object()) {
        problems.push_back(field + ": must be an object");
        quest->Placeholder = true;
        // The default stage keeps Stages from being empty, which the loader relies on when it
        // reads the current stage.
        quest->Stages.push_back(std::make_shared<QuestStageConfig>());
        return quest;
    }
    quest->ID = entry.value("ID", std::string());
    const std::string type = entry.value("QuestType", std::string("None"));
    // Any other type text becomes None without a problem.
    quest->Type = type == "Soft" ? QuestType::Soft : type == "Hard" ? QuestType::Hard : QuestType::None;
    const std::string kind = entry.value("Kind", std::string());
    // Assumed a placeholder until the kind is found in the table, so an unknown kind never counts
    // under a wrong one.
    quest->Placeholder = true;
    for (const auto& [name, value] : kKinds) {
        if (kind == name) {
            quest->KindValue = value;
            quest->Placeholder = false;
        }
    }
    // An intended "Placeholder" stays silent. An absent Kind reads as an empty string and is
    // reported.
    if (quest->Placeholder && kind != "Placeholder") problems.push_back(field + ".Kind = \"" + kind + "\": not a quest kind");
    quest->DescriptionFormat = Text(entry.value("Description", json::object()));
    quest->IncludeDescriptionGameModes = entry.value("IncludeDescriptionGameModes", false);
    quest->AllowedGameModes = Strings(entry, "AllowedGameModes");
    quest->ExcludedGameModes = Strings(entry, "ExcludedGameModes");
    // Names are added in the order of the ids, so both lists share their indices.
    for (const std::string& id : quest->AllowedGameModes) quest->AllowedGameModeNames.push_back(ModeName(scenes, id));
    quest->RequiredSpeedKmh = Number(entry, "RequiredSpeedKmh", 0.0f, field, problems);
    if (entry.contains("Stages") && entry["Stages"].is_array()) {
        const json& stages = entry["Stages"];
        for (std::size_t k = 0; k < stages.size(); ++k) {
            const std::string stageField = field + ".Stages[" + std::to_string(k) + "]";
            auto stage = std::make_shared<QuestStageConfig>();
            stage->RequiredProgress = Number(stages[k], "RequiredProgress", 1.0f, stageField, problems);
            // Number lets 0 through, but a stage needing 0 would load as complete with no progress
            // made. So 0 is reported and becomes 1, while -2 was already reported and replaced by
            // 1 in Number.
            if (!(stage->RequiredProgress > 0.0f)) {
                problems.push_back(stageField + ".RequiredProgress: must be above 0");
                stage->RequiredProgress = 1.0f;
            }
            // Without a reward entry the pointer stays null, and the stage is still added.
            if (stages[k].is_object() && stages[k].contains("Reward")) {
                stage->Reward = items::ClaimableItemReader::Read(stages[k]["Reward"], currencies, cars,
                                                                 stageField + ".Reward", problems);
            }
            quest->Stages.push_back(std::move(stage));
        }
    }
    // Also reached when "Stages" is absent or is not an array.
    if (quest->Stages.empty()) {
        problems.push_back(field + ".Stages: at least one stage is needed; the quest never counts");
        quest->Placeholder = true;
        quest->Stages.push_back(std::make_shared<QuestStageConfig>());
    }
    return quest;
}

}  // namespace

QuestsConfigReader::Result QuestsConfigReader::Read(const json& json, const core::config::CurrencyConfigList& currencies,
                                                    const core::config::CarSelectionConfig* cars,
                                                    const core::config::ScenesConfig* scenes) {
    Result result;
    result.config = std::make_shared<QuestsConfig>();
    if (!json.is_object()) {
        result.problems.push_back("quests: must be a JSON object");
        // The config is already set, so callers get the default timings and empty lists, not a
        // null pointer.
        return result;
    }
    QuestsConfig& config = *result.config;
    // The field's initial value serves as the fallback, so the defaults live in QuestsConfig
    // alone.
    config.QuestSaveInterval = Number(json, "QuestSaveInterval", config.QuestSaveInterval, "quests", result.problems);
    config.DailyQuestHideDelay = Number(json, "DailyQuestHideDelay", config.DailyQuestHideDelay, "quests", result.problems);
    config.DailyQuestTweenDuration =
        Number(json, "DailyQuestTweenDuration", config.DailyQuestTweenDuration, "quests", result.problems);
    // One loop fills both lists. A key that is absent or not an array leaves its list empty
    // without a problem.
    for (const auto& [key, list] : {std::pair{"DailyQuests", &config.DailyQuests}, std::pair{"GlobalQuests", &config.GlobalQuests}}) {
        if (!json.contains(key) || !json[key].is_array()) continue;
        const auto& entries = json[key];
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The path built here prefixes every problem of the entry, for example
            // "quests.DailyQuests[2].Stages[0].RequiredProgress".
            list->push_back(ReadQuest(entries[i], std::string("quests.") + key + "[" + std::to_string(i) + "]", currencies,
                                      cars, scenes, result.problems));
        }
    }
    return result;
}

QuestsConfigReader::Result QuestsConfigReader::ReadFile(const std::filesystem::path& path,
                                                        const core::config::CurrencyConfigList& currencies,
                                                        const core::config::CarSelectionConfig* cars,
                                                        const core::config::ScenesConfig* scenes) {
    std::ifstream file(path);
    // The last argument turns parse exceptions off, so broken text comes back as a discarded
    // value. A file that did not open gives a null value, which is not discarded, hence the
    // separate test of the stream below.
    const json parsed = file ? json::parse(file, nullptr, false) : json();
    if (parsed.is_discarded() || !file) {
        Result result;
        result.config = std::make_shared<QuestsConfig>();
        result.problems.push_back(path.string() + ": missing or not JSON; no quests");
        return result;
    }
    return Read(parsed, currencies, cars, scenes);
}

}  // namespace progression::quests
