#pragma once

#include <cstddef>
#include <string>

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A single-line text entry. Pressing it selects it (the event system then turns on the
// platform's text input); typed text is appended up to characterLimit code points
// (0: none); Return, Escape or selecting something else ends the edit.
class InputField : public Selectable, public ISelectHandler, public ITextInputHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Sanitised (no broken UTF-8, no control characters) and cut to the limit.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    std::size_t CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(std::size_t limit);

    // The label that shows the text, and the graphic shown while the text is empty.
    void SetTextComponent(Text* text);
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    Graphic* Placeholder() const { return placeholder_.Get(); }

    bool IsFocused() const { return focused_; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    bool OnEditKey(EditKey key) override;

private:
    void Set(std::string_view text, bool notify);
    void UpdateLabel();

    std::string text_;
    std::size_t characterLimit_ = 0;
    WidgetRef<Text> textComponent_;
    WidgetRef<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace engine::ui
