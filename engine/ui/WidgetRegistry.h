#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::ui {

class Element;
class LayoutContext;

// Widget kinds a layout may name ("Image", "Button"...), each with a factory that adds
// the widget to an element from its JSON fields. The game registers its own kinds next to
// the standard ones.
class WidgetRegistry {
public:
    using Factory = std::function<void(Element& element, const nlohmann::json& fields, LayoutContext& context)>;

    // Image, Text, Button, Toggle, ToggleGroup, Slider, ScrollRect, InputField,
    // CanvasGroup, RectMask, EventTrigger.
    static WidgetRegistry WithStandardWidgets();

    void Register(std::string kind, Factory factory) { factories_[std::move(kind)] = std::move(factory); }
    const Factory* Find(std::string_view kind) const {
        auto it = factories_.find(kind);
        return it == factories_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine::ui
