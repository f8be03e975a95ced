#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutContext.h"
#include "engine/ui/WidgetRegistry.h"

namespace engine::ui {

class Element;

// Builds element trees from JSON layouts:
//   {"version": 1, "root": {"name": "Menu", "anchorMin": [0, 0], "anchorMax": [1, 1],
//    "pivot": [.5, .5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0],
//    "offsetMin": [0, 0], "offsetMax": [0, 0], "scale": [1, 1], "rotation": 0,
//    "active": true, "widgets": [{"kind": "Image", "color": "#203040FF"}, ...],
//    "children": [...]}}
// Widget references ("content": "Viewport/Content") are paths from the element, or from
// the layout's root when they start with '/'. Problems are logged with the file and the
// element path and collected; the load always returns a tree: a missing or broken file
// gives a magenta placeholder naming it, an unknown widget kind a magenta tint on its
// element, so the game goes on and the fault shows.
class LayoutLoader {
public:
    static constexpr int kVersion = 1;

    explicit LayoutLoader(const WidgetRegistry& registry, ImageResolver resolver = {})
        : registry_(registry), resolver_(std::move(resolver)) {}

    // Never null.
    std::shared_ptr<Element> LoadFile(const std::string& path);
    // assetsDir/ui/<name>.json
    std::shared_ptr<Element> LoadAsset(const std::string& assetsDir, std::string_view name);
    // source names the layout in messages.
    std::shared_ptr<Element> LoadJson(const nlohmann::json& document, const std::string& source);

    // Problems of the last load.
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::shared_ptr<Element> Fallback(const std::string& name, const std::string& message);
    void BuildElement(Element& element, const nlohmann::json& node, LayoutContext& context, int depth);
    void BuildChildren(Element& element, const nlohmann::json& node, LayoutContext& context, int depth);

    const WidgetRegistry& registry_;
    ImageResolver resolver_;
    std::vector<std::string> errors_;
};

}  // namespace engine::ui
