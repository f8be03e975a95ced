/*
 * Holds one process-wide event and one list of weakly held rectangles, and turns a pointer click
 * into that event when no live rectangle contains it. The list is shared by all callers, so Reset
 * drops every exclusion at once, while handlers connected to the event stay connected.
 */
#include "ui/views/OutsideClickChecker.h"

#include <algorithm>

namespace ui::views {

engine::Event<>& OutsideClickChecker::OutsideClick() {
    static engine::Event<> event;
    return event;
}

std::vector<std::weak_ptr<engine::ui::Element>>& OutsideClickChecker::Excluded() {
    static std::vector<std::weak_ptr<engine::ui::Element>> excluded;
    return excluded;
}

void OutsideClickChecker::AddRectTransformExclusion(engine::ui::Element& rect) {
    auto& excluded = Excluded();
    // Purging on each add keeps destroyed rectangles from piling up.
    std::erase_if(excluded, [](const auto& weak) { return weak.expired(); });
    const bool present = std::any_of(excluded.begin(), excluded.end(),
                                     [&rect](const auto& weak) { return weak.lock().get() == &rect; });
    // The element must be owned by a shared_ptr; otherwise the stored reference is empty and never
    // matches.
    if (!present) excluded.push_back(rect.weak_from_this());
}

void OutsideClickChecker::RemoveRectTransformExclusion(engine::ui::Element& rect) {
    std::erase_if(Excluded(), [&rect](const auto& weak) {
        auto locked = weak.lock();
        return !locked || locked.get() == &rect;
    });
}

void OutsideClickChecker::Reset() { Excluded().clear(); }

std::size_t OutsideClickChecker::ExclusionCount() {
    auto& excluded = Excluded();
    return static_cast<std::size_t>(
        std::count_if(excluded.begin(), excluded.end(), [](const auto& weak) { return !weak.expired(); }));
}

void OutsideClickChecker::HandlePointerClick(engine::Vec2 screenPoint) {
    auto& excluded = Excluded();
    if (excluded.empty()) return;
    // Walks a copy, so a list change made during the loop cannot invalidate it.
    for (const auto& weak : std::vector<std::weak_ptr<engine::ui::Element>>(excluded)) {
        if (auto rect = weak.lock(); rect && rect->ScreenRect().Contains(screenPoint)) return;
    }
    TriggerOutsideClick();
}

}  // namespace ui::views
