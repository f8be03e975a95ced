/*
 * Turns the chained building calls of a sequence handle into calls on the manager, which owns the
 * timeline and does the placing. Nothing is stored here, so a handle without a manager just
 * returns itself.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine::tween {

// The given seconds count for Insert alone: Append reads the current length before the child is
// added, while the manager works out the position for Join and Prepend.
Sequence& Sequence::Add(TweenId child, Placement placement, double seconds) {
    if (!manager_) return *this;
    manager_->AddToSequence(id_, child, placement == Placement::Append ? Duration() : seconds,
                            placement == Placement::Prepend, placement == Placement::Join);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (manager_) manager_->AddCallback(id_, Duration(), false, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (manager_) manager_->AddCallback(id_, seconds, false, std::move(callback));
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    if (manager_) manager_->AddCallback(id_, 0.0, true, std::move(callback));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (manager_) manager_->AddInterval(id_, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (manager_) manager_->AddInterval(id_, seconds, true);
    return *this;
}

// Excludes the sequence's own delay and loops, which the record keeps apart.
float Sequence::Duration() const {
    const TweenRecord* record = Record();
    return record ? record->duration : 0.0f;
}

}  // namespace engine::tween
