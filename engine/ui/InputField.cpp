/*
 * Holds one line of text and keeps its label, its placeholder and its listeners in step with it.
 * Typing, Backspace, a new limit and the public setters all go through Set, which cleans the text
 * before storing it. Focus decides whether typed text and keys count.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Utf8.h"

namespace engine::ui {

void InputField::SetCharacterLimit(std::size_t limit) {
    characterLimit_ = limit;
    Set(text_, true);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_.Set(text);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_.Set(placeholder);
    UpdateLabel();
}

void InputField::Set(std::string_view text, bool notify) {
    std::string clean = utf8::SanitizeSingleLine(text);
    if (characterLimit_ > 0) clean = utf8::TruncateCodePoints(clean, characterLimit_);
    // Compared after cleaning and cutting, so typing at the full limit redraws nothing and raises
    // no event.
    if (clean == text_) return;
    text_ = std::move(clean);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) label->SetText(text_);
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

void InputField::OnSelect() {
    if (IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() {
    // Without focus there was no edit to end, so onEndEdit stays silent.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(std::string_view typed) {
    if (!focused_ || !IsInteractable()) return;
    std::string joined = text_;
    joined += typed;
    Set(joined, true);
}

bool InputField::OnEditKey(EditKey key) {
    if (!focused_) return false;
    switch (key) {
        case EditKey::Backspace: {
            std::string shorter = text_;
            // Cuts a copy, because Set compares with text_ and would see no change if text_ were
            // shortened directly.
            if (utf8::PopBack(shorter)) Set(shorter, true);
            return false;
        }
        case EditKey::Return:
        case EditKey::Escape: return true;
    }
    return false;
}

}  // namespace engine::ui
