#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

union SDL_Event;

namespace engine::ui {

class Canvas;
class Element;

// Turns pointer input (the mouse and up to two fingers) into element events: each event
// goes to the topmost raycast target under the pointer across the canvases (highest sort
// order first) and from there up to the nearest element with a handler of its kind.
// Clicks need the press and the release on the same handler with no drag in between;
// drags start past a threshold (unless the drag handler asks otherwise). Text input goes
// to the selected element.
class EventSystem {
public:
    using TextInputSwitch = std::function<void(bool on)>;
    static constexpr int kMaxFingers = 2;

    // The default text input switch starts and stops SDL text input when SDL video runs.
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // A canvas destroyed without RemoveCanvas is noticed and dropped.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void SetTextInputSwitch(TextInputSwitch textInputSwitch) { textInputSwitch_ = std::move(textInputSwitch); }
    // Pixels the pointer must move from its press before a drag starts.
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    // Window size in pixels, to turn SDL's top-left coordinates into ours.
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

    // Screen pixels, origin lower-left, y up. pointerId: PointerEventData::kMouse or a
    // finger 0..kMaxFingers-1; other ids are ignored.
    void PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    // Mouse wheel steps at the mouse's last position.
    void Scroll(Vec2 steps);

    void TextInput(std::string_view utf8);
    void EditKeyPressed(EditKey key);

    // Mouse (left button, wheel), finger and text events; true when the UI used it (a press or
    // release over a raycast target, or text for the selected field).
    bool HandleSdlEvent(const SDL_Event& event);

    Element* Selected() const;
    void SetSelected(Element* element);

    // The topmost raycast target under the pointer at its last event, or null.
    Element* Hovered(int pointerId) const;
    bool IsPointerOverUi(int pointerId) const { return Hovered(pointerId) != nullptr; }
    bool IsPointerDown(int pointerId) const;

    // Topmost raycast target at the point across the canvases.
    Element* RaycastAll(Vec2 position);

private:
    struct PointerState {
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        bool useDragThreshold = true;
        Vec2 position;
        Vec2 pressPosition;
        std::weak_ptr<Element> hovered;
        std::weak_ptr<Element> press;
        std::weak_ptr<Element> rawPress;
        std::weak_ptr<Element> drag;
    };

    PointerState* StateFor(int pointerId);
    const PointerState* StateFor(int pointerId) const;
    PointerEventData MakeEvent(int pointerId, const PointerState& state, Vec2 position, Element* current) const;
    void UpdateHover(PointerState& state, Element* current, PointerEventData& event);
    void ProcessDrag(PointerState& state, PointerEventData& event);
    int FingerSlot(std::int64_t fingerId, bool allocate);
    void ReleaseFingerSlot(std::int64_t fingerId);

    struct CanvasEntry {
        Canvas* canvas;
        // The canvas's root: expired, or no longer pointing back, once the canvas is gone.
        std::weak_ptr<Element> root;
    };
    bool Alive(const CanvasEntry& entry) const;

    std::vector<CanvasEntry> canvases_;
    std::array<PointerState, kMaxFingers + 1> pointers_{};
    std::array<std::int64_t, kMaxFingers> fingerIds_{};
    std::array<bool, kMaxFingers> fingerUsed_{};
    std::weak_ptr<Element> selected_;
    TextInputSwitch textInputSwitch_;
    bool textInputOn_ = false;
    float dragThreshold_ = 10.0f;
    Vec2 screenSize_{1920.0f, 1080.0f};
};

}  // namespace engine::ui
