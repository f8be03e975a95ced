/*
 * Builds the standard widgets from JSON layout fields and registers the builders by name. Each
 * Make function adds its widget to the element, reads fields into locals that already hold
 * defaults, and passes the results through the widget's setters, so clamping done there applies to
 * layout data too. Fields shared by several widgets go through ReadGraphic and ReadSelectable.
 * References to other elements are paths handed to the LayoutContext with a callback that connects
 * the widget to the element found. Those callbacks capture the widget by reference, so it must
 * stay at its address until they have run.
 */
#include <cstddef>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Element.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutContext.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/WidgetRegistry.h"

namespace engine::ui {

namespace {

using nlohmann::json;

// The locals start from the widget's current values, so a field that is left out writes back what
// was already there.
void ReadGraphic(Graphic& graphic, Element& e, const json& f, LayoutContext& c) {
    Color color = graphic.GetColor();
    c.Read(f, "color", e, color);
    graphic.SetColor(color);
    bool raycastTarget = graphic.RaycastTarget();
    c.Read(f, "raycastTarget", e, raycastTarget);
    graphic.SetRaycastTarget(raycastTarget);
}

// The selectable part: interactable, colours and an optional target graphic path.
void ReadSelectable(Selectable& selectable, Element& e, const json& f, LayoutContext& c) {
    bool interactable = true;
    c.Read(f, "interactable", e, interactable);
    selectable.SetInteractable(interactable);
    if (auto it = f.find("colors"); it != f.end()) {
        if (it->is_object()) {
            // Starts from the current block, so a layout may override a single colour, say only
            // "pressed", and keep the other three.
            ColorBlock colors = selectable.Colors();
            c.Read(*it, "normal", e, colors.normal);
            c.Read(*it, "highlighted", e, colors.highlighted);
            c.Read(*it, "pressed", e, colors.pressed);
            c.Read(*it, "disabled", e, colors.disabled);
            selectable.SetColors(colors);
        } else {
            c.Error(e, "field 'colors' must be an object");
        }
    }
    std::string target;
    if (c.Read(f, "targetGraphic", e, target) && !target.empty()) {
        // The callback reports through c and names e in the error, so both must outlive the link
        // as well as the selectable. When the element found has no graphic, the target stays unset
        // and TargetGraphic() falls back to the element's own.
        c.Link(e, target, "targetGraphic", [&selectable, &c, &e](Element& t) {
            if (Graphic* g = t.GetWidget<Graphic>()) {
                selectable.SetTargetGraphic(g);
            } else {
                c.Error(e, "field 'targetGraphic': '" + t.Path() + "' has no graphic");
            }
        });
    }
}

// An empty path counts as no reference: no link is requested and the widget keeps its default.
void LinkElement(Element& e, const json& f, LayoutContext& c, const char* field, std::function<void(Element&)> link) {
    std::string path;
    if (c.Read(f, field, e, path) && !path.empty()) c.Link(e, path, field, std::move(link));
}

void MakeImage(Element& e, const json& f, LayoutContext& c) {
    Image& image = e.AddWidget<Image>();
    ReadGraphic(image, e, f, c);
    std::string sprite;
    if (c.Read(f, "sprite", e, sprite) && !sprite.empty()) {
        image.SetSpriteName(sprite);
        image.SetImageId(c.ResolveImage(sprite));
    }
    int method = 0;
    // The index of the matched name is cast straight to the enum, so this list must keep the order
    // of FillMethod. The same holds for the other ReadEnum lists here; index 0 is the default in
    // each.
    c.ReadEnum(f, "fillMethod", e, {"None", "Horizontal", "Vertical", "Radial360"}, method);
    image.SetFillMethod(static_cast<FillMethod>(method));
    int origin = 0;
    c.ReadEnum(f, "fillOrigin", e, {"Start", "End"}, origin);
    image.SetFillOrigin(static_cast<FillOrigin>(origin));
    float startAngle = image.FillStartAngle();
    bool clockwise = image.FillClockwise();
    c.Read(f, "fillStartAngle", e, startAngle);
    c.Read(f, "fillClockwise", e, clockwise);
    image.SetFillStartAngle(startAngle);
    image.SetFillClockwise(clockwise);
    float amount = 1.0f;
    c.Read(f, "fillAmount", e, amount);
    image.SetFillAmount(amount);
}

void MakeText(Element& e, const json& f, LayoutContext& c) {
    Text& text = e.AddWidget<Text>();
    ReadGraphic(text, e, f, c);
    std::string value;
    c.Read(f, "text", e, value);
    text.SetText(value);
    float size = text.FontSize();
    c.Read(f, "fontSize", e, size);
    // SetFontSize raises anything below 1 to 1, so a zero or negative size in the layout cannot
    // reach the drawing code.
    text.SetFontSize(size);
    int alignment = 0;
    c.ReadEnum(f, "alignment", e,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                "LowerCenter", "LowerRight"},
               alignment);
    text.SetAlignment(static_cast<TextAnchor>(alignment));
    bool wrap = text.Wrap();
    c.Read(f, "wrap", e, wrap);
    text.SetWrap(wrap);
    bool bold = false;
    c.Read(f, "bold", e, bold);
    text.SetBold(bold);
    float spacing = 1.0f;
    c.Read(f, "lineSpacing", e, spacing);
    text.SetLineSpacing(spacing);
    bool bestFit = false;
    float minSize = text.BestFitMin();
    float maxSize = text.BestFitMax();
    c.Read(f, "bestFit", e, bestFit);
    c.Read(f, "bestFitMin", e, minSize);
    c.Read(f, "bestFitMax", e, maxSize);
    // The limits go in together because SetBestFit orders them as a pair. With only "bestFit"
    // given, the widget's own limits are kept.
    text.SetBestFit(bestFit, minSize, maxSize);
}

// A button has no fields beyond the selectable ones.
void MakeButton(Element& e, const json& f, LayoutContext& c) { ReadSelectable(e.AddWidget<Button>(), e, f, c); }

void MakeToggle(Element& e, const json& f, LayoutContext& c) {
    Toggle& toggle = e.AddWidget<Toggle>();
    ReadSelectable(toggle, e, f, c);
    bool on = false;
    c.Read(f, "isOn", e, on);
    // No group has been set by this builder yet, so the group's rule against switching off cannot
    // block this. If the group already has another toggle on when the link is made, SetGroup turns
    // this one off.
    toggle.SetIsOnWithoutNotify(on);
    // SetCheckGraphic applies the current on state at once, so the check mark matches isOn
    // whenever the link is made.
    LinkElement(e, f, c, "graphic", [&toggle](Element& t) { toggle.SetCheckGraphic(t.GetWidget<Graphic>()); });
    LinkElement(e, f, c, "group", [&toggle, &c, &e](Element& t) {
        if (auto* group = t.GetWidget<ToggleGroup>()) {
            toggle.SetGroup(group);
        } else {
            c.Error(e, "field 'group': '" + t.Path() + "' has no ToggleGroup");
        }
    });
}

void MakeToggleGroup(Element& e, const json& f, LayoutContext& c) {
    ToggleGroup& group = e.AddWidget<ToggleGroup>();
    bool allow = false;
    c.Read(f, "allowSwitchOff", e, allow);
    group.SetAllowSwitchOff(allow);
}

void MakeSlider(Element& e, const json& f, LayoutContext& c) {
    Slider& slider = e.AddWidget<Slider>();
    ReadSelectable(slider, e, f, c);
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool whole = false;
    int direction = 0;
    c.Read(f, "min", e, minValue);
    c.Read(f, "max", e, maxValue);
    c.Read(f, "value", e, value);
    c.Read(f, "wholeNumbers", e, whole);
    c.ReadEnum(f, "direction", e, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}, direction);
    // The range must come before the value, because Set clamps to the current one: with min 0, max
    // 10 and value 7, setting the value first would store 1, the default maximum. Whole numbers
    // also come first, so that 6.6 is stored as 7. The value from the layout is then set without
    // raising onValueChanged.
    slider.SetRange(minValue, maxValue);
    slider.SetWholeNumbers(whole);
    slider.SetDirection(static_cast<SliderDirection>(direction));
    slider.SetValueWithoutNotify(value);
    // SetFillRect and SetHandleRect refresh the visuals themselves, so the linked elements take up
    // the slider's value without another call.
    LinkElement(e, f, c, "fillRect", [&slider](Element& t) { slider.SetFillRect(&t); });
    LinkElement(e, f, c, "handleRect", [&slider](Element& t) { slider.SetHandleRect(&t); });
}

