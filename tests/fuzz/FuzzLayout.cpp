// Interface layouts under assets/ui: any JSON gives a tree or logged errors, and the tree
// lays out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and shared by the later ones, since it is const and does not depend
    // on the input.
    static const engine::ui::WidgetRegistry registry = engine::ui::WidgetRegistry::WithStandardWidgets();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The false turns parse exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    engine::ui::LayoutLoader loader(registry);
    std::shared_ptr<engine::ui::Element> root = loader.LoadJson(json, "fuzz.json");
    if (!root) return 0;
    engine::ui::Canvas canvas;
    // The size is set before the update, so layout runs against a real screen area.
    canvas.SetScreenSize({1280.0f, 720.0f});
    canvas.Root().AddChild(root);
    canvas.Update(1.0f / 60.0f);
    return 0;
}
