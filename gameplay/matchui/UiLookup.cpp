/*
 * Finds a layout element by name and logs a failed search with the root's path, to show where it
 * looked.
 */
#include "gameplay/matchui/UiLookup.h"

#include <spdlog/spdlog.h>

namespace gameplay::matchui {

engine::ui::Element* RequireElement(engine::ui::Element* root, std::string_view name, std::string_view view) {
    // A null root gives null without a log entry.
    if (root == nullptr) return nullptr;
    // The root is tried first, so a view may sit on the very element it asks for.
    engine::ui::Element* found = root->Name() == name ? root : root->FindByName(name);
    if (found == nullptr) spdlog::error("{}: no element '{}' under '{}'", view, name, root->Path());
    return found;
}

}  // namespace gameplay::matchui
