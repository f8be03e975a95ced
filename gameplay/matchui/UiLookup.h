#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/Element.h"

namespace gameplay::matchui {

// The descendant of `root` named `name` (depth first), or null with an error naming the
// view that needed it: a layout missing a part of a view is a designer's fault to report,
// never a crash.
engine::ui::Element* RequireElement(engine::ui::Element* root, std::string_view name, std::string_view view);

template <typename T>
T* RequireWidget(engine::ui::Element* root, std::string_view name, std::string_view view) {
    engine::ui::Element* element = RequireElement(root, name, view);
    return element != nullptr ? element->GetWidget<T>() : nullptr;
}

// An element held without keeping it alive: Get() is null once it is gone.
class ElementRef {
public:
    ElementRef() = default;
    ElementRef(engine::ui::Element* element)  // NOLINT: implicit from an element pointer
        : element_(element != nullptr ? element->weak_from_this() : std::weak_ptr<engine::ui::Element>{}) {}
    engine::ui::Element* Get() const { return element_.lock().get(); }

private:
    std::weak_ptr<engine::ui::Element> element_;
};

// Shows or hides an element that may be gone.
inline void SetShown(engine::ui::Element* element, bool shown) {
    if (element != nullptr) element->SetActive(shown);
}

}  // namespace gameplay::matchui
