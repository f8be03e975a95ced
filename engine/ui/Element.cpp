/*
 * Keeps the element tree consistent and computes where each element lands on screen. Parents own
 * children through shared pointers while the links back up are raw, so AddChild, Detach and the
 * destructor must update both sides. Layout changes set a dirty flag on the root, and the
 * rectangle getters let the canvas lay out before they read the cached results. Layout then runs
 * top down, each element building on its parent's rectangle, offset and scale. In a tree without a
 * canvas the getters return the last cached values.
 */
#include "engine/ui/Element.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {

std::shared_ptr<Element> Element::Create(std::string name) { return std::make_shared<Element>(std::move(name)); }

Element::Element(std::string name) : name_(std::move(name)) {}

// Widgets go first so that a widget's destructor can still reach its living children.
Element::~Element() {
    // These raw pointers refer to objects owned by widgets_, so they are dropped before the
    // widgets are destroyed.
    graphics_.clear();
    group_ = nullptr;
    mask_ = nullptr;
    widgets_.clear();
    // A child held elsewhere survives as the root of its own tree, and its parent link must not
    // dangle.
    for (auto& child : children_) child->parent_ = nullptr;
}

Element& Element::Root() {
    Element* e = this;
    while (e->parent_ != nullptr) e = e->parent_;
    return *e;
}

const Element& Element::Root() const {
    const Element* e = this;
    while (e->parent_ != nullptr) e = e->parent_;
    return *e;
}

Canvas* Element::GetCanvas() const { return Root().canvas_; }

Element& Element::AddChild(std::string name) { return AddChild(Create(std::move(name))); }

Element& Element::AddChild(std::shared_ptr<Element> child) {
    if (child->parent_ != nullptr) {
        // Detach nulls parent_, so it has to run before the new link is set. Adding a child that
        // is already under this element moves it to the end.
        auto keep = child->Detach();
        child = std::move(keep);
    }
    child->parent_ = this;
    children_.push_back(std::move(child));
    MarkLayoutDirty();
    return *children_.back();
}

std::shared_ptr<Element> Element::Detach() {
    // Works only for an element owned by a shared_ptr; otherwise shared_from_this throws.
    if (parent_ == nullptr) return shared_from_this();
    Element* parent = parent_;
    auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                           [this](const std::shared_ptr<Element>& c) { return c.get() == this; });
    // Taking the pointer out before the erase keeps this element alive until the caller drops the
    // result.
    std::shared_ptr<Element> self = std::move(*it);
    parent->children_.erase(it);
    parent->MarkLayoutDirty();
    parent_ = nullptr;
    // The element is now a root and carries the flag for its own subtree.
    layoutDirty_ = true;
    return self;
}

std::size_t Element::SiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void Element::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    const std::size_t from = SiblingIndex();
    // The index is the final position, counted after removal: moving A to 1 in A, B, C gives B, A,
    // C. Values past the end mean last. Layout places a child from its parent alone, so reordering
    // needs no dirty mark.
    index = std::min(index, siblings.size() - 1);
    std::shared_ptr<Element> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Element::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(parent_->children_.size() - 1);
}

Element* Element::Find(std::string_view path) const {
    const Element* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/Panel//Play" equals "Panel/Play" and an empty path yields
        // this element. Among siblings of the same name only the first is followed, with no
        // backtracking.
        if (part.empty()) continue;
        const Element* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Element*>(current);
}

Element* Element::FindByName(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (Element* found = child->FindByName(name)) return found;
    }
    return nullptr;
}

// The root contributes nothing, so Play inside Panel under the root gives "Panel/Play", a path
// that Find accepts when called on the root.
std::string Element::Path() const {
    if (parent_ == nullptr) return {};
    std::string above = parent_->Path();
    return above.empty() ? name_ : above + "/" + name_;
}

bool Element::ActiveInHierarchy() const {
    for (const Element* e = this; e != nullptr; e = e->parent_) {
        if (!e->active_) return false;
    }
    return true;
}

RectTransform& Element::EditTransform() {
    // Marked before the caller writes. If a layout runs in between, later writes through the same
    // reference go unnoticed until something else marks the tree dirty.
    MarkLayoutDirty();
    return transform_;
}

void Element::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    transform_.anchorMin = anchorMin;
    transform_.anchorMax = anchorMax;
    MarkLayoutDirty();
}
void Element::SetPivot(Vec2 pivot) {
    transform_.pivot = pivot;
    MarkLayoutDirty();
}
void Element::SetAnchoredPosition(Vec2 position) {
    transform_.anchoredPosition = position;
    MarkLayoutDirty();
}
void Element::SetSizeDelta(Vec2 size) {
    transform_.sizeDelta = size;
    MarkLayoutDirty();
}
void Element::SetOffsetMin(Vec2 offset) {
    transform_.SetOffsetMin(offset);
    MarkLayoutDirty();
}
void Element::SetOffsetMax(Vec2 offset) {
    transform_.SetOffsetMax(offset);
    MarkLayoutDirty();
}
void Element::SetLocalScale(Vec2 scale) {
    transform_.localScale = scale;
    MarkLayoutDirty();
}
// Layout does not use rotation, so no cached rectangle goes stale.
void Element::SetRotation(float degrees) { transform_.rotation = degrees; }

