/*
 * Turns scripted actions into the pointer and key events a player would cause. An action looks its
 * element up, works out screen points from its rectangle and sends the events from there. Drag and
 * DragBy share DragPixels, and Type starts with a Click. A true result means the events were sent,
 * not that a widget reacted to them; Type also checks the selection before it sends text.
 */
#include "engine/ui/UiDriver.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::ui {

Element* UiDriver::Find(std::string_view path) const { return canvas_.Find(path); }

// The gate for actions that need a live element; action only words the warning. TextOf and
// IsActive skip it, so they can query hidden elements without logging.
Element* UiDriver::Require(std::string_view path, const char* action) const {
    Element* element = canvas_.Find(path);
    if (element == nullptr) {
        spdlog::warn("ui: {} '{}': no such element", action, path);
        return nullptr;
    }
    if (!element->ActiveInHierarchy()) {
        spdlog::warn("ui: {} '{}': element is inactive", action, path);
        return nullptr;
    }
    return element;
}

std::string UiDriver::TextOf(std::string_view path) const {
    const Element* element = canvas_.Find(path);
    if (element == nullptr) return {};
    // The field is asked first, so one with a label below it reports its own content, not the
    // label's.
    if (const auto* field = element->GetWidget<InputField>()) return field->GetText();
    if (const auto* text = element->GetWidgetInChildren<Text>()) return text->GetText();
    return {};
}

bool UiDriver::IsActive(std::string_view path) const {
    const Element* element = canvas_.Find(path);
    return element != nullptr && element->ActiveInHierarchy();
}

bool UiDriver::Click(std::string_view path, int pointerId) {
    Element* element = Require(path, "click");
    if (element == nullptr) return false;
    const Vec2 centre = element->ScreenRect().Center();
    // A mouse has a position before it is pressed, so it moves there first; other pointers begin
    // with the press.
    if (pointerId == PointerEventData::kMouse) events_.PointerMove(pointerId, centre);
    events_.PointerDown(pointerId, centre);
    events_.PointerUp(pointerId, centre);
    return true;
}

bool UiDriver::DragPixels(Vec2 from, Vec2 to, int steps, int pointerId) {
    // At least one step, which keeps the division below from dividing by zero.
    steps = std::max(1, steps);
    if (pointerId == PointerEventData::kMouse) events_.PointerMove(pointerId, from);
    events_.PointerDown(pointerId, from);
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 makes the last move land on the end point: 4 steps give 0.25, 0.5, 0.75
        // and 1.
        events_.PointerMove(pointerId, Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    }
    events_.PointerUp(pointerId, to);
    return true;
}

bool UiDriver::Drag(std::string_view path, Vec2 fromFraction, Vec2 toFraction, int steps, int pointerId) {
    Element* element = Require(path, "drag");
    if (element == nullptr) return false;
    // Both ends are fixed before the press, so an element that moves while dragged does not shift
    // the target. Fractions are not clamped and may lie outside the rectangle.
    const Rect rect = element->ScreenRect();
    const Vec2 from = rect.Min() + Scale(rect.Size(), fromFraction);
    const Vec2 to = rect.Min() + Scale(rect.Size(), toFraction);
    return DragPixels(from, to, steps, pointerId);
}

bool UiDriver::DragBy(std::string_view path, Vec2 fromFraction, Vec2 pixels, int steps, int pointerId) {
    Element* element = Require(path, "drag");
    if (element == nullptr) return false;
    const Rect rect = element->ScreenRect();
    const Vec2 from = rect.Min() + Scale(rect.Size(), fromFraction);
    return DragPixels(from, from + pixels, steps, pointerId);
}

bool UiDriver::Type(std::string_view path, std::string_view utf8) {
    if (!Click(path)) return false;
    Element* element = canvas_.Find(path);
    // Without this check the text would go to whatever else holds the selection.
    if (events_.Selected() != element) {
        spdlog::warn("ui: type '{}': the element did not take the selection", path);
        return false;
    }
    events_.TextInput(utf8);
    events_.EditKeyPressed(EditKey::Return);
    return true;
}

}  // namespace engine::ui
