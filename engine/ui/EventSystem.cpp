/*
 * Runs hover, press, click, drag, scroll and text selection for the UI. Each position is raycast
 * against the registered canvases, and the hit is compared with the state kept for that pointer to
 * decide which handlers to call. PointerDown stores the press and drag targets that PointerMove
 * and PointerUp later act on, so a release without a press does nothing. HandleSdlEvent translates
 * SDL events into these calls. Elements are remembered by weak pointers and held by shared ones
 * around handler calls, because a handler may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"

namespace engine::ui {

namespace {

// The nearest element from start upward with an enabled widget implementing Handler.
template <typename Handler>
Element* FindHandler(Element* start) {
    for (Element* e = start; e != nullptr; e = e->Parent()) {
        // An inactive element is passed over, but the search still goes on to its parent.
        if (!e->ActiveInHierarchy()) continue;
        for (const auto& widget : e->Widgets()) {
            if (widget->Enabled() && dynamic_cast<Handler*>(widget.get()) != nullptr) return e;
        }
    }
    return nullptr;
}

// Calls every enabled Handler widget of the element; the element stays alive meanwhile.
template <typename Handler, typename Call>
void Execute(Element* element, Call&& call) {
    if (element == nullptr) return;
    // The element must already be owned by a shared_ptr, or shared_from_this throws.
    std::shared_ptr<Element> keep = element->shared_from_this();
    // The size is read again each round and widgets are reached by index, because a handler may
    // add or remove widgets, which could invalidate iterators.
    for (std::size_t i = 0; i < element->Widgets().size(); ++i) {
        Widget* widget = element->Widgets()[i].get();
        if (!widget->Enabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(widget)) call(*handler);
    }
}

// Delivers to the nearest handler only and returns it, or null, so the caller can remember who
// took the event.
template <typename Handler, typename Call>
Element* ExecuteHierarchy(Element* start, Call&& call) {
    Element* target = FindHandler<Handler>(start);
    Execute<Handler>(target, call);
    return target;
}

// Returns an owning pointer, so a walk upward can let go of the child without losing the next
// element.
std::shared_ptr<Element> SharedParent(const Element& element) {
    Element* parent = element.Parent();
    return parent != nullptr ? parent->shared_from_this() : nullptr;
}

// An element counts as its own ancestor; a null on either side gives false.
bool IsAncestorOrSelf(const Element* ancestor, const Element* element) {
    for (const Element* e = element; e != nullptr; e = e->Parent()) {
        if (e == ancestor) return true;
    }
    return false;
}

void DefaultTextInputSwitch(bool on) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace

EventSystem::EventSystem() : textInputSwitch_(DefaultTextInputSwitch) {}

EventSystem::~EventSystem() {
    // A field may still be selected here, so text input is switched off. The function is tested
    // first because calling an empty std::function throws.
    if (textInputOn_ && textInputSwitch_) textInputSwitch_(false);
}

void EventSystem::AddCanvas(Canvas& canvas) {
    // Dead entries go first: a new canvas may sit at the address of a destroyed one, and the stale
    // entry would then pass for it in the loop below.
    std::erase_if(canvases_, [this](const CanvasEntry& entry) { return !Alive(entry); });
    for (const CanvasEntry& entry : canvases_) {
        if (entry.canvas == &canvas) return;
    }
    canvases_.push_back(CanvasEntry{&canvas, canvas.Root().weak_from_this()});
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const CanvasEntry& entry) { return entry.canvas == &canvas || !Alive(entry); });
}

// Judges by the root alone and never dereferences entry.canvas, which may already dangle.
bool EventSystem::Alive(const CanvasEntry& entry) const {
    std::shared_ptr<Element> root = entry.root.lock();
    return root && root->GetCanvas() == entry.canvas;
}

EventSystem::PointerState* EventSystem::StateFor(int pointerId) {
    if (pointerId < PointerEventData::kMouse || pointerId >= kMaxFingers) return nullptr;
    // Ids are shifted by one: finger 0 uses slot 1 and finger 1 uses slot 2, which leaves slot 0
    // for the mouse.
    return &pointers_[static_cast<std::size_t>(pointerId + 1)];
}

const EventSystem::PointerState* EventSystem::StateFor(int pointerId) const {
    return const_cast<EventSystem*>(this)->StateFor(pointerId);
}

Element* EventSystem::RaycastAll(Vec2 position) {
    Canvas* best = nullptr;
    Element* bestHit = nullptr;
    for (const CanvasEntry& entry : canvases_) {
        if (!Alive(entry)) continue;
        Canvas* canvas = entry.canvas;
        // Only a higher sort order can replace a hit, so on a tie the canvas added first wins.
        // best is set on a hit alone, so a high canvas with nothing under the point does not block
        // lower ones.
        if (best != nullptr && canvas->SortOrder() <= best->SortOrder()) continue;
        if (Element* hit = canvas->RaycastTopmost(position)) {
            best = canvas;
            bestHit = hit;
        }
    }
    return bestHit;
}

PointerEventData EventSystem::MakeEvent(int pointerId, const PointerState& state, Vec2 position,
                                        Element* current) const {
    PointerEventData event;
    event.pointerId = pointerId;
    event.position = position;
    // Measured from the stored position, so callers must build the event before overwriting it:
    // from (100, 50) to (104, 47) gives (4, -3).
    event.delta = position - state.position;
    event.pressPosition = state.pressPosition;
    event.pointerCurrentRaycast = current;
    event.pointerPress = state.press.lock().get();
    event.dragging = state.dragging;
    event.useDragThreshold = state.useDragThreshold;
    return event;
}

void EventSystem::UpdateHover(PointerState& state, Element* current, PointerEventData& event) {
    std::shared_ptr<Element> old = state.hovered.lock();
    // A hovered element that has been destroyed locks to null, so moving from it onto nothing
    // sends no exit events.
    if (old.get() == current) return;
    state.hovered = current ? current->weak_from_this() : std::weak_ptr<Element>{};
    // Exit from the old element up to (not including) the first shared ancestor, then
    // enter from the new one up to it.
    const Element* common = nullptr;
    // For sibling buttons A and B in panel P, moving from A to B makes P the common element: A
    // gets the exit, B the enter and P neither. If either side is null there is no common element,
    // and the walk runs up to the root.
    if (old && current) {
        for (const Element* e = old.get(); e != nullptr; e = e->Parent()) {
            if (IsAncestorOrSelf(e, current)) {
                common = e;
                break;
            }
        }
    }
    // Each element is held while its handlers run and its parent is read: a handler may
    // destroy it or an ancestor, which ends the walk there.
    for (std::shared_ptr<Element> e = old; e != nullptr && e.get() != common; e = SharedParent(*e)) {
        Execute<IPointerExitHandler>(e.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(event); });
    }
    // Enter goes from the innermost element outwards, so a child hears it before its parent.
    for (std::shared_ptr<Element> e = current ? current->shared_from_this() : nullptr; e != nullptr && e.get() != common;
         e = SharedParent(*e)) {
        Execute<IPointerEnterHandler>(e.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(event); });
    }
}

void EventSystem::PointerDown(int pointerId, Vec2 position) {
    PointerState* state = StateFor(pointerId);
    if (state == nullptr) return;
    // A second press without a release first ends the earlier one at its last position, so its
    // handlers get their closing calls. The position being unchanged, PointerUp skips its hover
    // and drag steps.
    if (state->down) PointerUp(pointerId, state->position);
    Element* current = RaycastAll(position);
    // The hover, selection and press handlers may all destroy the hit element, yet the later steps
    // still search upward from it.
    std::shared_ptr<Element> keep = current ? current->shared_from_this() : nullptr;
    PointerEventData event = MakeEvent(pointerId, *state, position, current);
    UpdateHover(*state, current, event);

    state->down = true;
    state->dragging = false;
    state->eligibleForClick = true;
    state->useDragThreshold = true;
    state->pressPosition = position;
    state->position = position;
    // The event was built before this press was recorded, so its press position and delta are
    // replaced here.
    event.pressPosition = position;
    event.delta = Vec2::Zero();
    event.dragging = false;

    // Selection follows the press: a press outside the selected field ends its edit.
    SetSelected(FindHandler<ISelectHandler>(current));

    Element* press = ExecuteHierarchy<IPointerDownHandler>(current, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
    // An element that only handles clicks still becomes the press target, so the release can be
    // matched to it. If a nearer element handles the press, that one is stored instead, and a
    // click handler further up gets no click.
    if (press == nullptr) press = FindHandler<IPointerClickHandler>(current);
    state->press = press ? press->weak_from_this() : std::weak_ptr<Element>{};
    state->rawPress = current ? current->weak_from_this() : std::weak_ptr<Element>{};
    // Looked up separately from the press, so the two may differ, as with a button inside a
    // draggable list.
    Element* drag = FindHandler<IDragHandler>(current);
    state->drag = drag ? drag->weak_from_this() : std::weak_ptr<Element>{};
    if (drag != nullptr) {
        event.pointerPress = press;
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(event);
        });
        state->useDragThreshold = event.useDragThreshold;
    }
}

void EventSystem::ProcessDrag(PointerState& state, PointerEventData& event) {
    std::shared_ptr<Element> drag = state.drag.lock();
    // With no drag handler the press stays eligible for a click however far the pointer moves.
    if (!drag) return;
    if (!state.dragging) {
        const float moved = Distance(event.position, state.pressPosition);
        // Distance counts from the press point, so slow movement adds up. With the default of 10,
        // an offset of (3, 4) is 5 pixels and waits, while (6, 8) is 10 and starts the drag.
        if (state.useDragThreshold && moved < dragThreshold_) return;
        if (!state.useDragThreshold && moved <= 0.0f) return;
        state.dragging = true;
        event.dragging = true;
        Execute<IBeginDragHandler>(drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(event); });
        // A drag taken by someone else than the press handler cancels the press.
        std::shared_ptr<Element> press = state.press.lock();
        if (press && press != drag) {
            // The press handler gets its release now. Since the press is then reset, PointerUp
            // will not send it a second one.
            Execute<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
            state.eligibleForClick = false;
            state.press.reset();
            event.pointerPress = nullptr;
        }
    }
    // The move that starts a drag also delivers the first OnDrag, right after OnBeginDrag.
    Execute<IDragHandler>(drag.get(), [&](IDragHandler& h) { h.OnDrag(event); });
}

void EventSystem::PointerMove(int pointerId, Vec2 position) {
    PointerState* state = StateFor(pointerId);
    if (state == nullptr) return;
    // Fingers only exist while touching.
    if (pointerId != PointerEventData::kMouse && !state->down) return;
    Element* current = RaycastAll(position);
    std::shared_ptr<Element> keep = current ? current->shared_from_this() : nullptr;
    PointerEventData event = MakeEvent(pointerId, *state, position, current);
    // Stored after MakeEvent, which needs the old position for the delta.
    state->position = position;
    UpdateHover(*state, current, event);
    if (state->down) ProcessDrag(*state, event);
}

void EventSystem::PointerUp(int pointerId, Vec2 position) {
    PointerState* state = StateFor(pointerId);
    if (state == nullptr || !state->down) return;
    Element* current = RaycastAll(position);
    std::shared_ptr<Element> keep = current ? current->shared_from_this() : nullptr;
    PointerEventData event = MakeEvent(pointerId, *state, position, current);
    // A release at a new place is treated as a move first. A jump past the threshold can thus
    // start a drag and cancel the press before the click is decided.
    if (position != state->position) {
        state->position = position;
        UpdateHover(*state, current, event);
        ProcessDrag(*state, event);
    }
    state->position = position;

    // Locked only after ProcessDrag, which may have reset the press.
    std::shared_ptr<Element> press = state->press.lock();
    Execute<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    // Handlers are compared rather than hit elements: pressing a button's label and releasing on
    // its icon still clicks the button, as both searches lead to it.
    Element* clickHandler = FindHandler<IPointerClickHandler>(current);
    if (press && state->eligibleForClick && press.get() == clickHandler) {
        Execute<IPointerClickHandler>(press.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    }
    if (state->dragging) {
        if (std::shared_ptr<Element> drag = state->drag.lock()) {
            Execute<IEndDragHandler>(drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(event); });
        }
    }
    // Cleared after the handlers, so IsPointerDown still returns true while they run.
    state->down = false;
    state->dragging = false;
    state->eligibleForClick = false;
    state->press.reset();
    state->rawPress.reset();
    state->drag.reset();
    // A lifted finger no longer points at anything, so its hover ends here; the mouse keeps its
    // own.
    if (pointerId != PointerEventData::kMouse) UpdateHover(*state, nullptr, event);
}

void EventSystem::Scroll(Vec2 steps) {
    PointerState& state = *StateFor(PointerEventData::kMouse);
    // Raycasts afresh instead of using the stored hover, because elements may have moved under a
    // resting mouse.
    Element* current = RaycastAll(state.position);
    std::shared_ptr<Element> keep = current ? current->shared_from_this() : nullptr;
    PointerEventData event = MakeEvent(PointerEventData::kMouse, state, state.position, current);
    event.scrollDelta = steps;
    ExecuteHierarchy<IScrollHandler>(current, [&](IScrollHandler& h) { h.OnScroll(event); });
}

// The raw pointer does not keep the element alive; the result is null once the element is
// destroyed.
Element* EventSystem::Selected() const { return selected_.lock().get(); }

void EventSystem::SetSelected(Element* element) {
    std::shared_ptr<Element> old = selected_.lock();
    if (old.get() == element) return;
    // Stored before the callbacks, so Selected() already returns the new element inside
    // OnDeselect.
    selected_ = element ? element->weak_from_this() : std::weak_ptr<Element>{};
    if (old) Execute<ISelectHandler>(old.get(), [](ISelectHandler& h) { h.OnDeselect(); });
    if (element != nullptr) Execute<ISelectHandler>(element, [](ISelectHandler& h) { h.OnSelect(); });
    // The search may end at an ancestor, so the comparison checks that the element itself takes
    // text.
    const bool wantsText = element != nullptr && FindHandler<ITextInputHandler>(element) == element;
    // Moving from one text field to another leaves text input on without calling the switch.
    if (wantsText != textInputOn_) {
        textInputOn_ = wantsText;
        if (textInputSwitch_) textInputSwitch_(wantsText);
    }
}

void EventSystem::TextInput(std::string_view utf8) {
    Execute<ITextInputHandler>(Selected(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::EditKeyPressed(EditKey key) {
    Element* selected = Selected();
    if (selected == nullptr) return;
    bool finished = false;
    // The call stands left of the ||, so each handler gets the key even after another has reported
    // that it is finished.
    Execute<ITextInputHandler>(selected, [&](ITextInputHandler& h) { finished = h.OnEditKey(key) || finished; });
    if (finished) SetSelected(nullptr);
}

Element* EventSystem::Hovered(int pointerId) const {
    const PointerState* state = StateFor(pointerId);
    return state ? state->hovered.lock().get() : nullptr;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    const PointerState* state = StateFor(pointerId);
    return state != nullptr && state->down;
}

// Maps SDL finger ids to the small slots used as pointer ids. The first finger gets 0, the second
// 1, and a third gets -2 and is ignored until a slot is free.
int EventSystem::FingerSlot(std::int64_t fingerId, bool allocate) {
    for (int i = 0; i < kMaxFingers; ++i) {
        if (fingerUsed_[static_cast<std::size_t>(i)] && fingerIds_[static_cast<std::size_t>(i)] == fingerId) return i;
    }
    if (!allocate) return -2;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!fingerUsed_[static_cast<std::size_t>(i)]) {
            fingerUsed_[static_cast<std::size_t>(i)] = true;
            fingerIds_[static_cast<std::size_t>(i)] = fingerId;
            return i;
        }
    }
    return -2;
}

void EventSystem::ReleaseFingerSlot(std::int64_t fingerId) {
    const int slot = FingerSlot(fingerId, false);
    // The old id stays in fingerIds_, which does no harm because lookups test fingerUsed_ first.
    if (slot >= 0) fingerUsed_[static_cast<std::size_t>(slot)] = false;
}

bool EventSystem::HandleSdlEvent(const SDL_Event& e) {
    const auto mousePosition = [&](int x, int y) {
        // At a screen height of 1080, an SDL y of 100 becomes 980.
        return Vec2{static_cast<float>(x), screenSize_.y - static_cast<float>(y)};
    };
    // SDL reports touches as fractions of the window: (0.25, 0.25) on 1920 by 1080 becomes (480,
    // 810).
    const auto fingerPosition = [&](float x, float y) { return Vec2{x * screenSize_.x, (1.0f - y) * screenSize_.y}; };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; they are handled as fingers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            const Vec2 p = mousePosition(e.button.x, e.button.y);
            // Asked before the event is delivered, because a handler may close or move what was
            // under the pointer.
            const bool over = RaycastAll(p) != nullptr;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                PointerDown(PointerEventData::kMouse, p);
            } else {
                PointerUp(PointerEventData::kMouse, p);
            }
            return over;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            PointerMove(PointerEventData::kMouse, mousePosition(e.motion.x, e.motion.y));
            return false;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // A flipped wheel reports its steps with the opposite sign, so they are turned back.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const Vec2 position = StateFor(PointerEventData::kMouse)->position;
            const bool over = RaycastAll(position) != nullptr;
            Scroll(Vec2{static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)} * flip);
            return over;
        }
        case SDL_FINGERDOWN: {
            const int slot = FingerSlot(e.tfinger.fingerId, true);
            if (slot < 0) return false;
            const Vec2 p = fingerPosition(e.tfinger.x, e.tfinger.y);
            const bool over = RaycastAll(p) != nullptr;
            PointerDown(slot, p);
            return over;
        }
        case SDL_FINGERMOTION: {
            const int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot < 0) return false;
            PointerMove(slot, fingerPosition(e.tfinger.x, e.tfinger.y));
            return false;
        }
        case SDL_FINGERUP: {
            const int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot < 0) return false;
            PointerUp(slot, fingerPosition(e.tfinger.x, e.tfinger.y));
            // Freed after PointerUp, so the slot stays reserved while the release handlers run.
            ReleaseFingerSlot(e.tfinger.fingerId);
            return true;
        }
        case SDL_TEXTINPUT:
            if (Selected() == nullptr) return false;
            TextInput(e.text.text);
            return true;
        case SDL_KEYDOWN: {
            // A selected element that takes no text leaves the keys to the caller.
            if (Selected() == nullptr || !textInputOn_) return false;
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_BACKSPACE) {
                EditKeyPressed(EditKey::Backspace);
            } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                EditKeyPressed(EditKey::Return);
            } else if (key == SDLK_ESCAPE) {
                EditKeyPressed(EditKey::Escape);
            } else {
                // Printable characters arrive as SDL_TEXTINPUT instead.
                return false;
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace engine::ui
