#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;

// A node of the UI tree: a name, a rectangle placed by its RectTransform inside the
// parent's, an active flag and widgets. Children draw after (over) their parent and later
// siblings over earlier ones. Always owned through shared_ptr (Create, AddChild), so
// others can hold weak references that notice destruction.
class Element : public std::enable_shared_from_this<Element> {
public:
    static std::shared_ptr<Element> Create(std::string name);

    explicit Element(std::string name);
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    ~Element();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Element* Parent() const { return parent_; }
    Element& Root();
    const Element& Root() const;
    // The canvas this element's tree belongs to, or null for a detached tree.
    Canvas* GetCanvas() const;

    Element& AddChild(std::string name);
    // Moves child under this element (detaching it from a former parent).
    Element& AddChild(std::shared_ptr<Element> child);
    // Detaches from the parent; the returned pointer keeps it alive (drop it to destroy).
    std::shared_ptr<Element> Detach();
    // Detaches and destroys unless someone else holds it.
    void Destroy() { Detach(); }

    std::size_t ChildCount() const { return children_.size(); }
    Element& Child(std::size_t index) const { return *children_[index]; }
    const std::vector<std::shared_ptr<Element>>& Children() const { return children_; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();

    // Relative path of names separated by '/' ("Panel/Buttons/Play"); null when absent.
    Element* Find(std::string_view path) const;
    // First descendant (depth first, draw order) with that name, or null.
    Element* FindByName(std::string_view name) const;
    // Names from below the root down to this element, "" for the root itself.
    std::string Path() const;

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active) { active_ = active; }

    const RectTransform& Transform() const { return transform_; }
    // For several changes at once; marks the layout dirty.
    RectTransform& EditTransform();
    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 size);
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    void SetLocalScale(Vec2 scale);
    void SetRotation(float degrees);

    // Own rectangle in its local canvas units (origin at the parent's local origin).
    Rect LocalRect();
    // Rectangle on screen in pixels (lower-left origin); lays the canvas out if needed.
    Rect ScreenRect();
    // The pivot on screen in pixels.
    Vec2 ScreenPivot();
    // Pixels per local unit on each axis (canvas scale times the local scales above).
    Vec2 ScreenScale();
    // Screen pixels to local units relative to the pivot; false on a zero scale.
    bool ScreenToLocal(Vec2 screenPoint, Vec2& localFromPivot);

    template <typename T, typename... Args>
    T& AddWidget(Args&&... args) {
        static_assert(std::is_base_of_v<Widget, T>);
        auto widget = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *widget;
        AttachWidget(std::move(widget));
        return ref;
    }
    template <typename T>
    T* GetWidget() const {
        for (const auto& widget : widgets_) {
            if (auto* typed = dynamic_cast<T*>(widget.get())) return typed;
        }
        return nullptr;
    }
    // On this element or the nearest ancestor.
    template <typename T>
    T* GetWidgetInParents() const {
        for (const Element* e = this; e != nullptr; e = e->parent_) {
            if (T* w = e->GetWidget<T>()) return w;
        }
        return nullptr;
    }
    // On this element or the first descendant that has one (depth first).
    template <typename T>
    T* GetWidgetInChildren() const {
        if (T* w = GetWidget<T>()) return w;
        for (const auto& child : children_) {
            if (T* w = child->GetWidgetInChildren<T>()) return w;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Widget>>& Widgets() const { return widgets_; }
    // Kept at attach time so the per-frame walks need no casts.
    const std::vector<Graphic*>& Graphics() const { return graphics_; }
    CanvasGroup* Group() const { return group_; }
    RectMask* Mask() const { return mask_; }

    void MarkLayoutDirty();

private:
    friend class Canvas;

    void AttachWidget(std::unique_ptr<Widget> widget);
    void EnsureLayout();
    // Places this element inside a parent whose local rect is parentRect and whose local
    // units map to pixels as pixel = parentOffset + local * parentScale.
    void Layout(const Rect& parentRect, Vec2 parentOffset, Vec2 parentScale);
    void LayoutChildren();

    std::string name_;
    Element* parent_ = nullptr;
    Canvas* canvas_ = nullptr;  // set on the root only
    std::vector<std::shared_ptr<Element>> children_;
    std::vector<std::unique_ptr<Widget>> widgets_;
    std::vector<Graphic*> graphics_;
    CanvasGroup* group_ = nullptr;
    RectMask* mask_ = nullptr;
    RectTransform transform_;
    bool active_ = true;
    bool layoutDirty_ = true;  // meaningful on the root

    Rect localRect_;
    Vec2 worldOffset_;
    Vec2 worldScale_{1.0f, 1.0f};
    Rect screenRect_;
};

// A widget on another element, held without keeping it alive: Get() is null once the
// element is gone.
template <typename T>
class WidgetRef {
public:
    WidgetRef() = default;
    WidgetRef(T* widget) { Set(widget); }  // NOLINT: implicit from a widget pointer
    void Set(T* widget) {
        widget_ = widget;
        element_ = widget ? widget->Owner().weak_from_this() : std::weak_ptr<Element>{};
    }
    T* Get() const { return element_.expired() ? nullptr : widget_; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::weak_ptr<Element> element_;
    T* widget_ = nullptr;
};

}  // namespace engine::ui
