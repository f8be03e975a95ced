#pragma once

#include <string_view>

#include "engine/ui/Element.h"

namespace menu::common {

// The widget of that kind on the element at `path` below `root`; null when either is missing.
template <typename T>
T* WidgetAt(engine::ui::Element* root, std::string_view path) {
    engine::ui::Element* element = root ? root->Find(path) : nullptr;
    return element ? element->GetWidget<T>() : nullptr;
}

}  // namespace menu::common
