#pragma once

#include <functional>

#include "core/localization/LocalizedString.h"
#include "core/sdk/Language.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace ui::views {

// A label showing one text in the display language.
class LocalizedText final : public engine::ui::Widget {
public:
    using LanguageSource = std::function<core::sdk::LanguageType()>;

    // The label it writes (its own element's when null) and where the language comes from
    // (English when empty).
    void Bind(engine::ui::Text* label, LanguageSource language);

    const core::localization::LocalizedString& LocalizedString() const { return text_; }
    void SetLocalizedString(const core::localization::LocalizedString& text);
    void Refresh();
    engine::ui::Text* Label() const;

private:
    engine::ui::WidgetRef<engine::ui::Text> label_;
    LanguageSource language_;
    core::localization::LocalizedString text_;
};

}  // namespace ui::views
