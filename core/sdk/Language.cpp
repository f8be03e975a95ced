/*
 * Translates between the language enumeration, the platform's numeric codes and locale names, with
 * one table behind every direction. The stored setting holds the numeric code, so reading and
 * writing the current language both pass through that table. The environment lookup picks a locale
 * name and hands it to the locale parser.
 */
#include "core/sdk/Language.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/Data.h"

namespace core::sdk {
namespace {

struct LanguageCode {
    LanguageType language;
    int code;
    std::string_view isoName;  // ISO 639-1, as in locale names
};

// The codes are unrelated to the enumeration's own numbers: German is 9 there but 15 here, so
// neither may be cast to the other.
constexpr std::array<LanguageCode, 15> kCodes = {{
    {LanguageType::English, 10, "en"},
    {LanguageType::Russian, 30, "ru"},
    {LanguageType::Japanese, 22, "ja"},
    {LanguageType::Chinese, 6, "zh"},
    {LanguageType::Turkish, 37, "tr"},
    {LanguageType::Hindi, 42, "hi"},
    {LanguageType::Korean, 23, "ko"},
    {LanguageType::Portuguese, 28, "pt"},
    {LanguageType::Indonesian, 20, "id"},
    {LanguageType::German, 15, "de"},
    {LanguageType::Spanish, 34, "es"},
    {LanguageType::Italian, 21, "it"},
    {LanguageType::Ukrainian, 38, "uk"},
    {LanguageType::Polish, 27, "pl"},
    {LanguageType::French, 14, "fr"},
}};

}  // namespace

LanguageType Language::Current() const {
    // With nothing stored and a system code of kUnknownCode, the lookup finds no entry and the
    // result is English.
    return ToLanguageType(data_.GetInt(kLanguageKey, systemLanguageCode_));
}

void Language::SetCurrent(LanguageType language) { data_.SetInt(kLanguageKey, ToSystemLanguage(language)); }

LanguageType Language::ToLanguageType(int code) {
    for (const LanguageCode& entry : kCodes) {
        if (entry.code == code) return entry.language;
    }
    return LanguageType::English;
}

int Language::ToSystemLanguage(LanguageType language) {
    for (const LanguageCode& entry : kCodes) {
        if (entry.language == language) return entry.code;
    }
    return kEnglishCode;
}

int Language::SystemLanguageCodeFromLocale(std::string_view localeName) {
    // Tested before the table, where "C" has no entry and would come out as unknown.
    if (localeName == "C" || localeName == "POSIX" || localeName.starts_with("C.")) return kEnglishCode;
    // Cuts at the first separator: "pt_BR.UTF-8" becomes "pt" and gives 28. With no separator the
    // whole name is kept, and the comparison is case-sensitive.
    const std::string_view isoName = localeName.substr(0, localeName.find_first_of("_.@-"));
    for (const LanguageCode& entry : kCodes) {
        if (entry.isoName == isoName) return entry.code;
    }
    return kUnknownCode;
}

int Language::SystemLanguageCodeFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first non-empty one decides even if its language
        // is unknown: LC_ALL "sv_SE" gives -1 and LANG is not consulted.
        if (value != nullptr && value[0] != '\0') return SystemLanguageCodeFromLocale(value);
    }
    return kEnglishCode;
}

}  // namespace core::sdk
