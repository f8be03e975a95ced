#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/LocalizedString.h"

namespace core::localization {

// The game's texts by id, read from one file per display language (en.json, ru.json,
// de.json, fr.json: objects of id -> text). Designer data refer to a text by its id.
class LocalizationTable {
public:
    // Reads the four files of `directory`. A missing or unreadable file, or an id missing
    // from one language, is reported in Problems and leaves that variant empty.
    static LocalizationTable LoadDirectory(const std::filesystem::path& directory);

    void Add(std::string id, LocalizedString text) { texts_[std::move(id)] = std::move(text); }
    // Null when the id is unknown.
    const LocalizedString* Find(std::string_view id) const;
    std::size_t Size() const { return texts_.size(); }
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    std::map<std::string, LocalizedString, std::less<>> texts_;
    std::vector<std::string> problems_;
};

}  // namespace core::localization