void MakeScrollRect(Element& e, const json& f, LayoutContext& c) {
    ScrollRect& scroll = e.AddWidget<ScrollRect>();
    bool horizontal = scroll.Horizontal();
    bool vertical = scroll.Vertical();
    bool inertia = scroll.Inertia();
    // Repeats the default in ScrollRect, which has no getter for the rate; keep the two equal, or
    // layouts without this field will differ from scroll rects made in code.
    float deceleration = 0.135f;
    c.Read(f, "horizontal", e, horizontal);
    c.Read(f, "vertical", e, vertical);
    c.Read(f, "inertia", e, inertia);
    c.Read(f, "decelerationRate", e, deceleration);
    scroll.SetHorizontal(horizontal);
    scroll.SetVertical(vertical);
    scroll.SetInertia(inertia);
    scroll.SetDecelerationRate(deceleration);
    LinkElement(e, f, c, "content", [&scroll](Element& t) { scroll.SetContent(&t); });
    LinkElement(e, f, c, "viewport", [&scroll](Element& t) { scroll.SetViewport(&t); });
}

void MakeInputField(Element& e, const json& f, LayoutContext& c) {
    InputField& field = e.AddWidget<InputField>();
    ReadSelectable(field, e, f, c);
    float limit = 0.0f;
    c.Read(f, "characterLimit", e, limit);
    // The limit is read as a float, and converting a negative one to an unsigned type would be
    // undefined. Negative values and NaN fail the test and give 0; 12.7 is cut to 12.
    field.SetCharacterLimit(limit > 0.0f ? static_cast<std::size_t>(limit) : 0);
    std::string text;
    c.Read(f, "text", e, text);
    LinkElement(e, f, c, "textComponent", [&field, &c, &e](Element& t) {
        if (Text* label = t.GetWidget<Text>()) {
            field.SetTextComponent(label);
        } else {
            c.Error(e, "field 'textComponent': '" + t.Path() + "' has no Text");
        }
    });
    LinkElement(e, f, c, "placeholder", [&field](Element& t) { field.SetPlaceholder(t.GetWidget<Graphic>()); });
    field.SetTextWithoutNotify(text);
}

