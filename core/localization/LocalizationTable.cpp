/*
 * Merges four per-language JSON files into one table of texts. LoadDirectory first gathers the
 * texts by id and notes which language supplied each, then builds the entries, so an id found in a
 * single file still gets one. Failures are collected as problems and don't stop the load.
 */
#include "core/localization/LocalizationTable.h"

#include <array>

#include "engine/json/JsonRead.h"

namespace core::localization {
namespace {

struct LanguageFile {
    std::string_view fileName;
    int variant;  // 0 ru, 1 en, 2 de, 3 fr: the order of LocalizedString's variants
};

constexpr std::array<LanguageFile, 4> kFiles = {{{"ru.json", 0}, {"en.json", 1}, {"de.json", 2}, {"fr.json", 3}}};

}  // namespace

LocalizationTable LocalizationTable::LoadDirectory(const std::filesystem::path& directory) {
    LocalizationTable table;
    std::map<std::string, std::array<std::string, 4>, std::less<>> variants;
    // Separates an absent text from an empty one: "" in de.json is accepted, while an id missing
    // there is reported.
    std::array<std::map<std::string, bool, std::less<>>, 4> present;
    for (const LanguageFile& file : kFiles) {
        const std::filesystem::path path = directory / file.fileName;
        const engine::json::ParseResult parsed = engine::json::ReadFile(path);
        if (!parsed.Ok()) {
            table.problems_.push_back(parsed.error);
            continue;
        }
        if (!parsed.value.is_object()) {
            table.problems_.push_back(path.string() + ": expected an object of text id -> text");
            continue;
        }
        for (const auto& [id, text] : parsed.value.items()) {
            if (!text.is_string()) {
                // The id isn't marked present, so if another file supplies it, it is reported as
                // missing here too.
                table.problems_.push_back(path.string() + ": text \"" + id + "\" is not a string");
                continue;
            }
            variants[id][static_cast<std::size_t>(file.variant)] = text.get<std::string>();
            present[static_cast<std::size_t>(file.variant)][id] = true;
        }
    }
    for (auto& [id, texts] : variants) {
        for (const LanguageFile& file : kFiles) {
            // A file that failed to load is reported again for each id the others supplied: with
            // 200 such ids, 200 more problems.
            if (!present[static_cast<std::size_t>(file.variant)].contains(id)) {
                table.problems_.push_back((directory / file.fileName).string() + ": text \"" + id + "\" is missing");
            }
        }
        table.Add(id, LocalizedString(std::move(texts[0]), std::move(texts[1]), std::move(texts[2]), std::move(texts[3])));
    }
    return table;
}

const LocalizedString* LocalizationTable::Find(std::string_view id) const {
    const auto found = texts_.find(id);
    return found == texts_.end() ? nullptr : &found->second;
}

}  // namespace core::localization