void Element::MarkLayoutDirty() { Root().layoutDirty_ = true; }

void Element::EnsureLayout() {
    Element& root = Root();
    if (root.layoutDirty_ && root.canvas_ != nullptr) root.canvas_->UpdateLayout();
}

Rect Element::LocalRect() {
    EnsureLayout();
    return localRect_;
}

Rect Element::ScreenRect() {
    EnsureLayout();
    return screenRect_;
}

Vec2 Element::ScreenPivot() {
    EnsureLayout();
    const Vec2 pivotLocal = localRect_.Min() + Scale(localRect_.Size(), transform_.pivot);
    return worldOffset_ + Scale(worldScale_, pivotLocal);
}

Vec2 Element::ScreenScale() {
    EnsureLayout();
    return worldScale_;
}

bool Element::ScreenToLocal(Vec2 screenPoint, Vec2& localFromPivot) {
    EnsureLayout();
    // A zero scale cannot be inverted, and localFromPivot is then left untouched. Otherwise, with
    // offset 100 and scale 2, pixel 300 is local 100, or 60 from a pivot at 40.
    if (worldScale_.x == 0.0f || worldScale_.y == 0.0f) return false;
    const Vec2 local{(screenPoint.x - worldOffset_.x) / worldScale_.x, (screenPoint.y - worldOffset_.y) / worldScale_.y};
    localFromPivot = local - (localRect_.Min() + Scale(localRect_.Size(), transform_.pivot));
    return true;
}

void Element::AttachWidget(std::unique_ptr<Widget> widget) {
    widget->owner_ = this;
    if (auto* graphic = dynamic_cast<Graphic*>(widget.get())) graphics_.push_back(graphic);
    // The first group and the first mask win; later ones are stored as widgets but the canvas
    // walks do not consult them.
    if (auto* group = dynamic_cast<CanvasGroup*>(widget.get()); group && group_ == nullptr) group_ = group;
    if (auto* mask = dynamic_cast<RectMask*>(widget.get()); mask && mask_ == nullptr) mask_ = mask;
    widgets_.push_back(std::move(widget));
    // Called last, so the hook finds its owner set and the widget already listed.
    widgets_.back()->OnAttached();
}

void Element::Layout(const Rect& parentRect, Vec2 parentOffset, Vec2 parentScale) {
    const RectTransform& t = transform_;
    // On one axis, a parent from 0 to 200 with anchors 0.25 and 0.75 gives a span of 100 starting
    // at 50. A sizeDelta of -20 makes the size 80; pivot 0.5 and position 10 put the pivot at 110,
    // so the rectangle runs from 70 to 150.
    const Vec2 anchorLow = parentRect.Min() + Scale(parentRect.Size(), t.anchorMin);
    const Vec2 anchorHigh = parentRect.Min() + Scale(parentRect.Size(), t.anchorMax);
    const Vec2 span = anchorHigh - anchorLow;
    const Vec2 size = span + t.sizeDelta;
    const Vec2 pivotPosition = anchorLow + Scale(span, t.pivot) + t.anchoredPosition;
    const Vec2 rectMin = pivotPosition - Scale(size, t.pivot);
    localRect_ = Rect{rectMin.x, rectMin.y, size.x, size.y};

    // Local scale acts about the pivot: pixel = offset + local * scale.
    worldScale_ = Scale(parentScale, t.localScale);
    // The shift keeps the pivot in place: with pivot 110, local scale 2 and an unscaled parent at
    // offset 0, the offset is -110. Local 110 still maps to pixel 110, while the left edge at 70
    // moves to 30.
    worldOffset_ = parentOffset + Scale(parentScale, Scale(pivotPosition, Vec2::One() - t.localScale));
    const Vec2 a = worldOffset_ + Scale(worldScale_, rectMin);
    const Vec2 b = worldOffset_ + Scale(worldScale_, rectMin + size);
    // A negative scale swaps the corners, so they are sorted to keep minimum below maximum.
    screenRect_ = Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
    // Children read this element's rectangle, offset and scale, so they are placed only after all
    // three are set.
    LayoutChildren();
}

void Element::LayoutChildren() {
    for (auto& child : children_) child->Layout(localRect_, worldOffset_, worldScale_);
}

}  // namespace engine::ui