void MakeCanvasGroup(Element& e, const json& f, LayoutContext& c) {
    CanvasGroup& group = e.AddWidget<CanvasGroup>();
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
    bool ignore = false;
    // The defaults describe a group that changes nothing by itself: full alpha, interactable and
    // blocking raycasts, with parent groups still respected.
    c.Read(f, "alpha", e, alpha);
    c.Read(f, "interactable", e, interactable);
    c.Read(f, "blocksRaycasts", e, blocks);
    c.Read(f, "ignoreParentGroups", e, ignore);
    group.SetAlpha(alpha);
    group.SetInteractable(interactable);
    group.SetBlocksRaycasts(blocks);
    group.SetIgnoreParentGroups(ignore);
}

}  // namespace

// The strings are the widget names used for lookup, so renaming one breaks layouts that use it.
// The registry is built anew on each call and returned by value.
WidgetRegistry WidgetRegistry::WithStandardWidgets() {
    WidgetRegistry registry;
    registry.Register("Image", MakeImage);
    registry.Register("Text", MakeText);
    registry.Register("Button", MakeButton);
    registry.Register("Toggle", MakeToggle);
    registry.Register("ToggleGroup", MakeToggleGroup);
    registry.Register("Slider", MakeSlider);
    registry.Register("ScrollRect", MakeScrollRect);
    registry.Register("InputField", MakeInputField);
    registry.Register("CanvasGroup", MakeCanvasGroup);
    // RectMask and EventTrigger read no fields; adding the widget is all their builders do.
    registry.Register("RectMask", [](Element& e, const json&, LayoutContext&) { e.AddWidget<RectMask>(); });
    registry.Register("EventTrigger", [](Element& e, const json&, LayoutContext&) { e.AddWidget<EventTrigger>(); });
    return registry;
}

}  // namespace engine::ui
