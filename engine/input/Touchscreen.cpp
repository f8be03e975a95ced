/*
 * Tracks fingers in a fixed set of slots through the phases Began, Moved or Stationary, Ended or
 * Canceled, then None. Events find their slot by finger id, and BeginFrame ages the phases, so it
 * must run before a new frame's events.
 */
#include "engine/input/Touchscreen.h"

namespace engine::input {

void Touchscreen::FingerDown(std::int64_t fingerId, Vec2 position, int slot) {
    // A repeated down for a finger already in contact counts as a move, so one id never holds two
    // slots.
    if (FindSlot(fingerId) >= 0) {
        FingerMove(fingerId, position);
        return;
    }
    auto place = [&](Touch& touch) { touch = Touch{fingerId, TouchPhase::Began, position, position, Vec2::Zero(), true}; };
    if (slot >= 0 && slot < kMaxTouches && !touches_[slot].InContact()) {
        place(touches_[slot]);
        return;
    }
    // With no free slot the finger is dropped, and its later moves and lift find no slot and do
    // nothing.
    for (Touch& touch : touches_) {
        // A slot whose finger lifted this frame stays readable as Ended until the next one.
        if (touch.phase != TouchPhase::None) continue;
        place(touch);
        return;
    }
}

void Touchscreen::SetIdlePosition(int slot, Vec2 position) {
    if (slot < 0 || slot >= kMaxTouches || touches_[slot].InContact()) return;
    touches_[slot].position = position;
}

void Touchscreen::FingerMove(std::int64_t fingerId, Vec2 position) {
    const int slot = FindSlot(fingerId);
    if (slot < 0) return;
    Touch& touch = touches_[slot];
    // Adds up, so several moves in one frame give the total movement.
    touch.delta += position - touch.position;
    touch.position = position;
    // Began outlasts moves in the same frame, so readers still see the touch start.
    if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
}

void Touchscreen::FingerUp(std::int64_t fingerId, Vec2 position) {
    const int slot = FindSlot(fingerId);
    if (slot < 0) return;
    Touch& touch = touches_[slot];
    touch.delta += position - touch.position;
    touch.position = position;
    // A tap within one frame ends here as Ended, but beganThisFrame stays true, so its start is
    // not lost.
    touch.phase = TouchPhase::Ended;
}

void Touchscreen::CancelAll() {
    for (Touch& touch : touches_) {
        if (touch.InContact()) touch.phase = TouchPhase::Canceled;
    }
}

void Touchscreen::BeginFrame() {
    for (Touch& touch : touches_) {
        touch.delta = Vec2::Zero();
        touch.beganThisFrame = false;
        switch (touch.phase) {
            case TouchPhase::Began:
            case TouchPhase::Moved: touch.phase = TouchPhase::Stationary; break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: touch.phase = TouchPhase::None; break;
            default: break;
        }
    }
}

const Touch& Touchscreen::Slot(int index) const {
    return index >= 0 && index < kMaxTouches ? touches_[index] : none_;
}

int Touchscreen::FindSlot(std::int64_t fingerId) const {
    for (int i = 0; i < kMaxTouches; ++i) {
        // Lifted slots are skipped, since the same id may come down again while its old slot still
        // reads Ended.
        if (touches_[i].InContact() && touches_[i].fingerId == fingerId) return i;
    }
    return -1;
}

int Touchscreen::ContactCount() const {
    int count = 0;
    for (const Touch& touch : touches_) count += touch.InContact() ? 1 : 0;
    return count;
}

}  // namespace engine::input
