#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/ui/Element.h"
#include "engine/ui/WidgetRegistry.h"

namespace menu {

// Makes a fresh element tree from a template layout assets/ui/<name>.json, with the game's
// widget kinds. A missing or broken template gives the loader's visible placeholder.
class MenuTemplates {
public:
    MenuTemplates(const engine::ui::WidgetRegistry& widgets, std::filesystem::path assetsRoot)
        : widgets_(&widgets), assetsRoot_(std::move(assetsRoot)) {}

    std::shared_ptr<engine::ui::Element> Make(std::string_view layout) const;

private:
    const engine::ui::WidgetRegistry* widgets_;
    std::filesystem::path assetsRoot_;
};

}  // namespace menu
