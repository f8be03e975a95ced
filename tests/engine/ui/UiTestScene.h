#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDriver.h"

namespace engine::ui::testing_support {

// An 800 x 600 canvas at scale 1 with an event system and a driver.
struct UiTestScene {
    Canvas canvas;
    EventSystem events;
    UiDriver driver{canvas, events};
    int textInputSwitches = 0;

    UiTestScene() {
        canvas.SetScreenSize({800, 600});
        events.SetScreenSize({800, 600});
        events.AddCanvas(canvas);
        events.SetTextInputSwitch([this](bool) { ++textInputSwitches; });
    }

    // A rectangle with its lower-left corner at (x, y) in the parent.
    static Element& Box(Element& parent, const char* name, Rect rect) {
        Element& e = parent.AddChild(name);
        RectTransform& t = e.EditTransform();
        t.anchorMin = t.anchorMax = {0, 0};
        t.pivot = {0, 0};
        t.anchoredPosition = rect.Min();
        t.sizeDelta = rect.Size();
        return e;
    }

    Button& MakeButton(Element& parent, const char* name, Rect rect, int& clicks) {
        Element& e = Box(parent, name, rect);
        e.AddWidget<Image>();
        Button& button = e.AddWidget<Button>();
        connections += button.onClick.Connect([&clicks] { ++clicks; });
        return button;
    }

    ConnectionList connections;
};

}  // namespace engine::ui::testing_support
