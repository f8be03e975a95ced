/*
 * Picks the text variant for a language and fills its placeholder; Format chains the two, so the
 * variant is chosen before anything is replaced.
 */
#include "core/localization/LocalizedString.h"

namespace core::localization {

const std::string& LocalizedString::Value(sdk::LanguageType language) const {
    switch (language) {
        case sdk::LanguageType::Russian:
        case sdk::LanguageType::Ukrainian: return ru_;
        case sdk::LanguageType::German: return de_;
        case sdk::LanguageType::French: return fr_;
        default: return en_;
    }
}

std::string LocalizedString::Format(sdk::LanguageType language, std::string_view argument) const {
    return FormatOnePlaceholder(Value(language), argument);
}

std::string FormatOnePlaceholder(std::string_view pattern, std::string_view argument) {
    constexpr std::string_view kPlaceholder = "{0}";
    std::string result;
    // Enough for one placeholder: "Win {0}!" with "50" reserves 10 characters and uses 7. With
    // more placeholders the string may have to grow.
    result.reserve(pattern.size() + argument.size());
    std::size_t from = 0;
    while (true) {
        const std::size_t at = pattern.find(kPlaceholder, from);
        if (at == std::string_view::npos) break;
        result.append(pattern.substr(from, at - from));
        result.append(argument);
        // The search goes on in the pattern, not in the result, so an argument that itself
        // contains "{0}" is inserted unchanged.
        from = at + kPlaceholder.size();
    }
    result.append(pattern.substr(from));
    return result;
}

}  // namespace core::localization
