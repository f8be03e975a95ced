/*
 * Stores a text and writes its translation to a label. The language is asked for at each Refresh,
 * so a language change shows only after Refresh is called again.
 */
#include "ui/views/LocalizedText.h"

namespace ui::views {

void LocalizedText::Bind(engine::ui::Text* label, LanguageSource language) {
    label_.Set(label);
    language_ = std::move(language);
}

engine::ui::Text* LocalizedText::Label() const {
    // Looked up on each call, so the own element's text also steps in when the bound label is
    // gone.
    if (auto* label = label_.Get()) return label;
    return Owner().GetWidget<engine::ui::Text>();
}

void LocalizedText::SetLocalizedString(const core::localization::LocalizedString& text) {
    text_ = text;
    Refresh();
}

void LocalizedText::Refresh() {
    const core::sdk::LanguageType language = language_ ? language_() : core::sdk::LanguageType::English;
    if (auto* label = Label()) label->SetText(text_.Value(language));
}

}  // namespace ui::views
