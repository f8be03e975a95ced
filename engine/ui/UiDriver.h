#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vec2.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Canvas;
class Element;
class EventSystem;

// Drives a canvas the way a player would, for tests and scripted runs: every action goes
// through the event system at the element's position, so whatever covers the element
// takes the pointer instead. Paths are relative to the canvas root. Actions on a missing
// or inactive element log a warning and return false.
class UiDriver {
public:
    UiDriver(Canvas& canvas, EventSystem& events) : canvas_(canvas), events_(events) {}

    Element* Find(std::string_view path) const;
    // The text of a Text or InputField on the element, else of the first Text below it;
    // empty when there is none.
    std::string TextOf(std::string_view path) const;
    bool IsActive(std::string_view path) const;

    // Down and up at the element's centre.
    bool Click(std::string_view path, int pointerId = PointerEventData::kMouse);
    // Press at a point given as a fraction of the element's rectangle (0,0 lower-left),
    // move in steps to the other point, release there.
    bool Drag(std::string_view path, Vec2 fromFraction, Vec2 toFraction, int steps = 4,
              int pointerId = PointerEventData::kMouse);
    // Press at the fraction of the element, move by pixels in steps, release.
    bool DragBy(std::string_view path, Vec2 fromFraction, Vec2 pixels, int steps = 4,
                int pointerId = PointerEventData::kMouse);
    // Clicks the field, types the text and presses Return.
    bool Type(std::string_view path, std::string_view utf8);

private:
    Element* Require(std::string_view path, const char* action) const;
    bool DragPixels(Vec2 from, Vec2 to, int steps, int pointerId);

    Canvas& canvas_;
    EventSystem& events_;
};

}  // namespace engine::ui
