#include "core/localization/LanguageUpdater.h"

namespace core::localization {

void LanguageUpdater::ChangeLanguage(sdk::LanguageType language) {
    // Stored before the event, because listeners calling Text read the language from the facade.
    // The event is raised even for an unchanged language.
    language_->SetCurrent(language);
    LanguageChanged(language, IndexOf(language));
}

int LanguageUpdater::IndexOf(sdk::LanguageType language) {
    for (std::size_t i = 0; i < Languages.size(); ++i) {
        if (Languages[i] == language) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace core::localization
