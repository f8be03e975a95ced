#pragma once

#include <string_view>

namespace core {
class Data;
}

namespace core::sdk {

// Fixed numbers: they reach the save store through the settings.
enum class LanguageType {
    English = 0,
    Russian = 1,
    Japanese = 2,
    Chinese = 3,
    Turkish = 4,
    Hindi = 5,
    Korean = 6,
    Portuguese = 7,
    Indonesian = 8,
    German = 9,
    Spanish = 10,
    Italian = 11,
    Ukrainian = 12,
    Polish = 13,
    French = 14,
};

// The stored display language, kept as the platform's numeric system-language code.
class Language {
public:
    static constexpr std::string_view kLanguageKey = "_languageKey";
    static constexpr int kEnglishCode = 10;
    // A system language the table does not know.
    static constexpr int kUnknownCode = -1;

    Language(core::Data& data, int systemLanguageCode) : data_(data), systemLanguageCode_(systemLanguageCode) {}

    // The stored code, or the device's own when nothing is stored.
    LanguageType Current() const;
    // Stores the code without saving; a value outside the enumeration stores English.
    void SetCurrent(LanguageType language);

    int SystemLanguageCode() const { return systemLanguageCode_; }
    void SetSystemLanguageCode(int code) { systemLanguageCode_ = code; }

    // Unknown codes give English.
    static LanguageType ToLanguageType(int code);
    static int ToSystemLanguage(LanguageType language);
    // "pt_BR.UTF-8" gives Portuguese's code; unknown or empty names give kUnknownCode and
    // "C"/"POSIX" English's.
    static int SystemLanguageCodeFromLocale(std::string_view localeName);
    // From LC_ALL, LC_MESSAGES, then LANG, the first one set.
    static int SystemLanguageCodeFromEnvironment();

private:
    core::Data& data_;
    int systemLanguageCode_;
};

}  // namespace core::sdk
