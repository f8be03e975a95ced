#pragma once

#include <array>
#include <memory>

#include "core/localization/LocalizedString.h"
#include "core/sdk/Language.h"
#include "engine/events/Event.h"

namespace core::localization {

// Changes the display language and tells the interface. The language itself lives in the
// platform facade (stored code, else the device's system language). One instance per run.
class LanguageUpdater {
public:
    // The selectable languages; a language's position here is its index in events and in
    // the saved setting.
    static constexpr std::array<sdk::LanguageType, 4> Languages = {
        sdk::LanguageType::English, sdk::LanguageType::Russian, sdk::LanguageType::German, sdk::LanguageType::French};

    explicit LanguageUpdater(std::shared_ptr<sdk::Language> language) : language_(std::move(language)) {}

    // The language and its index in Languages (-1 when not listed).
    engine::Event<sdk::LanguageType, int> LanguageChanged;

    sdk::LanguageType Current() const { return language_->Current(); }
    // Stores the language (no flush) and raises LanguageChanged.
    void ChangeLanguage(sdk::LanguageType language);
    static int IndexOf(sdk::LanguageType language);

    const std::string& Text(const LocalizedString& text) const { return text.Value(Current()); }
    std::string Format(const LocalizedString& text, std::string_view argument) const {
        return text.Format(Current(), argument);
    }

private:
    std::shared_ptr<sdk::Language> language_;
};

}  // namespace core::localization
